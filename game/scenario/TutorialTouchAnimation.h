#pragma once
// TutorialTouchAnimation: the pointing hand that shows a new player the first moves of a case.
//   TouchHotspot  over a hotspot of the first room; done when any hotspot is tapped
//                 (HotspotController::OnHotspotClicked)
//   TouchPhrase   in a dialog, over its first hint word once its texts are ready; done when a
//                 word of a dialog text is tapped (HintspotsCollectedEvent: a word added by a
//                 hotspot's action does not count, the player has not tapped a word yet)
//   DragDialog    in a zoomed dialog (the zoom panel's drag hint); done when the zoomed
//                 picture is dragged (ZoomPanel::OnZoomPanelMoved)
//
// What the player has done is kept per player as a tutorial record (TutorialRecord), so a hand
// goes at once in every later scene and run of that player, in every other instance of its
// kind as soon as that one checks, and comes back after a reset of the whole progress. Without
// a player a run-wide flag stands in. A hand whose task is done destroys its own object and
// reports its first-time step (TutorialRecord::CompleteStep: once per player).
//
// Entering a case that already holds words the player collected (more than the case adds by
// itself) counts as both tapping a hotspot and tapping a word: the scene asks
// CompleteWordTasksWhenPlayedBefore while it is built, before the words of this visit.
//
// The hand (animationHolder) is hidden when created and shown once the profile is there and
// the task is not done; a TouchPhrase hand only once it has moved under its word, 1 s after
// the texts were ready or after its dialog opened again. While shown it taps (or, for a drag,
// slides) in a loop of LOOP_SECONDS on scaled time.
#include <string>
#include <vector>

#include "game/core/events/DynamicTextEvents.h"
#include "game/core/events/ScenarioEvents.h"
#include "game/scenario/TutorialRecord.h"
#include "host/core/Math.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace game {

struct ActionData;
struct ScenarioSetupData;
class DTTextHint;
class ExplorationDialog;

class TutorialTouchAnimation : public host::Component {
 public:
  enum class TutorialType { TouchHotspot = 0, TouchPhrase = 1, DragDialog = 2 };

  static constexpr float ALIGN_DELAY_SECONDS = 1;
  static constexpr float LOOP_SECONDS = 1.4f;
  static constexpr float TAP_TRAVEL = 18;   // how far the hand moves in to tap, reference pixels
  static constexpr float DRAG_TRAVEL = 90;  // half the drag's sweep

  // ---- scene values ----
  TutorialType tutorialType = TutorialType::TouchHotspot;
  host::Ref<host::GameObject> animationHolder;  // what shows: the hand and what goes with it
  host::Ref<host::GameObject> pointer;          // the part that moves; its placement is its rest
  host::Ref<host::GameObject> tapRing;          // optional: the ring that widens on each tap

  // ---- run-time state ----
  bool initialised = false;
  bool foundHint = false;
  bool alignedToHint = false;
  host::Ref<ExplorationDialog> dialog;  // TouchPhrase: the dialog above it
  host::Ref<DTTextHint> hint;           // TouchPhrase: the word it points at

  // The player's record of the task, and whether it is done for the current player.
  static std::string RecordName(TutorialType type);
  static bool IsCompleted(TutorialType type);
  static TutorialRecord::FtueStep StepOf(TutorialType type);
  // Marks the hotspot and word tasks done when the player already collected words of the case
  // (beyond those it adds by itself); true when it did. Nothing while the profile is not ready.
  static bool CompleteWordTasksWhenPlayedBefore(const ScenarioSetupData& scenario);

  void CheckCompletion();
  void CompleteTask();
  void AlignToHint();
  bool IsHandShown() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void MarkCompleted(TutorialType type);
  void Initialise();
  void ShowHand(bool shown);
  void Animate();
  void TakeFirstHint();
  host::Routine AlignRoutine();

  void OnHotspotClicked(const std::string& hotspotId, const std::vector<ActionData>& actions, host::Vec2 at);
  void OnPhraseCollected(const HintspotsCollectedEvent& e);
  void OnZoomPanelMoved();
  void OnPanelsLocalizationLoaded(const ExplorationElementControllerPanelsLocalizationLoaded& e);

  bool subscribed_ = false;
  bool completed_ = false;
  bool aligning_ = false;
  float phase_ = 0;
  host::Vec2 rest_;  // the pointer's placement when created
};

}  // namespace game
