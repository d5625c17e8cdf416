#pragma once
// One content package's button on the main menu. It shows "new game" while the player has
// collected no word anywhere in the package and "continue" after that. Pressing it opens the
// package's scenario selection; a further package not yet begun asks first (StartDLCPopup).
#include <vector>

#include "game/core/PackageName.h"
#include "game/core/events/ProgressEvents.h"
#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

class PackageSelectionButton : public host::Component {
 public:
  PackageName packageName = PackageName::MainGame;
  host::Ref<host::Button> button;  // the press; this object's button when unset
  host::Ref<host::Image> backgroundImage;
  host::Ref<host::Image> frameImage;
  host::Ref<host::GameObject> newGameTextObject;
  host::Ref<host::GameObject> continueGameTextObject;
  std::vector<host::Ref<host::Label>> titleTexts;
  std::vector<host::Ref<host::Image>> titleImages;
  host::Color titleColourUnlocked{1, 1, 1, 1};


  void OnPress();
  void OpenPackage();
  void UpdateUI();
  // No word collected yet in any scenario of the package.
  bool IsNewGame();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  host::Button* PressedButton() const;
  void OnPlayerProfileChanged(const PlayerProfileChangedEvent& event);
  bool subscribed_ = false;
};

}  // namespace game
