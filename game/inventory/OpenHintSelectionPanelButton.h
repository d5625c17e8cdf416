#pragma once
// The button that opens and closes the hint selection panel. It shows how many words of the
// scenario are collected ("n / total", in the complete colour once all are), a ring filling
// towards the total, a marker while words came in that the player has not looked at, and it
// shakes when a word arrives.
#include "game/core/events/DynamicTextEvents.h"
#include "host/core/Math.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/tween/Ease.h"
#include "host/tween/Tween.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

#include <memory>
#include <vector>

namespace game {

class HintSelectionPanel;
struct ScenarioSetupData;

class OpenHintSelectionPanelButton : public host::Component {
 public:
  // ---- editor-set ----
  host::Ref<host::Label> collectedHintsNumber;  // rich text
  host::Ref<host::Image> progressRing;          // radially filled
  host::Ref<host::GameObject> unseenTinter;
  host::Ref<HintSelectionPanel> hintsSelectionPanel;  // the scene's panel when unset
  host::Ref<host::Button> button;  // its presses call OnPress
  std::vector<host::Ref<host::Image>> scenarioCompleteTintTargets;
  host::Color defaultProgressColour{1, 1, 1, 1};
  host::Color completeProgressColour{0, 1, 0, 1};
  float collectedTweenDuration = 0.6f;
  host::Vec2 collectedTweenStrength{0, 30};
  int collectedTweenVibrato = 10;
  host::Ref<host::RectTransform> shakeAnimationHolder;
  float progressRintTweenDuration = 0.5f;
  host::Ease progressRintTweenEase = host::Ease::OutSine;

  // ---- state ----
  std::shared_ptr<const ScenarioSetupData> scenarioSetupData;
  bool unseenHints = false;
  host::Tween collectedTweener;
  host::Tween progressRingFillTween;

  void OnPress();
  void UpdateCollectedHintsNumber();
  void OnHintFound(const HintFoundEvent& e);
  void OnHintCounterUpdate(const HintCounterUpdateEvent& e);

  // The count shown last (collected words of the scenario).
  int shownCount() const { return shownCount_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  host::Routine StartUp();
  void Subscribe(bool on);
  HintSelectionPanel* Panel() const;
  bool startedUp_ = false;
  bool subscribed_ = false;
  int shownCount_ = 0;
};

}  // namespace game
