#pragma once
// An item slot inside a thinking element: it shows its empty frame until a DiscoverItem
// action names its item, then the item's picture and labels, and stays so.
//
// A discovery made by a press vibrates briefly, refreshes the thinking element's header and
// pops the "NewDiscovery" note up at the hotspot. A discovery restored from the save (raised
// with the zero position) is shown silently: no vibration, no note. A slot whose object has
// never been active is not listening yet; RestoreDiscovered reaches every slot under a root,
// active or not.
#include <string>
#include <string_view>
#include <vector>

#include "game/content/ScenarioRecords.h"
#include "host/core/Math.h"
#include "host/scene/Component.h"

namespace host {
class Image;
}

namespace game {

class ItemDiscoveryController : public host::Component {
 public:
  static constexpr std::string_view itemDiscoveryTextKey = "NewDiscovery";

  std::string itemId;
  host::Ref<host::Image> itemImage;
  host::Ref<host::GameObject> emptyFrame;
  std::vector<host::Ref<host::GameObject>> itemLabels;
  bool isItemDiscovered = false;  // may be preset by the scene

  bool IsItemDiscovered() const { return isItemDiscovered; }
  void ShowHideClue(bool show);
  // The listener of HotspotServices::OnItemDiscovered.
  void OnItemDiscovered(const ActionData& action, host::Vec2 position);

  // Shows the saved discoveries `itemIds` in every slot under `root`, silently, whether the
  // slot's object was ever active or not.
  static void RestoreDiscovered(const host::GameObject& root, const std::vector<std::string>& itemIds);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Reveal();

  bool awoken_ = false;  // listening; a slot not yet awake reveals a restored item when it wakes
};

}  // namespace game
