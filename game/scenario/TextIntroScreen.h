#pragma once
// The dark screen that opens a case the player has not begun: the chapter's line at once,
// then the case's introduction typed out over animateTextDuration (rich-text tags kept
// whole), and after a short pause the "Tap to continue" prompt, pulsing. Presses are ignored
// while the text is typed; the first press after that fades the screen out over
// fadeBlackoutDuration, and in the main game's first case asks for the how-to-play panel.
//
//   hidden -> typing (displaying) -> waiting for the prompt -> waiting for a press
//          -> fading out -> hidden
//
// The scenario controller shows it on a first visit (ScenarioController::textIntroScreen); the
// scenario scene builds it (TextIntroScreen::Create) on a canvas of its own above the rooms.
#include <string>

#include "host/routine/Routine.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/tween/Tween.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

class TextIntroScreen : public host::Component {
 public:
  static constexpr const char* NAME = "TextIntro";
  static constexpr const char* CONTINUE_KEY = "TAP_TO_CONTINUE";  // in the General table

  // ---- scene values ----
  host::Ref<host::Label> introText;    // the case's introduction, typed out
  host::Ref<host::Label> chapterText;  // the chapter's line, at once
  host::Ref<host::GameObject> continueTextHolder;
  host::Ref<host::Label> continueText;  // pulses while the prompt waits
  host::Ref<host::Image> blackoutImage;
  float animateTextDuration = 2.0f;
  float tapToContinueDelay = 0.5f;
  float fadeBlackoutDuration = 0.5f;
  float continuePulseDuration = 0.9f;  // one way of the prompt's pulse

  // Builds the screen, hidden, as the root "TextIntro" of the scene being built: a canvas at
  // `sortingOrder` whose blackout takes every press ("TextIntro/Blackout"), with
  // "TextIntro/Blackout/Chapter", ".../Intro" and ".../Continue".
  static TextIntroScreen* Create(int sortingOrder);

  // Shows the screen with `chapterTextString` at once and `scenarioTextString` typed out.
  void Show(const std::string& scenarioTextString, const std::string& chapterTextString);
  // Bound to the blackout: dismisses the screen once the text is out.
  void OnBackgroundPress();
  // In the main game's first case: asks the scenario controller for the how-to-play panel.
  void TryShowHowToPlay();

  bool IsDisplaying() const { return displaying; }
  bool IsShowing() const;
  bool IsFadingOut() const { return fadeTween_.IsActive(); }

 protected:
  void OnDestroy() override;

 private:
  host::Routine ShowRoutine(std::string scenarioTextString);
  void StopAnimations();

  bool displaying = false;
  host::RoutineHandle routine_;
  host::Tween typeTween_;
  host::Tween pulseTween_;
  host::Tween fadeTween_;
};

}  // namespace game
