/*
 * Builds the splash screen: a full-screen button as the ground, and over it two logo groups driven
 * by one animator. Build starts the services first, then creates the objects and hands the skip
 * button, the event forwarder and both logos to the SplashSceneManager, which runs the sequence.
 * The clip is read from the content at build time; if that fails, the error is logged and the
 * scene is built without it.
 */
#include "game/scenes/SplashSceneBuilder.h"

#include <memory>
#include <string>

#include "game/core/GameGlobals.h"
#include "game/core/Theme.h"
#include "game/core/ThemedLabel.h"
#include "game/dynamictext/DTCollaborators.h"
#include "game/input/ControllerNavigation.h"
#include "game/input/NavigationLayer.h"
#include "game/navigation/SplashSceneManager.h"
#include "game/scenes/GameServices.h"
#include "host/anim/AnimationClip.h"
#include "host/anim/AnimationEvents.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "host/anim/UiAnimatedProperties.h"
#include "host/core/Log.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {
namespace {

using host::GameObject;
using host::Vec2;

constexpr host::Color BRASS{0.88f, 0.74f, 0.45f, 1};

GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->StretchToParent();
  return go;
}

GameObject* Placed(const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetAnchoredPosition(position);
  go->transform()->SetSizeDelta(size);
  return go;
}

// A label of the "General" table, kept in the selected language.
host::Label* Text(GameObject* go, const char* key, int size, host::Color colour) {
  host::Label* label = AddThemedLabel(go, size, colour, host::TextAnchor::MiddleCenter);
  // The text may arrive, or change with the language, after the label has been destroyed. The
  // callback therefore holds a reference it can test, not the bare pointer.
  host::Ref<host::Label> target(label);
  DTCollaborators::GetTextAsync(std::string(GameGlobals::stringTableGeneral), key, label->Id(),
                                [target](const std::string& text) {
                                  if (host::Label* l = target.Get()) l->SetText(text);
                                });
  return label;
}

host::Image* Picture(GameObject* go, const char* sprite) {
  auto* image = go->AddComponent<host::Image>();
  image->SetSprite(std::string(sprite));
  image->SetPreserveAspect(true);
  // The logos lie over the skip button; a picture that caught raycasts would swallow presses made
  // on it.
  image->SetRaycastTarget(false);
  return image;
}

GameObject* StudioLogo(GameObject* parent) {
  GameObject* logo = Stretched("StudioLogo", parent);
  // One group alpha covers the mark and both texts, so they appear and fade together. It starts at
  // 0, which keeps the logo invisible until something raises it.
  logo->AddComponent<host::CanvasGroup>()->SetAlpha(0);
  Picture(Placed("Mark", logo, {0, 90}, {340, 340}), "art/splash/studio_logo.svg");
  host::Label* name = Text(Placed("Name", logo, {0, -140}, {1200, 80}), "SPLASH_STUDIO_NAME", 54, BRASS);
  name->SetFontStyle(host::Label::FontStyle::Bold);
  host::Label* presents =
      Text(Placed("Presents", logo, {0, -206}, {800, 50}), "SPLASH_PRESENTS", 32, Theme::Current().inkOnDark);
  presents->SetFontStyle(host::Label::FontStyle::Italic);
  return logo;
}

GameObject* GameLogo(GameObject* parent) {
  const Theme& theme = Theme::Current();
  GameObject* logo = Stretched("GameLogo", parent);
  // Starts invisible like the studio's logo. The two occupy the same area, so they would overlap
  // if both were shown at once.
  logo->AddComponent<host::CanvasGroup>()->SetAlpha(0);
  Picture(Placed("Emblem", logo, {0, 150}, {260, 260}), "art/menu/title_emblem.svg");
  host::Label* title = Text(Placed("Title", logo, {0, -70}, {1400, 160}), "GAME_TITLE", 124, theme.inkOnDark);
  title->SetFontStyle(host::Label::FontStyle::Italic);
  host::Label* tagline = Text(Placed("Tagline", logo, {0, -170}, {1400, 60}), "MENU_TAGLINE", 34, BRASS);
  tagline->SetFontStyle(host::Label::FontStyle::Italic);
  return logo;
}

// The logos' clip, read from the content; without it the logos only show (and a press moves on).
std::shared_ptr<const host::AnimatorController> LogoAnimation() {
  const std::optional<std::string> text = host::ResourceStore::Current().LoadText(SplashSceneBuilder::ANIMATION);
  // A missing file and a clip that does not parse both end in a log entry and a null result, which
  // Build accepts.
  if (!text) {
    host::Log::Error(std::string(SplashSceneBuilder::ANIMATION) + ": cannot be read");
    return nullptr;
  }
  std::string error;
  std::optional<host::AnimationClip> clip = host::AnimationClip::Parse(*text, SplashSceneBuilder::ANIMATION, error);
  if (!clip) {
    host::Log::Error(error);
    return nullptr;
  }
  return host::AnimatorController::SingleClip(std::move(*clip));
}

}  // namespace

SplashSceneManager* SplashSceneBuilder::Build() {
  // Done before the clip is loaded further down, so that the UI properties it animates are known
  // by then.
  host::RegisterUiAnimatedProperties();
  // Has to come before the logos are built, because their labels request texts from the string
  // tables as soon as they are made.
  GameServices::Start(host::ResourceStore::Current().root());

  GameObject* root = GameObject::Create("Splash");
  root->AddComponent<host::Canvas>();
  auto* manager = root->AddComponent<SplashSceneManager>();

  // Created before the logos so that it lies behind them, and stretched so that a press anywhere
  // lands on it.
  GameObject* skip = Stretched("Skip", root);
  auto* ground = skip->AddComponent<host::Image>();
  ground->SetSprite(std::string("art/splash/splash_ground.svg"));
  auto* press = skip->AddComponent<host::Button>();
  press->SetTargetGraphic(ground);
  // The button's graphic is the whole background, so any highlight or press effect would change
  // the entire screen.
  press->SetTransition(host::Selectable::Transition::None);
  manager->skipButton = press;
  // With a controller, the splash's only stop is the skip: the first press skips.
  NavigationLayer::Mark(root);
  ControllerNavigation::AddToScene();

  GameObject* logos = Stretched("Logos", root);
  auto* animator = logos->AddComponent<host::Animator>();
  // Enabled by the manager when the logos show: the clip plays from its start then.
  animator->SetEnabled(false);
  // Without a clip the animator simply has no controller. The manager still gets its skip button,
  // so the splash can be left.
  if (auto controller = LogoAnimation()) animator->SetController(std::move(controller));
  // Placed on the animator's own object, where the clip's events are raised.
  manager->animationEventHandler = logos->AddComponent<host::AnimationEventForwarder>();
  manager->studioLogo = StudioLogo(logos);
  manager->gameLogo = GameLogo(logos);
  return manager;
}

int SplashSceneBuilder::Register(host::SceneManager& scenes) {
  const int existing = scenes.BuildIndexOf(SCENE_NAME);
  // A second call returns the index of the first registration instead of adding the scene twice.
  if (existing >= 0) return existing;
  return scenes.Register(SCENE_NAME, [](host::Scene&) { Build(); });
}

}  // namespace game
