#pragma once
// The how-to-play sheet as the scenario scene shows it: a canvas over everything but the
// scene's fade, dimmed, with a sheet of paper holding four pages (look around, collect words,
// deduce, when you are stuck), the dots of the pages, and the back and next buttons. Objects
// are named for the player's and the tests' reach: "HowToPlay/Panel/Sheet/Next",
// ".../Previous", ".../Close", ".../Pages/Page1" ... ".../Pages/Page4".
#include "host/scene/GameObject.h"

namespace game {

class HowToPlayPanel;

class HowToPlayPanelPrefab {
 public:
  static constexpr const char* ROOT = "HowToPlay";
  static constexpr int PAGE_COUNT = 4;

  // Builds the panel at the root of the scene being built, hidden; `sortingOrder` is its canvas's.
  static HowToPlayPanel* Create(int sortingOrder);
};

}  // namespace game
