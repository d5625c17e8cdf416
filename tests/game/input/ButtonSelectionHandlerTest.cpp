// The menu button's selection: Select makes it the current selection anew, its visuals show
// only while a controller is in use; the toggle follows select and deselect.
#include <gtest/gtest.h>

#include "game/core/events/InputEvents.h"
#include "game/input/ButtonSelectionHandler.h"
#include "game/input/ToggleOnButtonSelect.h"
#include "host/ui/EventSystem.h"
#include "tests/game/input/NavigationFixture.h"

namespace {

using game::ButtonSelectionHandler;

// Builds buttons that each own a glow, selects them and reads the outcome from the glow's active
// flag. Device publishes the device change straight onto the bus, so selection and device can be
// varied independently. After the first Step no further frame is run: selecting and device changes
// must take effect within the call itself.
class ButtonSelectionHandlerTest : public navtest::NavigationWorld {
 protected:
  ButtonSelectionHandler* Handler(const char* name, float x) {
    host::Button* button = Button(name, canvas, x, 300);
    auto* handler = button->gameObject()->AddComponent<ButtonSelectionHandler>();
    host::GameObject* visual = Place(std::string(name) + "Glow", button->gameObject(), x, 300);
    // Starts hidden, so a glow found active later was switched on by the handler.
    visual->SetActive(false);
    handler->selectionVisuals.emplace_back(visual);
    return handler;
  }
  static host::GameObject* Visual(ButtonSelectionHandler* h) { return h->selectionVisuals.front().Get(); }
  static void Device(bool gamepad) { game::EventHandler::Instance().Publish(game::InputDeviceChangedEvent(gamepad)); }
};

TEST_F(ButtonSelectionHandlerTest, VisualsFollowTheSelectionOnlyWithAController) {
  ButtonSelectionHandler* play = Handler("Play", 200);
  ButtonSelectionHandler* quit = Handler("Quit", 600);
  Step();
  play->Select();
  EXPECT_TRUE(play->IsSelected());
  EXPECT_FALSE(Visual(play)->activeSelf()) << "no controller in use";
  // No new selection follows; the device event alone must show the glow of the button that is
  // already selected.
  Device(true);
  EXPECT_TRUE(Visual(play)->activeSelf());
  EXPECT_FALSE(Visual(quit)->activeSelf());
  quit->Select();
  EXPECT_FALSE(play->IsSelected());
  EXPECT_FALSE(Visual(play)->activeSelf());
  EXPECT_TRUE(Visual(quit)->activeSelf());
  Device(false);
  EXPECT_FALSE(Visual(quit)->activeSelf());
  EXPECT_TRUE(quit->IsSelected());
}

TEST_F(ButtonSelectionHandlerTest, SelectingTheSelectedButtonAgainSendsItsSelectNoticeAnew) {
  ButtonSelectionHandler* play = Handler("Play", 200);
  Step();
  Device(true);
  play->Select();
  Visual(play)->SetActive(false);  // something hid the frame meanwhile
  // The selection does not change here, so the glow returns only if Select runs the select notice
  // again. Returning early for an already selected button would leave it hidden.
  play->Select();
  EXPECT_TRUE(Visual(play)->activeSelf());
}

TEST_F(ButtonSelectionHandlerTest, ToggleShowsItsTargetWhileItsButtonIsSelected) {
  host::Button* a = Button("A", canvas, 200, 300);
  host::Button* b = Button("B", canvas, 600, 300);
  host::GameObject* tip = Place("Tip", canvas, 200, 400);
  tip->SetActive(false);
  a->gameObject()->AddComponent<game::ToggleOnButtonSelect>()->toggleTarget = tip;
  Step();
  host::EventSystem& events = world.System<host::UISystem>().eventSystem();
  // These buttons have no ButtonSelectionHandler and no device event is sent, so the toggle must
  // answer the event system's own select and deselect, even with no controller in use.
  events.SetSelectedGameObject(a->gameObject());
  EXPECT_TRUE(tip->activeSelf());
  events.SetSelectedGameObject(b->gameObject());
  EXPECT_FALSE(tip->activeSelf());
}

}  // namespace
