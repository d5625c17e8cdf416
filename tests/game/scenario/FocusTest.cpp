// Input focus: the layer stack, the dialog stack and the popup decide who takes a press; the
// focus comes back when the popup or the dialog goes.
#include <gtest/gtest.h>

#include "host/ui/Button.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace {

using namespace scenariotest;

class Focus : public ScenarioScreen {
 protected:
  Focus() {
    Add(room, Spot("hs_rug", {{Type::AddHint, "HINT_RUG"}}, {200, 800}));
    Add(desk, Spot("hs_drawer", {{Type::Context, "CONTEXT_DRAWER"}}, {400, 300}));
    Add(desk, Spot("hs_ink", {{Type::AddHint, "HINT_INK"}}, {1400, 300}));
    Start();
  }
  int Clicks(const std::string& id) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&id](const std::string& c) {
      return c.rfind("clicked " + id + " ", 0) == 0;
    }));
  }
};

TEST_F(Focus, AHotspotUnderAnOpenPopupIsNotTappableAndTheFocusComesBackWhenItCloses) {
  OpenDesk();
  EXPECT_EQ(context->CurrentActiveLayerKey(), "Desk");
  Tap("hs_drawer", "Desk");
  ASSERT_EQ(Clicks("hs_drawer"), 1);
  EXPECT_TRUE(driver.Find("Canvas/ContextPopup/Anchor/Bubble/Text") != nullptr);
  EXPECT_EQ(context->CurrentActivePopup(), popup.Get());
  EXPECT_TRUE(context->IsPopupVisible());

  // The press meant for the other hotspot lands on the popup's backdrop and closes it.
  const host::Vec2 ink = driver.CentreOf("Canvas/Desk/Hotspot:hs_ink");
  driver.Tap(ink);
  EXPECT_EQ(Clicks("hs_ink"), 0);
  EXPECT_FALSE(popup->gameObject()->activeSelf());

  driver.Tap(ink);
  EXPECT_EQ(Clicks("hs_ink"), 1);
  EXPECT_EQ(context->CurrentActiveLayerKey(), "Desk");
}

// A controller's submit presses the button without a pointer: the context alone keeps it out.
TEST_F(Focus, APressWithoutThePointerIsRefusedWhileTheFocusIsElsewhere) {
  host::Button* rug = driver.Find("Canvas/Room/Hotspot:hs_rug")->GetComponent<host::Button>();
  OpenDesk();
  rug->Press();
  EXPECT_EQ(Clicks("hs_rug"), 0) << "the dialog's layer is on top";

  Tap("hs_drawer", "Desk");
  host::Button* ink = driver.Find("Canvas/Desk/Hotspot:hs_ink")->GetComponent<host::Button>();
  ink->Press();
  EXPECT_EQ(Clicks("hs_ink"), 0) << "the popup is open";
  EventHandler::Instance().Publish(game::CancelContextDialogEvent());
  ink->Press();
  EXPECT_EQ(Clicks("hs_ink"), 1);

  CloseDesk();
  EXPECT_EQ(context->CurrentActiveLayerKey(), "Room");
  rug->Press();
  EXPECT_EQ(Clicks("hs_rug"), 1);
}

TEST_F(Focus, TheBackdropOfAnOpenDialogKeepsTheRoomFromThePointer) {
  const host::Vec2 rug = driver.CentreOf("Canvas/Room/Hotspot:hs_rug");
  OpenDesk();
  driver.Tap(rug);
  EXPECT_EQ(Clicks("hs_rug"), 0);
  CloseDesk();
  driver.Tap(rug);
  EXPECT_EQ(Clicks("hs_rug"), 1);
}

TEST_F(Focus, TheLayerStackFollowsActivationsAndKeepsTheLastLayerWhenEmptied) {
  EventHandler& bus = EventHandler::Instance();
  bus.Publish(game::ActivateLayerEvent("Cellar"));  // not registered: nothing changes
  EXPECT_EQ(context->LayerStack().size(), 1u);
  bus.Publish(game::ActivateLayerEvent("Desk"));
  bus.Publish(game::ActivateLayerEvent("Room"));  // the same layer may be pushed again
  EXPECT_EQ(context->CurrentActiveLayerKey(), "Room");
  bus.Publish(game::DeactivateLayerEvent("Room"));
  EXPECT_EQ(context->CurrentActiveLayerKey(), "Desk");
  bus.Publish(game::DeactivateLayerEvent("whatever"));  // pops the top, whatever its key
  EXPECT_EQ(context->CurrentActiveLayerKey(), "Room");
  bus.Publish(game::DeactivateLayerEvent("Room"));
  EXPECT_TRUE(context->LayerStack().empty());
  EXPECT_EQ(context->CurrentActiveLayerKey(), "Room");
  EXPECT_EQ(context->CurrentActiveLayer(), context->FindLayer("Room"));
  // A stack emptied by one pop too many gives nobody the focus, so nothing is refused for it.
  desk->SetActive(true);
  driver.Frames(1);
  driver.Find("Canvas/Desk/Hotspot:hs_ink")->GetComponent<host::Button>()->Press();
  EXPECT_EQ(Clicks("hs_ink"), 1);
}

TEST_F(Focus, ADuplicateLayerKeyIsLoggedAndTheFirstEntryWins) {
  host::GameObject* other = host::GameObject::Create("Other");
  other->SetActive(false);
  auto* second = other->AddComponent<game::InteractableContext>();
  second->InteractableLayerEntries.push_back({"Room", Layer(room)});
  second->InteractableLayerEntries.push_back({"Room", Layer(desk)});
  other->SetActive(true);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error, "Duplicate entry found, ignoring entry!"));
  EXPECT_EQ(second->FindLayer("Room")->interactableReference.Get(), room->GetComponent<host::Image>());
  EXPECT_EQ(second->FindLayer("Room")->GetLayerType(), game::InteractableLayer::LayerType::Exploration);
}

// Closing everything closes the top dialog until none is left, even when a close does not
// pop its own entry (a dialog already closing, or gone).
TEST_F(Focus, ClosingEverythingClosesThePopupAndEveryDialogTopFirst) {
  host::GameObject* shelf = host::GameObject::Create("Shelf", canvas);
  std::vector<std::string> closed;
  auto& services = game::HotspotServices::Current();
  // Stands in for the dialogs: PushDialogEvent carries the dialog, seen here as a component.
  const std::vector<host::Component*> pushed = {desk->GetComponent<host::Image>(), shelf->transform(), nullptr};
  std::size_t next = 0;
  services.dialogComponent = [&](game::ExplorationDialog*) { return pushed.at(next++); };
  services.closeDialog = [&](host::Component& dialog) {
    closed.push_back(dialog.gameObject()->name());
    if (dialog.gameObject() == desk) EventHandler::Instance().Publish(game::PopDialogEvent());
  };
  EventHandler::Instance().Publish(game::PushDialogEvent(nullptr));
  EventHandler::Instance().Publish(game::PushDialogEvent(nullptr));
  EventHandler::Instance().Publish(game::PushDialogEvent(nullptr));  // its component cannot be told
  EXPECT_EQ(context->OpenDialogCount(), 3u);
  popup->ShowContext("CONTEXT_DRAWER");
  ASSERT_TRUE(popup->gameObject()->activeSelf());

  context->CloseAllOpenDialogsAndPopups();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(context->CurrentActivePopup(), nullptr);
  EXPECT_EQ(closed, (std::vector<std::string>{"Shelf", "Desk"}));
  EXPECT_EQ(context->OpenDialogCount(), 0u);
  EXPECT_EQ(context->CurrentActiveDialog(), nullptr);
}

}  // namespace
