#pragma once
// A pressable spot on a background or dialog picture.
//
// A press hands the hotspot's actions, in their record's order, to whoever listens to
// OnHotspotClicked (the exploration controller performs them), plays the click cue and, when
// the press fulfils the hotspot, shows it as seen and publishes HotspotSeenEvent:
//   - a hotspot with a Navigation_Time action never becomes seen;
//   - one that opens a dialog publishes HotspotClickRefferalEvent instead and becomes seen
//     when that dialog reports itself fully explored (DialogChildsSeenEvent);
//   - any other becomes seen at once, when it knows its id and its element's id.
// At start it waits for the profile and the exploration records, then shows the seen state
// recorded for it in its own element (a time switch keeps the look the scene gave it).
//
// The seen look is the colour of the picture (colourIncomplete / colourComplete) and, once
// seen, the animator's state animationWhenComplete when one is named.
//
// While a scene's InteractableContext gives the input focus elsewhere (a higher layer or an
// open context popup), a press does nothing.
#include <string>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "game/core/events/ScenarioEvents.h"
#include "host/core/Math.h"
#include "host/core/Signal.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"

namespace host {
class Animator;
class Image;
}  // namespace host

namespace game {

class HotspotController : public host::Component {
 public:
  enum class SoundOnClick { Normal = 0, Navigation = 1, TimeSwitch = 2 };

  // (hotspot id, its actions, the hotspot object's world position), raised on every press.
  using HotspotClickedSignal = host::Signal<const std::string&, const std::vector<ActionData>&, host::Vec2>;
  static HotspotClickedSignal& OnHotspotClicked();

  static constexpr host::Color DEFAULT_COLOUR_INCOMPLETE{1, 1, 1, 1};
  static constexpr host::Color DEFAULT_COLOUR_COMPLETE{0.9843137f, 0.9490196f, 0.21176471f, 1};

  HotspotSetupData hotspotData;
  bool isHotspotSeen = false;
  std::string parentExplorationElementId;
  SoundOnClick soundOnClick = SoundOnClick::Normal;
  host::Ref<host::Image> image;                  // the animated picture; its colour shows the seen state
  host::Ref<host::Animator> spriteSheetAnimator;  // may be absent
  std::string animationWhenComplete;             // animator state entered once seen; "" for none
  host::Color colourIncomplete = DEFAULT_COLOUR_INCOMPLETE;
  host::Color colourComplete = DEFAULT_COLOUR_COMPLETE;

  // The press handler, bound to the hotspot's button.
  void HotspotButtonClicked();
  // Publishes HotspotSeenEvent with the two ids.
  void HandleSeenSaveProcess(const std::string& hotspotId, const std::string& explorationElementId);
  void ReDrawHotspotSeenVisuals(bool isSeen);
  // The first OpenDialog action of the record, or none.
  static const ActionData* GetOpenDialogAction(const HotspotSetupData& data);
  // Sets the flag only: no look, no event.
  void SetIsSeen(bool seen) { isHotspotSeen = seen; }
  bool IsHotspotSeen() const { return isHotspotSeen; }
  bool HasTimeSwitch() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnDialogChildsSeen(const DialogChildsSeenEvent& event);
  void PlayClickCue();
  host::Routine RestoreSeenState();

  bool started_ = false;
  bool restored_ = false;  // the recorded state has been applied (a deactivation can cut the wait short)
};

}  // namespace game
