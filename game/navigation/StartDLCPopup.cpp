/*
 * Asks for confirmation before a package is opened, remembering which package button raised the
 * question. Show stores that button and picks the header; Start then opens the package through it,
 * while Cancel gives it back the focus and closes the dialog.
 */
#include "game/navigation/StartDLCPopup.h"

#include "game/navigation/PackageSelectionButton.h"

namespace game {

void StartDLCPopup::Awake() {
  if (host::Button* start = startButton.Get()) start->onClick.Add(host::Signal<>::Listener(this, &StartDLCPopup::OnPressStart));
  if (host::Button* cancel = cancelButton.Get()) cancel->onClick.Add(host::Signal<>::Listener(this, &StartDLCPopup::OnPressCancel));
}

void StartDLCPopup::OnDestroy() {
  if (host::Button* start = startButton.Get()) start->onClick.Remove(host::Signal<>::Listener(this, &StartDLCPopup::OnPressStart));
  if (host::Button* cancel = cancelButton.Get()) cancel->onClick.Remove(host::Signal<>::Listener(this, &StartDLCPopup::OnPressCancel));
}

// The dialog is shown first, then its headers are set and the focus moved into it.
void StartDLCPopup::Show(PackageSelectionButton* button) {
  UIDialog::Show();
  SetPackageSelectionButton(button);
}

void StartDLCPopup::SetPackageSelectionButton(PackageSelectionButton* button) {
  buttonPressed = button;
  // A null button maps to None, which leaves both headers hidden, as does any package other than
  // DLC1 and DLC2.
  const PackageName package = button != nullptr ? button->packageName : PackageName::None;
  if (host::GameObject* header = headerDLC1.Get()) header->SetActive(package == PackageName::DLC1);
  if (host::GameObject* header = headerDLC2.Get()) header->SetActive(package == PackageName::DLC2);
  if (host::Selectable* selected = defaultSelectedButton.Get()) selected->Select();
}

void StartDLCPopup::OnPressStart() {
  if (PackageSelectionButton* button = buttonPressed.Get()) button->OpenPackage();
}

void StartDLCPopup::OnPressCancel() {
  if (PackageSelectionButton* button = buttonPressed.Get()) {
    // Focus returns to the package button before the dialog hides, so keyboard or pad navigation
    // continues from there.
    if (host::Button* press = button->GetComponent<host::Button>()) press->Select();
  }
  Hide();
}

}  // namespace game
