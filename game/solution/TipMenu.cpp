/*
 * Turns the text a menu button carries into an enum value and raises it for whoever opens the
 * pages; text that does not parse raises no signal.
 */
#include "game/solution/TipMenu.h"

#include "host/core/Log.h"
#include "host/core/ProcessState.h"

namespace game {

host::Signal<TipMenuButtonValues>& TipMenu::OnTipMenuButtonClick() {
  static host::Signal<TipMenuButtonValues> signal;
  static const host::ProcessStateReset reset([] { signal.Clear(); });
  return signal;
}

void TipMenu::OnMenuButtonClick(const std::string& value) {
  const std::optional<TipMenuButtonValues> parsed = ParseTipMenuButtonValues(value);
  if (!parsed) {
    host::Log::Error("Failed to parse '" + value + "' into TipMenuButtonValues.");
    return;
  }
  // The chest page replaces this menu rather than opening over it.
  if (*parsed == TipMenuButtonValues::SelectTip) Hide();
  // Raised after the hide, so listeners act once this menu was told to close.
  OnTipMenuButtonClick().Invoke(*parsed);
}

void TipMenu::OnCloseTipMenu() { Hide(); }

}  // namespace game
