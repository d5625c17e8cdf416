/*
 * Plays a typed introduction on a dark canvas and waits for a press to fade it away. Create builds
 * the hierarchy inactive, Show starts a routine that runs the typing tween and later the prompt,
 * and OnBackgroundPress starts the fade whose completion deactivates the root. The phases share
 * the displaying flag, one routine handle and three tweens. Show, an accepted press and
 * destruction all call StopAnimations first, so work from one phase does not run on into the next.
 */
#include "game/scenario/TextIntroScreen.h"

#include "game/content/TextDef.h"
#include "game/core/GameGlobals.h"
#include "game/core/PackageName.h"
#include "game/core/Theme.h"
#include "game/progress/TextCodec.h"
#include "game/scenario/ScenarioController.h"
#include "host/scene/RectTransform.h"
#include "host/tween/Tweens.h"
#include "host/tween/UiTweens.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"

namespace game {

namespace {

constexpr host::Color BLACKOUT{0.05f, 0.04f, 0.05f, 1};
constexpr host::Color CHAPTER_INK{0.85f, 0.72f, 0.48f, 1};

host::Label* TextLabel(const char* name, host::GameObject* parent, host::Vec2 at, host::Vec2 size, int fontSize,
                       host::Color ink, host::Label::FontStyle style) {
  host::GameObject* go = host::GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(at);
  go->transform()->SetSizeDelta(size);
  auto* label = go->AddComponent<host::Label>();
  label->SetFont(Theme::Current().textFont);
  label->SetFontSize(fontSize);
  label->SetColor(ink);
  label->SetFontStyle(style);
  label->SetAlignment(host::TextAnchor::MiddleCenter);
  label->SetWrapping(true);
  label->SetLineSpacing(1.25f);
  // The text lets the pointer through to the blackout behind it, which carries the button.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

TextIntroScreen* TextIntroScreen::Create(int sortingOrder) {
  const Theme& theme = Theme::Current();
  host::GameObject* root = host::GameObject::Create(NAME);
  // Built inactive so that nothing is seen before Show; IsShowing reads this same active state.
  root->SetActive(false);
  root->AddComponent<host::Canvas>()->SetSortingOrder(sortingOrder);
  auto* screen = root->AddComponent<TextIntroScreen>();

  host::GameObject* blackout = host::GameObject::Create("Blackout", root);
  blackout->transform()->StretchToParent();
  auto* image = blackout->AddComponent<host::Image>();
  image->SetColor(BLACKOUT);
  auto* button = blackout->AddComponent<host::Button>();
  button->SetTransition(host::Selectable::Transition::None);
  button->onClick += host::Delegate<void()>(screen, &TextIntroScreen::OnBackgroundPress);

  screen->chapterText = TextLabel("Chapter", blackout, {0, 250}, {1400, 80}, theme.titleSize, CHAPTER_INK,
                                  host::Label::FontStyle::Normal);
  screen->introText = TextLabel("Intro", blackout, {0, 0}, {1240, 380}, theme.textSize + 6, theme.inkOnDark,
                                host::Label::FontStyle::Italic);
  host::Label* prompt = TextLabel("Continue", blackout, {0, -330}, {900, 60}, theme.smallTextSize, theme.inkMuted,
                                  host::Label::FontStyle::Normal);
  prompt->SetColor(CHAPTER_INK);
  prompt->SetText(TextDef::GetText(std::string(GameGlobals::stringTableGeneral), CONTINUE_KEY));
  prompt->gameObject()->SetActive(false);
  screen->continueTextHolder = prompt->gameObject();
  screen->continueText = prompt;
  screen->blackoutImage = image;
  return screen;
}

bool TextIntroScreen::IsShowing() const { return gameObject()->activeSelf(); }

void TextIntroScreen::Show(const std::string& scenarioTextString, const std::string& chapterTextString) {
  StopAnimations();
  // Raised before the routine starts, so a press is refused from the first moment until the typing
  // time has passed.
  displaying = true;
  gameObject()->SetActive(true);
  // An earlier dismissal leaves the blackout at alpha 0 and the chapter and introduction objects
  // inactive, so each of them is restored here before the screen can be used again.
  if (host::Image* blackout = blackoutImage.Get()) blackout->SetAlpha(1);
  if (host::Label* chapter = chapterText.Get()) {
    chapter->gameObject()->SetActive(true);
    chapter->SetText(chapterTextString);
  }
  if (host::Label* intro = introText.Get()) intro->gameObject()->SetActive(true);
  routine_ = StartRoutine(ShowRoutine(scenarioTextString));
}

// The text is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once Show has returned to its caller.
host::Routine TextIntroScreen::ShowRoutine(std::string scenarioTextString) {
  if (host::GameObject* prompt = continueTextHolder.Get()) prompt->SetActive(false);
  if (host::Label* intro = introText.Get()) {
    intro->SetText("");
    // The tween callback outlives this block, so it holds a Ref and looks the label up at each
    // step instead of keeping a raw pointer.
    host::Ref<host::Label> target(intro);
    typeTween_ = host::DoText(
        [target](const std::string& shown) {
          if (host::Label* label = target.Get()) label->SetText(shown);
        },
        scenarioTextString, animateTextDuration);
    typeTween_.SetTarget(intro);
  }
  // The wait is timed separately from the tween and runs even without an introduction label. With
  // the default values displaying drops at 2.0 s and the prompt appears at 2.5 s; a press between
  // the two already dismisses the screen.
  co_await host::Seconds(animateTextDuration);
  displaying = false;
  co_await host::Seconds(tapToContinueDelay);
  if (host::GameObject* prompt = continueTextHolder.Get()) prompt->SetActive(true);
  if (host::Label* label = continueText.Get()) {
    label->SetAlpha(1);
    // Loops without end, from alpha 1 to 0.35 and back, until StopAnimations kills it. At the
    // default 0.9 s each way, a full pulse takes 1.8 s.
    pulseTween_ = host::DoFade(label, 0.35f, continuePulseDuration).SetLoops(-1, host::LoopType::Yoyo);
  }
}

// Called in whatever phase the screen is in, including the first Show, when the handle and the
// tweens are still default-constructed.
void TextIntroScreen::StopAnimations() {
  StopRoutine(routine_);
  routine_ = {};
  typeTween_.Kill();
  pulseTween_.Kill();
  fadeTween_.Kill();
}

void TextIntroScreen::OnBackgroundPress() {
  // The root stays active during the fade, so IsShowing alone would let a second press restart it
  // and ask for the how-to-play panel again; IsFadingOut stops that.
  if (displaying || IsFadingOut() || !IsShowing()) return;
  StopAnimations();
  if (host::GameObject* prompt = continueTextHolder.Get()) prompt->SetActive(false);
  if (host::Label* chapter = chapterText.Get()) chapter->gameObject()->SetActive(false);
  if (host::Label* intro = introText.Get()) intro->gameObject()->SetActive(false);
  // Asked for before the blackout is looked up, so the panel is requested even when there is no
  // image to fade and the screen closes at once.
  TryShowHowToPlay();
  host::Image* blackout = blackoutImage.Get();
  if (blackout == nullptr) {
    gameObject()->SetActive(false);
    return;
  }
  host::Ref<host::GameObject> self(gameObject());
  fadeTween_ = host::DoFade(blackout, 0, fadeBlackoutDuration).OnComplete([self] {
    if (host::GameObject* screen = self.Get()) screen->SetActive(false);
  });
}

void TextIntroScreen::TryShowHowToPlay() {
  ScenarioController* scenario = ScenarioController::Instance();
  const ScenarioSetupData* data = scenario != nullptr ? scenario->GetCurrentScenarioData() : nullptr;
  // Data can only be non-null when the scenario controller exists, which is why the call at the
  // end needs no null check of its own.
  if (data == nullptr || data->packageName != PackageName::MainGame) return;
  if (textcodec::ParseInt32(data->scenarioNumber) != 1) return;
  scenario->ShowHowToPlay(true);
}

void TextIntroScreen::OnDestroy() { StopAnimations(); }

}  // namespace game
