// The back key in a case, pressed again and again: each press closes the topmost thing open
// and only that, from the notebook's focus down to the room's dialog, and a press with
// nothing left to close opens the pause menu. Everything is done with the keyboard and taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/inventory/HintSelectionPanel.h"
#include "game/scenario/ExplorationDialog.h"
#include "game/scenario/HowToPlayPanel.h"
#include "game/scenario/InteractableContext.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/ScenarioMenu.h"
#include "game/thinking/ThinkingElement.h"
#include "host/input/InputSystem.h"
#include "host/scene/World.h"
#include "tests/e2e/playthrough/GameSession.h"
#include "tests/e2e/playthrough/ScriptPlayer.h"

namespace e2e {
namespace {

constexpr const char* CASE = "chapter_01_scenario_01";

// What is open, as a player sees it, from the top down.
struct Open {
  bool inventoryFocus = false;
  bool inventory = false;
  bool focusedCard = false;
  bool popup = false;
  bool dialog = false;
  bool menu = false;
  bool howToPlay = false;
  bool operator==(const Open&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Open& o) {
  return out << "{focus " << o.inventoryFocus << ", inventory " << o.inventory << ", card " << o.focusedCard
             << ", popup " << o.popup << ", dialog " << o.dialog << ", menu " << o.menu << ", how-to-play "
             << o.howToPlay << "}";
}

Open WhatIsOpen() {
  Open open;
  if (const game::HintSelectionPanel* panel = game::HintSelectionPanel::Instance()) {
    open.inventoryFocus = panel->HasNavigationFocus();
    open.inventory = panel->isShowing();
  }
  for (const game::ThinkingElement* card : host::World::Current().FindObjectsOfType<game::ThinkingElement>()) {
    if (card->IsFocussedElement()) open.focusedCard = true;
  }
  if (const game::InteractableContext* context = game::InteractableContext::Instance()) open.popup = context->IsPopupVisible();
  open.dialog = ScriptPlayer::OpenDialog() != nullptr;
  const game::ScenarioController* scenario = game::ScenarioController::Instance();
  if (scenario != nullptr && scenario->scenarioMenu.Get() != nullptr) open.menu = scenario->scenarioMenu->IsScenarioMenuOpened();
  if (const auto* sheet = host::World::Current().FindObjectOfType<game::HowToPlayPanel>()) open.howToPlay = sheet->IsVisible();
  return open;
}

class BackCascade : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Open(CASE));
    game.TapTutorialsAway();
    Frames(5);
  }
  void Frames(int n) { game.driver().Frames(n); }
  // A key pressed and let go, then time for what it started to finish.
  void Key(const char* control) {
    input().QueueState(keyboard, control, 1.0f);
    Frames(1);
    input().QueueState(keyboard, control, 0.0f);
    Frames(60);
  }
  void TapIn(host::GameObject* root, const std::string& name) {
    host::GameObject* target = ScriptPlayer::FindBelow(root, name);
    ASSERT_NE(target, nullptr) << name;
    game.driver().Tap(host::Canvas::WorldToScreenPoint(target->transform()->WorldRect().center()));
    Frames(60);
  }
  static host::InputSystem& input() { return host::InputSystem::Current(); }

  TempFolder folder{"qv-e2e-back"};
  GameSession game{folder.path()};
  ScriptPlayer player{game};
  int keyboard = input().AddDevice("Keyboard", "Keyboard").id();
};

TEST_F(BackCascade, EachPressClosesTheTopmostLayerOnly) {
  // The logbook's dialog, the signature's note in it, the notebook opened with Tab and the
  // first card brought into focus with its key.
  ASSERT_TRUE(player.Play(ScriptPlayer::Step{0, "tap", {"hs_logbook"}, "tap hs_logbook"}));
  ASSERT_NE(ScriptPlayer::OpenDialog(), nullptr);
  TapIn(ScriptPlayer::OpenDialog()->gameObject(), "Hotspot:hs_logbook_signature");
  Key("tab");
  Key("1");
  ASSERT_EQ(WhatIsOpen(), (Open{true, true, true, true, true, false, false}));

  struct Press {
    const char* closes;
    Open after;
  };
  const Press presses[] = {
      {"the notebook's focus: the card keeps the notebook", {false, true, true, true, true, false, false}},
      {"the card and the notebook", {false, false, false, true, true, false, false}},
      {"the note", {false, false, false, false, true, false, false}},
      {"the dialog", {false, false, false, false, false, false, false}},
      {"nothing: the pause menu opens", {false, false, false, false, false, true, false}},
      {"the pause menu", {false, false, false, false, false, false, false}},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.closes);
    Key("escape");
    EXPECT_EQ(WhatIsOpen(), press.after);
  }
}

// With the how-to-play sheet open over the pause menu, one back press used to close both.
TEST_F(BackCascade, TheSheetOverThePauseMenuClosesAloneAndTheMenuNext) {
  Key("escape");
  ASSERT_TRUE(WhatIsOpen().menu);
  ASSERT_TRUE(player.Press("ScenarioMenu/HowToPlay"));
  Frames(30);
  ASSERT_TRUE(WhatIsOpen().howToPlay);
  Key("escape");
  EXPECT_FALSE(WhatIsOpen().howToPlay);
  EXPECT_TRUE(WhatIsOpen().menu);
  Key("backspace");
  EXPECT_FALSE(WhatIsOpen().menu);
  EXPECT_FALSE(WhatIsOpen().howToPlay);
}

}  // namespace
}  // namespace e2e
