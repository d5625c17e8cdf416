#pragma once
// The question asked before a further package is begun: its header (one per package), a
// start and a cancel button. Start opens the package through the button that asked; cancel
// gives the selection back to that button and closes.
#include "game/core/UIDialog.h"
#include "host/ui/Button.h"

namespace game {

class PackageSelectionButton;

class StartDLCPopup : public UIDialog {
 public:
  host::Ref<host::GameObject> headerDLC1;
  host::Ref<host::GameObject> headerDLC2;
  host::Ref<host::Selectable> defaultSelectedButton;
  host::Ref<PackageSelectionButton> buttonPressed;
  host::Ref<host::Button> startButton;
  host::Ref<host::Button> cancelButton;

  using UIDialog::Show;
  void Show(PackageSelectionButton* button);
  void SetPackageSelectionButton(PackageSelectionButton* button);
  void OnPressStart();
  void OnPressCancel();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
