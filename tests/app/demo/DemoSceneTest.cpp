// The host demo, drawn headless and played with the pointer like a person would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/demo/DemoScene.h"
#include "host/ui/Label.h"
#include "tests/support/Driver.h"

namespace {

class DemoScene : public ::testing::Test {
 protected:
  DemoScene() { driver.Load(demo::RegisterDemoScene()); }
  std::string Caption() {
    return driver.Find("Canvas/Slot/Caption")->GetComponent<host::Label>()->text();
  }
  qvtest::Driver driver;
};

TEST_F(DemoScene, DrawsTheDeskThePaperAndItsText) {
  const auto desk = driver.PixelAt({8, 8});
  EXPECT_GT(desk.r, desk.b + 20) << "a brown desk behind everything";
  EXPECT_LT(desk.r, 200);
  const auto paper = driver.PixelAt(driver.CentreOf("Canvas/Paper") + host::Vec2{0, 200});
  EXPECT_GT(paper.r, 200) << "cream paper below the text";
  EXPECT_GT(paper.b, 150);
  // The title's ink: some dark pixel along its line.
  const host::Vec2 title = driver.CentreOf("Canvas/Paper/Title");
  int darkest = 255;
  for (int dx = -200; dx <= 200; ++dx) {
    darkest = std::min(darkest, driver.PixelAt(title + host::Vec2{static_cast<float>(dx), 0}).Brightness());
  }
  EXPECT_LT(darkest, 90);
}

TEST_F(DemoScene, TheWordDraggedOntoTheSlotStaysThere) {
  const host::Vec2 slot = driver.CentreOf("Canvas/Slot");
  driver.Drag("Canvas/Word", "Canvas/Slot");
  const host::Vec2 word = driver.CentreOf("Canvas/Word");
  EXPECT_NEAR(word.x, slot.x, 1.5f);
  EXPECT_NEAR(word.y, slot.y, 1.5f);
  EXPECT_EQ(Caption(), "");
}

TEST_F(DemoScene, TheWordDroppedElsewhereGoesHome) {
  const host::Vec2 home = driver.CentreOf("Canvas/Word");
  driver.Drag(home, {100, 650});
  const host::Vec2 word = driver.CentreOf("Canvas/Word");
  EXPECT_NEAR(word.x, home.x, 1.5f);
  EXPECT_NEAR(word.y, home.y, 1.5f);
  EXPECT_EQ(Caption(), "suspect");
}

// Caught on its way back after a miss, the word still knows its first home: the spot where it
// was caught must not become its home (it ended up over the paper).
TEST_F(DemoScene, TheWordCaughtInFlightStillGoesToItsFirstHome) {
  using Type = host::PointerInput::Type;
  const host::Vec2 home = driver.CentreOf("Canvas/Word");
  // Presses the word where it is now (the press is handled before this frame's tweens move
  // it), drags it to `to` and lets go.
  auto catchAndDrop = [&](host::Vec2 to) {
    const host::Vec2 caught = driver.CentreOf("Canvas/Word");
    driver.Pointer(Type::Down, caught);
    for (int i = 1; i <= 10; ++i) driver.Pointer(Type::Move, host::Vec2::Lerp(caught, to, i / 10.0f));
    driver.Pointer(Type::Up, to);
    driver.Frames(30);
    return caught;
  };
  for (int framesInFlight : {2, 6, 11}) {
    SCOPED_TRACE(framesInFlight);
    driver.Drag(home, {100, 650}, 10, 0);  // a miss: the word starts flying home
    driver.Frames(framesInFlight);
    const host::Vec2 caught = catchAndDrop(driver.CentreOf("Canvas/Word") + host::Vec2{-40, 30});
    ASSERT_GT(std::abs(caught.x - home.x) + std::abs(caught.y - home.y), 20.0f) << "not caught in flight";
    const host::Vec2 word = driver.CentreOf("Canvas/Word");
    EXPECT_NEAR(word.x, home.x, 1.5f);
    EXPECT_NEAR(word.y, home.y, 1.5f);
  }
  // Caught in flight and dropped on the slot, it is placed there as ever.
  driver.Drag(home, {100, 650}, 10, 0);
  driver.Frames(4);
  const host::Vec2 slot = driver.CentreOf("Canvas/Slot");
  catchAndDrop(slot);
  EXPECT_NEAR(driver.CentreOf("Canvas/Word").x, slot.x, 1.5f);
  EXPECT_NEAR(driver.CentreOf("Canvas/Word").y, slot.y, 1.5f);
  EXPECT_EQ(Caption(), "");
}

}  // namespace
