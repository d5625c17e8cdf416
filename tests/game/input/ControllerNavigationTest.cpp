// The screen's navigation owner: requests reach only the topmost open layer, a submit taps
// the highlighted element, the frame follows the highlight while a controller is in use.
#include <gtest/gtest.h>

#include <string>

#include "game/core/events/InputEvents.h"
#include "game/input/ButtonNavigationItem.h"
#include "game/input/ControllerNavigation.h"
#include "game/input/NavigationLayer.h"
#include "host/ui/CanvasGroup.h"
#include "tests/game/input/NavigationFixture.h"

namespace {

using game::ControllerNavigation;
using game::NavigationDirection;
using game::NavigationLayer;

// Publishes navigation requests on the bus and reads back which element the owner has highlighted
// and which buttons were clicked. The constructor gives every test the same start: one owner and a
// room layer holding Desk and Door, with a frame already run and nothing highlighted. Tests then
// stack further layers on top, and run a frame after adding them so that they take part before the
// next request.
class ControllerNavigationTest : public navtest::NavigationWorld {
 protected:
  ControllerNavigationTest() {
    owner = host::GameObject::Create("ControllerNavigation")->AddComponent<ControllerNavigation>();
    room = Layer("Room", canvas);
    Button("Desk", room, 200, 300, &deskClicks);
    Button("Door", room, 600, 300, &doorClicks);
    Step();
  }

  static host::GameObject* Layer(const std::string& name, host::GameObject* parent) {
    host::GameObject* go = host::GameObject::Create(name, parent);
    go->transform()->StretchToParent();
    go->AddComponent<NavigationLayer>();
    return go;
  }

  static void Move(NavigationDirection d) { game::EventHandler::Instance().Publish(game::NavigationMoveRequestEvent(d)); }
  static void Submit() { game::EventHandler::Instance().Publish(game::NavigationSubmitRequestEvent{}); }
  static void Clear() { game::EventHandler::Instance().Publish(game::NavigationClearRequestEvent{}); }
  static void Device(bool gamepad) { game::EventHandler::Instance().Publish(game::InputDeviceChangedEvent(gamepad)); }

  // Reads the fixture's own owner only; a test with a second owner has to ask that one directly.
  std::string Highlighted() const {
    const game::ButtonNavigationItem* item = owner->Selection();
    return item == nullptr ? "none" : item->gameObject()->name();
  }

  ControllerNavigation* owner = nullptr;
  host::GameObject* room = nullptr;
  int deskClicks = 0, doorClicks = 0;
};

TEST_F(ControllerNavigationTest, FirstMoveHighlightsTheDefaultThenMovesAlongTheLayer) {
  Move(NavigationDirection::Right);
  EXPECT_EQ(Highlighted(), "Desk");
  Move(NavigationDirection::Right);
  EXPECT_EQ(Highlighted(), "Door");
  // From the last of two nodes Next wraps round to the first.
  Move(NavigationDirection::Next);
  EXPECT_EQ(Highlighted(), "Desk");
  Submit();
  EXPECT_EQ(deskClicks, 1);
  EXPECT_EQ(doorClicks, 0);
  Clear();
  EXPECT_EQ(Highlighted(), "none");
  Submit();  // two nodes and no highlight: only highlights
  EXPECT_EQ(deskClicks, 1);
  EXPECT_EQ(Highlighted(), "Desk");
}

TEST_F(ControllerNavigationTest, OnlyTheTopmostLayerMovesAndClosingItHandsBack) {
  int closeClicks = 0, wordClicks = 0, yesClicks = 0;
  host::GameObject* dialog = Layer("Dialog", canvas);
  Button("Word", dialog, 300, 500, &wordClicks);
  Button("Close", dialog, 900, 600, &closeClicks);
  // The popup sits on its own canvas with order 10, above the canvas that room and dialog share.
  host::GameObject* popupCanvas = Canvas("PopupCanvas", 10);
  host::GameObject* popup = Layer("Popup", popupCanvas);
  Button("Yes", popup, 640, 360, &yesClicks);
  Step();
  // From here to the end of the test the name Step means this struct and hides the fixture's
  // function, so writing Step() in the loop would build an empty row instead of running a frame.
  struct Step {
    const char* action;
    const char* highlighted;
  };
  // The rows run in sequence on one state. Yes is alone in its layer, so a move comes back to it.
  // Closing a layer is followed by a move, which lands on the first node of the layer below: Word
  // after the popup, Desk after the dialog. Word, Close, Word then shows the wrap inside the
  // dialog.
  const Step steps[] = {
      {"move", "Yes"}, {"move", "Yes"}, {"submit", "Yes"}, {"close popup", "Word"}, {"move", "Close"},
      {"move", "Word"}, {"close dialog", "Desk"}, {"move", "Door"},
  };
  for (const Step& s : steps) {
    const std::string action = s.action;
    if (action == "move") Move(NavigationDirection::Next);
    if (action == "submit") Submit();
    if (action == "close popup") {
      popup->SetActive(false);
      Move(NavigationDirection::Next);
    }
    if (action == "close dialog") {
      dialog->SetActive(false);
      Move(NavigationDirection::Next);
    }
    EXPECT_EQ(Highlighted(), s.highlighted) << "after " << action;
  }
  EXPECT_EQ(yesClicks, 1);
  // The layers underneath stay open during the submit, yet none of their four buttons may receive
  // the tap.
  EXPECT_EQ(wordClicks + closeClicks + deskClicks + doorClicks, 0);
}

TEST_F(ControllerNavigationTest, ElementsThatTakeNoTapAreNoStops) {
  host::Button* locked = Button("Locked", room, 400, 300);
  locked->SetInteractable(false);
  host::GameObject* hidden = Place("HiddenPanel", room, 400, 500);
  // The alpha is set on the parent while the button inside stays untouched, so the check has to
  // take the groups above an element into account.
  hidden->AddComponent<host::CanvasGroup>()->SetAlpha(0);
  Button("InHidden", hidden, 400, 500);
  Button("OffScreen", room, 2000, 300);
  host::Button* backdrop = Button("Backdrop", room, 640, 100);
  // The backdrop is visible and takes taps, so only the layer's exclusion list keeps it from being
  // a stop.
  room->GetComponent<NavigationLayer>()->excluded.emplace_back(backdrop->gameObject());
  Step();
  std::string seen;
  for (int i = 0; i < 3; ++i) {
    Move(NavigationDirection::Next);
    seen += Highlighted() + " ";
  }
  // Two stops make the third move wrap to Desk. A single extra stop would make a cycle of three,
  // and the third move would land elsewhere.
  EXPECT_EQ(seen, "Desk Door Desk ");
}

TEST_F(ControllerNavigationTest, ASingleNodeIsTappedByTheFirstSubmit) {
  host::GameObject* splash = Layer("Splash", Canvas("SplashCanvas", 5));
  int skips = 0;
  Button("Skip", splash, 640, 360, &skips);
  Step();
  // Nothing is highlighted yet. With a single node there is no choice to show first, so the submit
  // taps at once; with two nodes it would only highlight.
  Submit();
  EXPECT_EQ(skips, 1);
}

TEST_F(ControllerNavigationTest, TheFrameFollowsTheHighlightWhileAControllerIsInUse) {
  Move(NavigationDirection::Right);
  // A frame is run before each look at the highlight frame, so the test does not demand that it
  // moves within the publishing call.
  Step();
  EXPECT_FALSE(owner->FrameShown()) << "no controller in use yet";
  Device(true);
  Step();
  ASSERT_TRUE(owner->FrameShown());
  const host::Rect frame = owner->Frame()->transform()->WorldRect();
  EXPECT_NEAR(frame.center().x, 200, 0.5f);
  // The margin is added on the left and on the right, hence twice on top of the button's width of
  // 80.
  EXPECT_NEAR(frame.width, 80 + 2 * ControllerNavigation::FRAME_MARGIN, 0.5f);
  Move(NavigationDirection::Right);
  Step();
  EXPECT_NEAR(owner->Frame()->transform()->WorldRect().center().x, 600, 0.5f);
  Device(false);
  Step();
  EXPECT_FALSE(owner->FrameShown());
  EXPECT_EQ(Highlighted(), "Door") << "the pointer taking over keeps the highlight";
  // The controller is put back in use first; otherwise the frame would be hidden anyway and the
  // check would say nothing about Clear.
  Device(true);
  Clear();
  Step();
  EXPECT_FALSE(owner->FrameShown());
}

TEST_F(ControllerNavigationTest, AnOpeningLayerTakesTheHighlightWhileAControllerIsInUse) {
  Device(true);
  Move(NavigationDirection::Right);
  host::GameObject* dialog = Layer("Dialog", canvas);
  Button("Close", dialog, 900, 600);
  // No move is sent after opening or closing the dialog: with a controller in use, a frame alone
  // must bring the highlight to the layer now on top.
  Step();
  EXPECT_EQ(Highlighted(), "Close");
  dialog->SetActive(false);
  Step();
  EXPECT_EQ(Highlighted(), "Desk");
}

TEST_F(ControllerNavigationTest, OnlyTheOwnerEnabledLastAnswers) {
  auto* second = host::GameObject::Create("Second")->AddComponent<ControllerNavigation>();
  Step();
  Move(NavigationDirection::Right);
  EXPECT_EQ(owner->Selection(), nullptr);
  ASSERT_NE(second->Selection(), nullptr);
  // Switching off the later owner hands the requests back to the first, which has no highlight yet
  // and therefore starts at its default, Desk.
  second->gameObject()->SetActive(false);
  Move(NavigationDirection::Right);
  EXPECT_EQ(Highlighted(), "Desk");
}

TEST_F(ControllerNavigationTest, NestedLayersKeepTheirOwnNodes) {
  host::GameObject* drawer = Layer("Drawer", room);
  Button("Letter", drawer, 400, 600);
  Step();
  std::string seen;
  for (int i = 0; i < 2; ++i) {
    Move(NavigationDirection::Next);
    seen += Highlighted() + " ";
  }
  EXPECT_EQ(seen, "Letter Letter ") << "the drawer, enabled last, is on top";
  // Only the component is switched off; the drawer object stays active, so Letter can still be
  // tapped and now counts among the room's nodes.
  drawer->GetComponent<NavigationLayer>()->SetEnabled(false);
  seen.clear();
  // Four moves: three cover Desk, Door and Letter, the fourth proves that the cycle closes.
  for (int i = 0; i < 4; ++i) {
    Move(NavigationDirection::Next);
    seen += Highlighted() + " ";
  }
  EXPECT_EQ(seen, "Desk Door Letter Desk ") << "a switched-off layer is part of its parent again";
}

}  // namespace
