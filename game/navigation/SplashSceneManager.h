#pragma once
// The logo splash, the first thing the player sees. Frame by frame it waits for the player
// profile controller, then while the sign-in is still pending, no player exists or the
// player's data is not loaded; then it shows the two logos, whose animation (on the animated
// root, `animationEventHandler`'s object) ends by raising "SplashAnimationsCompleted". On that
// event, or on a press once the logos show, it fades to black, raises OnSceneReadyToLoad with
// the next build index (the scene loading manager, subscribed, loads it in the background)
// and fades back.
#include <string>

#include "host/anim/AnimationEvents.h"
#include "host/core/Signal.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"

namespace game {

class SplashSceneManager : public host::Component {
 public:
  static constexpr const char* ANIMATIONS_COMPLETED = "SplashAnimationsCompleted";

  // Raised with the build index of the scene to load after the splash.
  static host::Signal<int>& OnSceneReadyToLoad();

  host::Ref<host::GameObject> studioLogo;  // the studio's mark, shown first
  host::Ref<host::GameObject> gameLogo;    // the game's title, shown after it
  host::Ref<host::AnimationEventForwarder> animationEventHandler;  // on the animated root
  host::Ref<host::Button> skipButton;      // the whole screen: a press skips the logos
  int activeSceneIndex = -1;               // build index of the splash scene, noted at show

  void OnAnimationEvent(std::string eventName);
  // The logos are up (the waits are over).
  bool LogosShown() const { return logosShown_; }
  // The splash has handed over to the next scene.
  bool Completed() const { return completed_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine WaitAndShowLogos();
  void ShowLogos();
  void OnSkip();
  void Register(bool on);

  bool logosShown_ = false;
  bool completed_ = false;
  bool registered_ = false;
};

}  // namespace game
