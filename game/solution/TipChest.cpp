/*
 * Turns a press on a chest's button into two process-wide signals and a click sound, and keeps the
 * button and picture in step with the lock flag. Awake binds the button and OnDestroy unbinds it.
 */
#include "game/solution/TipChest.h"

#include "game/content/TextDef.h"
#include "game/platform/SoundManager.h"
#include "host/core/ProcessState.h"

namespace game {

namespace {
void PlayButtonClick() {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound("buttonClick");
}
}  // namespace

host::Signal<const std::string&, host::Selectable*>& TipChest::OnShowTipButtonClicked() {
  static host::Signal<const std::string&, host::Selectable*> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}

host::Signal<const std::string&>& TipChest::OnShowTipButtonClickedForClosed() {
  static host::Signal<const std::string&> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}

void TipChest::Awake() {
  if (host::Button* press = button.Get()) {
    press->onClick.Add(host::Signal<>::Listener(this, &TipChest::OnShowTipButton));
    // Remembers that a listener was added, so OnDestroy removes only what Awake bound.
    bound_ = true;
  }
}

void TipChest::OnDestroy() {
  if (!bound_) return;
  if (host::Button* press = button.Get()) press->onClick.Remove(host::Signal<>::Listener(this, &TipChest::OnShowTipButton));
  bound_ = false;
}

void TipChest::OnShowTipButton() {
  // Checked here too, so a direct call on a locked chest raises nothing and plays no sound.
  if (locked_) return;
  // Copies: a listener may hide or end this chest.
  const std::string tipId = tipData.tipId;
  host::Ref<host::Button> pressed = button;
  OnShowTipButtonClickedForClosed().Invoke(tipId);
  // The reference is resolved only now, after the first signal's listeners have run.
  OnShowTipButtonClicked().Invoke(tipId, pressed.Get());
  PlayButtonClick();
}

void TipChest::SetTipChestTitle() {
  if (host::Label* label = chestTitleText.Get()) label->SetText(TextDef::GetText(stringTableName, tipData.tipTitleTextKey));
}

// The flag is stored even when the button or image is unset, so the check in OnShowTipButton still
// holds.
void TipChest::SetLocked(bool locked) {
  locked_ = locked;
  if (host::Button* press = button.Get()) press->SetInteractable(!locked);
  if (host::Image* picture = chestImage.Get()) picture->SetGrayscale(locked);
}

}  // namespace game
