#pragma once
// A page of tip chests: the chests still closed (Selection) or those already opened, with the
// progress toward the next tip (Earned).
//
// Words per tip: with d tip pages and H words in the scenario, H / d in whole numbers, but at
// least 1 (a quotient below 2 counts as 1); the rounded total is that times d. The next tip
// can be earned once the words collected reach words per tip x (tips earned + 1), until every
// tip of the scenario is earned.
//
// The Earned page shows its chests, four marks (one per tip the scenario has), a fill of
// collected / rounded total, and one of: the all-earned text (every tip earned; marks and fill
// hidden), the earn button (the next tip can be earned; it opens the Selection page), or the
// bottom message with the words still missing. The no-tips text shows while none is earned.
// On the Selection page the chests are locked until the next tip can be earned, and the bottom
// message says how many words are missing or invites the player to choose a chest.
//
// The page refreshes whenever it is enabled, with the tips controller's earned tips.
#include <string>
#include <vector>

#include "game/solution/TipChestPanelType.h"
#include "game/solution/TipMenu.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace game {

class TipChest;
class TipsController;

class TipMenuCollectable : public TipMenu {
 public:
  static constexpr int TIP_MARKS = 4;

  // ---- scene values ----
  TipChestPanelType chestPanelType = TipChestPanelType::Selection;
  host::Ref<TipsController> tipsController;
  std::vector<host::Ref<host::GameObject>> tipChestsObjs;  // one per tip, in the tips' order
  std::vector<host::Ref<TipChest>> tipChests;              // the chest of each, same index
  host::Ref<host::Button> earnHintButton;
  host::Ref<host::Label> bottomMessageText;
  host::Ref<host::Label> allEarnedText;
  host::Ref<host::Label> noHintsEarnedText;
  host::Ref<host::Label> collectedHintAmountText;               // shows collectedHintAmount
  std::vector<host::Ref<host::GameObject>> availableTipBarImages;  // TIP_MARKS marks
  host::Ref<host::Image> fillerImg;                             // its parent holds the whole bar
  float chestSpacing = 300;  // the chests shown stand in a row this far apart, centred

  // ---- state of the last refresh ----
  std::vector<std::string> collectedTipsIds;
  int totalHintsCount = 0;
  int roundedTotalHintCount = 0;
  int collectedHintsCount = 0;

  void PrepareTipMenuCollectableDialogs(const std::vector<std::string>& earnedIds);
  int CalculateCollectedHintAmountPreTip() const;
  int CalculateRoundedTotalHintCount() const;
  bool IsEnoughHintsCollectedToEarnNextTip() const;
  // Words still to collect before the next tip can be earned (0 when it can, or none is left).
  int MissingHintsForNextTip() const;
  void SetAvailableTipBarImages();
  void UpdateFillerImage();
  static void ShowChest(host::GameObject* chest);
  static void HideChest(host::GameObject* chest);

  host::Selectable* GetFirstSelectedButton() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  int TipDialogAmount() const;
  int TipsInData() const;
  int EarnedCount() const;
  void OnChestPressed(const std::string& tipId);
  void LayOutShownChests();
  void SetMessage(const std::string& key, int missing);
  bool subscribed_ = false;
};

}  // namespace game
