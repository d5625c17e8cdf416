#pragma once
// The help button and the mistake checker of a thinking element (on the element's own object).
//
// The header shows the button while it reports errors (MostWrong, NearlySolved). Pressing it,
// or the controller's help action for the focused element, raises OnHelpButtonClicked; the
// help popup opens for this checker and its check-for-mistakes action calls
// OnMistakeCheckButtonPress. A check is counted and saved per element ("usedhelps_" + name)
// and asks the solution controller for a check with per-blank verdicts; when every blank is
// filled, MistakeCheckerEvent brings them back and every MistakeCheckIcon among the
// element's children shows its blank's mark. No check is refused: maximumMistakeChecks is
// only reported.
#include <string>
#include <vector>

#include "game/core/events/ThinkingEvents.h"
#include "game/thinking/ThinkingHeaderMessage.h"
#include "host/core/Signal.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/tween/Tween.h"
#include "host/ui/Image.h"
#include "host/ui/Sprite.h"

namespace game {

class ThinkingElement;

class ThinkingElementHelp : public host::Component {
 public:
  static constexpr float HELP_BUTTON_JUMP_HEIGHT = 25;
  static constexpr float HELP_BUTTON_JUMP_DURATION = 1;

  // ---- scene values ----
  host::Ref<ThinkingElement> thinkingElement;  // on the same object, found when created
  host::Ref<host::GameObject> helpButton;
  int maximumMistakeChecks = 3;
  host::SpritePtr markerSpriteCorrect, markerSpriteIncorrect;
  host::SpritePtr frameSpriteCorrect, frameSpriteIncorrect;
  std::vector<host::Ref<host::Image>> mistakeChecksAvailableIcons;  // one per check
  host::SpritePtr mistakeCheckIconEmpty, mistakeCheckIconFilled;

  // ---- run-time state ----
  int mistakeChecksUsed = 0;  // loaded from the profile

  // Raised when a help button is used; the help popup listens. Process-wide.
  static host::Signal<ThinkingElementHelp*>& OnHelpButtonClicked();

  void TryShowButton(ThinkingHeaderMessage message);
  void OnHelpButtonPress();
  void OnMistakeCheckButtonPress();
  void GetMistakeChecksCount(int& maximum, int& used) const;
  int GetMistakeChecksAvailable() const { return 1; }
  void RefreshMistakeCheckerIcons() {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine LoadUsedChecks();
  void MistakeCheckFeedback(const MistakeCheckerEvent& event);
  void OnHelpButtonMistakeChecker(const HelpButtoMistakeCheckerEvent& event);

  host::Vec2 buttonHome_;  // the button's local position when created: where each jump ends
  host::Tween jump_;
  bool subscribed_ = false;
};

}  // namespace game
