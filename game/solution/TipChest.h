#pragma once
// A chest on a chest page: one tip, its title under the chest and the chest's button. Pressing
// it raises OnShowTipButtonClickedForClosed (the page of closed chests hides itself), then
// OnShowTipButtonClicked (the tips controller opens the tip's page and counts it earned) and
// plays the button click.
//
// A chest whose tip cannot be earned yet is locked: drawn in grey, its button not interactable.
#include <string>

#include "game/content/ScenarioRecords.h"
#include "host/core/Signal.h"
#include "host/scene/Component.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

class TipChest : public host::Component {
 public:
  // ---- scene values ----
  TipData tipData;
  std::string stringTableName;  // "LocTable_" + the scenario's identifier
  host::Ref<host::Label> chestTitleText;
  host::Ref<host::Button> button;      // bound to OnShowTipButton when created
  host::Ref<host::Image> chestImage;   // greyed while locked

  // (tip id, the chest's button): open the tip. Process-wide.
  static host::Signal<const std::string&, host::Selectable*>& OnShowTipButtonClicked();
  // (tip id): raised first, for the page of closed chests. Process-wide.
  static host::Signal<const std::string&>& OnShowTipButtonClickedForClosed();

  void OnShowTipButton();
  void SetTipChestTitle();
  void SetLocked(bool locked);
  bool IsLocked() const { return locked_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool locked_ = false;
  bool bound_ = false;
};

}  // namespace game
