#pragma once
// A page of the tips menu. Its buttons carry a TipMenuButtonValues name and call
// OnMenuButtonClick with it; the menu raises OnTipMenuButtonClick and the tips controller
// shows the page of that value. A button whose text is no value name is logged and ignored.
#include <string>

#include "game/core/UIDialog.h"
#include "game/solution/TipMenuButtonValues.h"
#include "host/core/Signal.h"

namespace game {

class TipMenu : public UIDialog {
 public:
  // The words collected, as the page writes them ("7 / 28"); set by the chest pages.
  std::string collectedHintAmount;

  // A menu button was pressed. Process-wide.
  static host::Signal<TipMenuButtonValues>& OnTipMenuButtonClick();

  void OnMenuButtonClick(const std::string& value);
  void OnCloseTipMenu();
};

}  // namespace game
