/*
 * Holds the logos back until the player's data is there, then hands over to the next scene exactly
 * once. A routine started in Start does the waiting and calls ShowLogos, which connects the
 * animation events. The animation's end and the skip button both lead to OnAnimationEvent, where
 * completed_ lets only the first through.
 */
#include "game/navigation/SplashSceneManager.h"

#include "game/navigation/ScreenFader.h"
#include "game/progress/PlayerProfileController.h"
#include "host/anim/Animator.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/input/InputSystem.h"
#include "host/scene/Scene.h"
#include "host/scene/World.h"

namespace game {

namespace {
using EventListener = host::Signal<std::string>::Listener;

// A missing controller counts as waiting, so the logos never appear without a profile.
bool WaitingForPlayer() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr) return true;
  return profile->IswaitingForGooglePlayLogin() || !profile->HasPlayer() || !profile->PlayerDataLoaded();
}
}  // namespace

// Static, so a listener can subscribe without holding a splash object. The reset callback assigns
// a new signal, which drops the listeners.
host::Signal<int>& SplashSceneManager::OnSceneReadyToLoad() {
  static host::Signal<int> signal;
  static const host::ProcessStateReset reset([] { signal = host::Signal<int>(); });
  return signal;
}

void SplashSceneManager::Start() {
  if (host::GameObject* logo = studioLogo.Get()) logo->SetActive(false);
  if (host::GameObject* logo = gameLogo.Get()) logo->SetActive(false);
  if (host::World* world = host::World::CurrentOrNull()) {
    world->System<host::InputSystem>().SetMultiTouchEnabled(false);
  }
  // The button is live during the waits too, which is why OnSkip tests logosShown_.
  if (host::Button* skip = skipButton.Get()) skip->onClick.Add(host::Signal<>::Listener(this, &SplashSceneManager::OnSkip));
  StartRoutine(WaitAndShowLogos());
}

void SplashSceneManager::OnDestroy() {
  Register(false);
  if (host::Button* skip = skipButton.Get()) skip->onClick.Remove(host::Signal<>::Listener(this, &SplashSceneManager::OnSkip));
}

host::Routine SplashSceneManager::WaitAndShowLogos() {
  co_await host::Until(&PlayerProfileController::IsReady);
  co_await host::Until([] { return !WaitingForPlayer(); });
  ShowLogos();
}

void SplashSceneManager::ShowLogos() {
  logosShown_ = true;
  if (host::GameObject* logo = studioLogo.Get()) logo->SetActive(true);
  if (host::GameObject* logo = gameLogo.Get()) logo->SetActive(true);
  if (animationEventHandler.Get() == nullptr) {
    host::Log::Warning("AnimationEventHandler not found on the animated root object.");
  } else {
    // The listener is registered before the animator is enabled, so no event of the animation is
    // missed.
    Register(true);
    // The logos' animation plays from its start now that they show.
    if (auto* animator = animationEventHandler->GetComponent<host::Animator>()) animator->SetEnabled(true);
  }
  if (gameObject()->scene() != nullptr) {
    // A splash at build index 0 hands over to 1. Without a scene the default of -1 stays, and the
    // next index is 0.
    activeSceneIndex = host::World::Current().scenes().BuildIndexOf(gameObject()->scene()->name());
  }
}

void SplashSceneManager::Register(bool on) {
  host::AnimationEventForwarder* forwarder = animationEventHandler.Get();
  // Repeating the current state does nothing, so OnDestroy can unregister even if the logos were
  // never shown.
  if (forwarder == nullptr || on == registered_) return;
  const EventListener listener(this, &SplashSceneManager::OnAnimationEvent);
  if (on) {
    forwarder->Register(listener);
  } else {
    forwarder->UnRegister(listener);
  }
  registered_ = on;
}

void SplashSceneManager::OnSkip() {
  if (logosShown_) OnAnimationEvent(ANIMATIONS_COMPLETED);
}

void SplashSceneManager::OnAnimationEvent(std::string eventName) {
  if (eventName != ANIMATIONS_COMPLETED || completed_) return;
  // Set before the fade starts: an animation that ends after a skip, or a second press during the
  // fade, is then ignored.
  completed_ = true;
  host::Log::Information("Logo animations completed event received.");
  const int next = activeSceneIndex + 1;
  // Captures the index alone, not the splash object, so the handover does not depend on the splash
  // still existing. The fade back begins when the listeners return, without waiting for a
  // background load.
  ScreenFader::FadeInToBlack([next] {
    OnSceneReadyToLoad().Invoke(next);
    ScreenFader::FadeOutFromBlack([] {});
  });
}

}  // namespace game
