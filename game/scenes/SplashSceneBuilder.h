#pragma once
// The first scene, "SplashScene": it makes the services the whole run needs when they do not
// run yet (GameServices::Start), then shows the studio's mark and the game's title over a
// dark ground, in about two seconds, and hands over to the main menu (SplashSceneManager).
// A press anywhere once the logos show skips them.
//
//   "Splash"                    the canvas, with the SplashSceneManager
//     "Splash/Skip"             the ground: a press skips the logos
//     "Splash/Logos"            the animated root (Animator playing art/splash/splash_logos.json,
//                               and the event forwarder)
//       ".../StudioLogo"        the studio's mark and name
//       ".../GameLogo"          the game's emblem and title
#include <string>

namespace host {
class SceneManager;
}

namespace game {

class SplashSceneManager;

class SplashSceneBuilder {
 public:
  static constexpr const char* SCENE_NAME = "SplashScene";
  static constexpr const char* ANIMATION = "art/splash/splash_logos.json";

  // Builds the scene as roots of the scene being built; returns its manager.
  static SplashSceneManager* Build();
  // Registers "SplashScene" unless it is; returns its build index.
  static int Register(host::SceneManager& scenes);
};

}  // namespace game
