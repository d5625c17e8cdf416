#pragma once
// Builds the tips of a scenario screen: every page as a hidden dialog on a canvas root of its
// own, "Tips", over the notebook and under the case-closed card, and the TipsController on
// that root. Laid out on the 1920 x 1080 reference canvas; sheets of paper, ink and leather
// buttons as the rest of the case.
//
//   "Tips/Dim"                               laid over the scene while a page shows
//   "Tips/Menu"                              the main menu; its buttons are named by their
//                                            action: "Tips/Menu/SelectTip", ".../CheckEarnedTips",
//                                            ".../Typo", ".../Evidence", ".../Assumptions",
//                                            ".../MiniGame", and "Tips/Menu/Close"
//   "Tips/Typo", "Tips/Evidence", "Tips/Assumptions"   advice on checking one's work ("/Back")
//   "Tips/NoTip"                             no tip earned yet ("/Back")
//   "Tips/Collected"                         the tips earned: "/Chest<i>", "/Progress/Fill",
//                                            "/Progress/Mark<j>", "/Progress/Amount", "/NoTips",
//                                            "/AllEarned", "/Message", "/Earn", "/Back"
//   "Tips/Selection"                         the chests still closed: "/Chest<i>", "/Message", "/Back"
//   "Tips/MiniGame", "Tips/MiniGameSuccess"  the practice game's pages ("/Back")
//   "Tips/Tip<i>"                            tip i of the scenario: "/Title", "/Text", "/Close"
// Chest i and Tip i are the scenario's tip i in its file's order.
#include <memory>

#include "game/content/ScenarioRecords.h"

namespace game {

class TipsController;

struct TipsPrefab {
  static constexpr int TIPS_SORTING_ORDER = 35;  // above the notebook (20) and the intro (30), below the case-closed panel (40)
  static constexpr const char* ROOT = "Tips";

  static constexpr const char* SHEET = "art/tips/sheet.svg";
  static constexpr const char* CHEST_CLOSED = "art/tips/chest_closed.svg";
  static constexpr const char* CHEST_OPEN = "art/tips/chest_open.svg";
  static constexpr const char* PROGRESS_TRACK = "art/tips/progress_track.svg";
  static constexpr const char* PROGRESS_FILL = "art/tips/progress_fill.svg";
  static constexpr const char* TIP_MARK = "art/tips/tip_mark.svg";

  // Builds the root and its pages in the scene being built; the scenario's tips data and the
  // scenario itself go to the controller.
  static TipsController* Create(std::shared_ptr<const ScenarioSetupData> scenario);
};

}  // namespace game
