#pragma once
// A tutorial popup as the scenario scene shows it: a canvas over the scene, lightly dimmed,
// with a note of paper holding a title, a text, the pointing hand and a "Got it" button.
// Objects: "<root>/Panel/Sheet/Close" (the button), ".../Title", ".../Text".
#include "host/scene/GameObject.h"

namespace game {

class TutorialPopup;

class TutorialPopupPrefab {
 public:
  // The moment the popup listens to by itself.
  enum class Moment {
    None,            // only what the scene connects (OnOpened, OnIncorrect)
    DeskOpened,      // the desk sliding up counts as its panel opened
    PanelIncorrect,  // any panel of the desk found incorrect (and the panel being filled in
                     // does not keep it away)
  };
  // Builds the popup at the root of the scene being built, hidden. `tutorialName` is its
  // per-player record; the texts are keys of the "General" table.
  static TutorialPopup* Create(const char* rootName, const char* tutorialName, const char* titleKey,
                               const char* textKey, int sortingOrder, Moment moment);
};

}  // namespace game
