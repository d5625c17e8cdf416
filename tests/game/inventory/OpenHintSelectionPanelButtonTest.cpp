// The open button: its counter and ring follow the collected words, the unseen marker the
// words that came in while the panel was closed, and it shakes when one arrives.
#include <gtest/gtest.h>

#include "tests/game/inventory/InventoryTestWorld.h"

namespace {

// Reads the button's counter text, ring fill and unseen marker after the saved slots change, and
// compares them with the words collected. The small readers look the button up by name on each
// call, so they follow whichever inventory was built last. Tests save the slots first, then build
// and settle; after that Collect() plays a word coming in, and the text and marker must be right
// at once, while ring and shake need frames to run.
class OpenButton : public inventorytest::InventoryWorld {
 protected:
  game::OpenHintSelectionPanelButton* Button() {
    return driver.Find("InventoryButton")->GetComponent<game::OpenHintSelectionPanelButton>();
  }
  std::string Counter() { return Button()->collectedHintsNumber->text(); }
  float Ring() { return Button()->progressRing->fillAmount(); }
  bool Unseen() { return Button()->unseenTinter->activeSelf(); }
  // The scenario controller's part of a collection: the word into the lowest free slot.
  void Collect(const std::string& key) {
    // Works on a copy of the profile's slots. With two words saved the loop stops at index 2; with
    // no slot free the key is not stored, yet the event is still published.
    std::vector<std::string> slots = Slots();
    for (auto& s : slots) {
      if (s.empty()) {
        s = key;
        break;
      }
    }
    // Saved before the event goes out, so a listener that counts the profile's slots finds the new
    // word. The tests read the counter right after this call, with no frame between.
    profile->SaveHintSlots(*scenario, slots, false);
    game::EventHandler::Instance().Publish(game::HintFoundEvent(key));
  }
};

TEST_F(OpenButton, TheCounterAndRingFollowTheCollectedWords) {
  struct Case {
    const char* name;
    int total;
    int collected;
    const char* counter;
    float ring;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"under way", 30, 12, "12 <sub>/ 30</sub>", 0.4f, false},
      {"all collected", 4, 4, "4 <sub>/ 4</sub>", 1.0f, true},
      {"more words than the total: the ring stays full", 3, 5, "5 <sub>/ 3</sub>", 1.0f, true},
      {"nothing yet", 30, 0, "0 <sub>/ 30</sub>", 0.0f, false},
  };
  const std::vector<std::string> pool = {"K_MARTA", "K_OAR", "K_ROWED", "K_HID", "K_SIX", "K_KEY", "K_BOAT",
                                         "K_LIED", "K_WEST", "K_KEEPER", "K_CLARA", "K_STORM"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scenario->totalHints = c.total;
    SetSlots(std::vector<std::string>(pool.begin(), pool.begin() + c.collected));
    BuildInventory();
    Settle();
    EXPECT_EQ(Counter(), c.counter);
    // 12 of 30 gives 0.4; 5 of 3 would give 1.67 and has to stop at 1.
    EXPECT_NEAR(Ring(), c.ring, 1e-4f);
    const game::Theme& theme = game::Theme::Current();
    const host::Color colour = c.complete ? theme.badgeComplete : theme.badgeProgress;
    EXPECT_EQ(Button()->collectedHintsNumber->color(), colour);
    EXPECT_EQ(Button()->progressRing->color(), colour);
    EXPECT_EQ(Button()->scenarioCompleteTintTargets.front()->color(),
              c.complete ? theme.badgeComplete : host::Color::White());
    // Button() searches by name alone, so this case's panel goes before the next is built.
    // Destruction is only pending at first, hence the two frames.
    host::Destroy(panel->gameObject());
    Settle(2);
  }
}

TEST_F(OpenButton, AWordArrivingCountsShakesAndMarksItUnseenUntilThePanelOpens) {
  SetSlots({"K_MARTA", "K_OAR"});
  BuildInventory();
  Settle();
  ASSERT_EQ(Counter(), "2 <sub>/ 30</sub>");
  EXPECT_FALSE(Unseen());
  host::RectTransform* shake = Button()->shakeAnimationHolder.Get();
  const host::Vec2 rest = shake->anchoredPosition();

  Collect("K_ROWED");
  EXPECT_EQ(Counter(), "3 <sub>/ 30</sub>");
  EXPECT_TRUE(Unseen());
  // A tenth of a second in, both animations are under way: the ring has left 2/30 but need not
  // have reached 3/30.
  driver.Frames(6);
  EXPECT_GT(host::Vec2::Distance(shake->anchoredPosition(), rest), 1.0f) << "shaking";
  EXPECT_GT(Ring(), 2.0f / 30) << "the ring grows";
  Settle(40);
  // Compared exactly: a shake that ended slightly off would add up over many words.
  EXPECT_EQ(shake->anchoredPosition(), rest);
  EXPECT_NEAR(Ring(), 3.0f / 30, 1e-4f);

  Tap("InventoryButton");
  EXPECT_FALSE(Unseen());
  EXPECT_TRUE(panel->isShowing());
  EXPECT_EQ(sounds.front(), "panelToggleArrowClick");
  Settle();
  Collect("K_HID");  // seen at once: the panel is open, and shows it
  EXPECT_FALSE(Unseen());
  EXPECT_EQ(Counter(), "4 <sub>/ 30</sub>");
  EXPECT_EQ(Cell(1, 3)->textKey, "K_HID");
}

TEST_F(OpenButton, AButtonDisabledAndEnabledAgainStillCounts) {
  SetSlots({"K_MARTA"});
  BuildInventory();
  Settle();
  game::OpenHintSelectionPanelButton* button = Button();
  button->gameObject()->SetActive(false);
  Collect("K_OAR");  // missed while disabled
  button->gameObject()->SetActive(true);
  // Read without stepping a frame, so enabling itself has to recount the slots.
  EXPECT_EQ(button->collectedHintsNumber->text(), "2 <sub>/ 30</sub>");
  game::EventHandler::Instance().Publish(game::HintCounterUpdateEvent());
  Collect("K_ROWED");
  EXPECT_EQ(button->collectedHintsNumber->text(), "3 <sub>/ 30</sub>");
}

}  // namespace
