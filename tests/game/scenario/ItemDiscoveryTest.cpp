// Item slots: a discovery made by a press pops up once; one restored from the save is shown
// silently, in every slot, whether its object was ever active or not.
#include <gtest/gtest.h>

#include "game/scenario/DiscoveryPopupController.h"
#include "game/scenario/ItemDiscoveryController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace {

using namespace scenariotest;

// Builds a knife slot and a rope slot under a parent that starts inactive, and writes marks and
// vibrations into one shared call list. A test chooses whether the slots listen before or after a
// discovery by when it activates the parent.
class ItemDiscovery : public ScenarioScreen {
 protected:
  ItemDiscovery() {
    auto& services = game::HotspotServices::Current();
    services.contextController = [this] { return popup.Get(); };
    services.markThinkingElementDiscovered = [this](const host::GameObject& slot, bool refreshHeader) {
      // The suffix keeps the two kinds of mark apart: a press gives "mark KnifeSlot with header",
      // a silent restore gives "mark KnifeSlot".
      calls.push_back("mark " + slot.name() + (refreshHeader ? " with header" : ""));
    };
    game::DTCollaborators::Get().vibrate = [this](const std::string& preset) { calls.push_back("vibrate " + preset); };
    game::DTCollaborators::Get().getText = [](const std::string&, const std::string& key) {
      return key == "NewDiscovery" ? std::string("New discovery!") : std::string();
    };
    // The exploration controller's part: a DiscoverItem action raises the discovery.
    HotspotController::OnHotspotClicked().Add(
        host::Delegate<void(const std::string&, const std::vector<ActionData>&, host::Vec2)>(
            [](const std::string&, const std::vector<ActionData>& actions, host::Vec2 at) {
              for (const ActionData& a : actions) {
                // Passes on the press position with the action. Slots treat a discovery at a
                // position such as (1200, 700) as a player's find and one at (0, 0) as a replay,
                // so the position must not be lost here.
                if (a.actionType == Type::DiscoverItem) game::HotspotServices::OnItemDiscovered().Invoke(a, at);
              }
            }));
    thinking = host::GameObject::Create("Thinking", canvas);
    // Switched off before the slots are added, so their components do not wake until a test
    // activates this parent. The restore test depends on that.
    thinking->SetActive(false);
    knife = Slot("KnifeSlot", "item_knife");
    rope = Slot("RopeSlot", "item_rope");
  }

  // The parent is whatever the thinking member points at when this is called. ShowHideClue(false)
  // comes last because it needs the picture, frame and label already assigned to put the slot into
  // its not-found state.
  game::ItemDiscoveryController* Slot(const std::string& name, const std::string& item) {
    host::GameObject* go = host::GameObject::Create(name, thinking);
    auto* slot = go->AddComponent<game::ItemDiscoveryController>();
    slot->itemId = item;
    host::GameObject* picture = host::GameObject::Create("Picture", go);
    slot->itemImage = picture->AddComponent<host::Image>();
    slot->emptyFrame = host::GameObject::Create("Empty", go);
    slot->itemLabels.push_back(host::GameObject::Create("Label", go));
    slot->ShowHideClue(false);
    return slot;
  }
  // All three parts must agree, so a slot with its picture on but its empty frame still showing
  // counts as not shown.
  static bool Shows(const game::ItemDiscoveryController* slot) {
    return slot->itemImage->gameObject()->activeSelf() && !slot->emptyFrame->activeSelf() &&
           slot->itemLabels[0]->activeSelf();
  }

  host::GameObject* thinking = nullptr;
  game::ItemDiscoveryController* knife = nullptr;
  game::ItemDiscoveryController* rope = nullptr;
};

TEST_F(ItemDiscovery, AFoundItemPopsUpOnceAtItsHotspot) {
  // Activated before the scene starts so that both slots are listening when the hotspot is tapped.
  thinking->SetActive(true);
  HotspotController* hotspot = Add(room, Spot("hs_knife", {{Type::DiscoverItem, "item_knife"}}, {1200, 700}));
  Start();
  Tap("hs_knife");
  EXPECT_TRUE(Shows(knife));
  EXPECT_FALSE(Shows(rope));
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->contextText->text(), "New discovery!");
  EXPECT_EQ(popup->contextObjParentRect->position(), hotspot->transform()->position());

  // Closes the first popup; otherwise the check after the second tap could not tell a popup left
  // open from one raised again.
  popup->OnBackgroundPressed();
  Tap("hs_knife");
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "an item is discovered once";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "mark KnifeSlot with header"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "vibrate peek"), 1);
}

TEST_F(ItemDiscovery, RestoredItemsAreShownSilentlyInEverySlotActiveOrNot) {
  Start();
  // The thinking element has never been shown: its slots are not listening yet.
  game::ItemDiscoveryController::RestoreDiscovered(*canvas, {"item_knife", "item_rope"});
  EXPECT_TRUE(knife->IsItemDiscovered());
  // The slot already knows that its item is found, but marking waits until it wakes. The marks
  // appear after the parent is activated and one frame has run.
  EXPECT_TRUE(calls.empty());
  thinking->SetActive(true);
  driver.Frames(1);
  EXPECT_TRUE(Shows(knife));
  EXPECT_TRUE(Shows(rope));
  EXPECT_EQ(calls, (std::vector<std::string>{"mark KnifeSlot", "mark RopeSlot"}));
  EXPECT_FALSE(popup->gameObject()->activeSelf());

  // A slot already listening: the replayed discovery at the zero position is silent too.
  host::GameObject* later = host::GameObject::Create("Later", canvas);
  // Slot() creates under this member, so pointing it at an active object gives a slot that wakes
  // without further help.
  thinking = later;
  game::ItemDiscoveryController* lamp = Slot("LampSlot", "item_lamp");
  driver.Frames(1);
  // Drops the two marks of the restore above, so the comparison below sees the lamp's call alone.
  calls.clear();
  game::HotspotServices::OnItemDiscovered().Invoke({Type::DiscoverItem, "item_lamp"}, {0, 0});
  EXPECT_TRUE(Shows(lamp));
  EXPECT_EQ(calls, (std::vector<std::string>{"mark LampSlot"}));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace

namespace {

using namespace scenariotest;

class TimedPopup : public ScenarioScreen {};

TEST_F(TimedPopup, ItGrowsAtItsTargetStaysFiveSecondsAndGoesBackHidden) {
  host::GameObject* home = host::GameObject::Create("Popups", canvas);
  host::GameObject* go = host::GameObject::Create("Discovery", home);
  auto* popup = go->AddComponent<game::DiscoveryPopupController>();
  // The popup scales this child while the object holding the component is moved to its target, so
  // growth and placement do not disturb each other.
  popup->tweener = host::GameObject::Create("Body", go)->transform();
  go->SetActive(false);
  HotspotController* target = Add(room, Spot("hs_box", {{Type::DiscoverItem, "item_box"}}, {900, 500}));
  Start();

  popup->Show(target->transform());
  EXPECT_TRUE(go->activeSelf());
  // The popup becomes a child of the target, so an anchored position of (0, 0) places it there
  // wherever the hotspot lies.
  EXPECT_EQ(go->parent(), target->gameObject());
  EXPECT_EQ(go->transform()->anchoredPosition(), (host::Vec2{0, 0}));
  EXPECT_LT(popup->tweener->localScale().x, 0.01f);
  driver.Frames(15);
  EXPECT_EQ(popup->tweener->localScale(), (host::Vec2{1, 1}));

  // 15 + 270 frames make 4.75 s since the showing, just before the limit. The next 30 bring it to
  // 5.25 s, so the hiding must fall between the two checks.
  driver.Frames(60 * 5 - 30);
  EXPECT_TRUE(go->activeSelf());
  driver.Frames(30);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->parent(), home);
}

}  // namespace
