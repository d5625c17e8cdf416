// The ordered back dispatch: the topmost open layer takes a press, and only it.
#include "game/core/BackHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/events/InputEvents.h"

namespace {

using game::BackHandlers;

// A screen part that is open or not and closes on a back press.
struct Layer {
  std::string name;
  bool open = false;
  std::vector<std::string>* closed = nullptr;
  bool OnBack() {
    if (!open) return false;
    open = false;
    closed->push_back(name);
    return true;
  }
};

TEST(BackHandlers, EachPressClosesTheTopmostOpenLayerOnly) {
  std::vector<std::string> closed;
  // Added in the order the screens start: the menu last, so start order cannot put it first.
  Layer sheet{"how-to-play", true, &closed};
  Layer cascade{"scenario", true, &closed};
  Layer menu{"menu", true, &closed};
  Layer overlay{"intermission", false, &closed};
  BackHandlers::Add(BackHandlers::Handler(&sheet, &Layer::OnBack), BackHandlers::SHEET);
  BackHandlers::Add(BackHandlers::Handler(&cascade, &Layer::OnBack), BackHandlers::SCENARIO);
  BackHandlers::Add(BackHandlers::Handler(&overlay, &Layer::OnBack), BackHandlers::OVERLAY);
  BackHandlers::Add(BackHandlers::Handler(&menu, &Layer::OnBack), BackHandlers::MENU);

  const std::vector<std::pair<bool, std::vector<std::string>>> presses = {
      {true, {"how-to-play"}},
      {true, {"how-to-play", "menu"}},
      {true, {"how-to-play", "menu", "scenario"}},
      {false, {"how-to-play", "menu", "scenario"}},
  };
  for (const auto& [taken, after] : presses) {
    EXPECT_EQ(BackHandlers::Press(), taken);
    EXPECT_EQ(closed, after);
  }
  // A press published on the bus by anyone goes the same way.
  menu.open = true;
  game::EventHandler::Instance().Publish<game::BackButtonEvent>();
  EXPECT_EQ(closed.back(), "menu");

  for (Layer* layer : {&sheet, &cascade, &overlay, &menu}) BackHandlers::Remove(BackHandlers::Handler(layer, &Layer::OnBack));
  EXPECT_EQ(BackHandlers::Count(), 0u);
  EXPECT_EQ(game::EventHandler::Instance().SubscriberCount<game::BackButtonEvent>(), 0u) << "no listener is left";
}

TEST(BackHandlers, WithinALayerTheLayerOpenedLastGoesFirstAndAResetBusStillDispatches) {
  std::vector<std::string> closed;
  Layer first{"first note", true, &closed};
  Layer second{"second note", true, &closed};
  BackHandlers::Add(BackHandlers::Handler(&first, &Layer::OnBack), BackHandlers::SHEET);
  BackHandlers::Add(BackHandlers::Handler(&second, &Layer::OnBack), BackHandlers::SHEET);
  game::EventHandler::ResetForTests();
  EXPECT_TRUE(BackHandlers::Press());
  EXPECT_EQ(closed, std::vector<std::string>{"second note"});
  BackHandlers::Remove(BackHandlers::Handler(&first, &Layer::OnBack));
  BackHandlers::Remove(BackHandlers::Handler(&second, &Layer::OnBack));
}

}  // namespace
