// Pointer translation, the headless backend and RunGame's options and frame loop.
#include <CLI/CLI.hpp>
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/backends/RunGame.h"
#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/sdl2/PointerTranslator.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace {

using host::PointerInput;
using host::Vec2;
using Type = host::PointerInput::Type;

// ---- pointer translation ----

SDL_Event Motion(int x, int y, Uint32 which = 0) {
  // The device id defaults to 0, which stands for an ordinary mouse here; the touch test passes
  // SDL_TOUCH_MOUSEID instead to build the echo SDL makes of a tap.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event Button(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// Finger positions are fractions of the window from 0 to 1, while the mouse builders take window
// points, so the two kinds of event need different scaling to reach drawable pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Wheel(float y, bool flipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  // Both the precise and the whole-number field are filled, so a reader of either one sees the
  // same amount for a whole step such as 1.
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

// One scripted event and the result wanted for it. When delivered is false the remaining fields
// are placeholders, because Expect stops comparing once it sees that nothing came out.
struct PointerStep {
  SDL_Event event;
  bool delivered;
  Type type = Type::Move;
  Vec2 position{};
  int button = 0;
};

PointerStep Gives(SDL_Event e, Type type, Vec2 position, int button = 0) { return {e, true, type, position, button}; }
PointerStep Drops(SDL_Event e) { return {e, false, Type::Move, {}, 0}; }

// Feeds the steps to one translator in order, so what an earlier step leaves behind (the finger in
// use, the last position) shapes the later results. Reordering the steps changes what a test
// means.
void Expect(host::sdl2::PointerTranslator& t, const std::vector<PointerStep>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const PointerStep& s = steps[i];
    const auto got = t.Translate(s.event);
    // A fatal check, because the steps after a wrong one would run against the wrong state and the
    // lines below need a value to read.
    ASSERT_EQ(got.has_value(), s.delivered) << "step " << i;
    if (!got) continue;
    EXPECT_EQ(got->type, s.type) << "step " << i;
    EXPECT_EQ(got->position, s.position) << "step " << i;
    EXPECT_EQ(got->button, s.button) << "step " << i;
  }
}

TEST(PointerTranslator, MouseIsScaledFromWindowPointsToDrawablePixels) {
  host::sdl2::PointerTranslator t;
  t.SetSizes(640, 360, 1280, 720);  // a HiDPI display: two pixels per point
  // The expected button numbers are the host's own: left 0, right 1, middle 2. SDL counts left 1,
  // middle 2, right 3, so the middle and right cases would expose a plain subtraction. The extra
  // X1 button has no host number and gives nothing.
  Expect(t, {
                Gives(Motion(100, 50), Type::Move, {200, 100}),
                Gives(Button(true, SDL_BUTTON_LEFT, 100, 50), Type::Down, {200, 100}, 0),
                Gives(Button(false, SDL_BUTTON_LEFT, 101, 50), Type::Up, {202, 100}, 0),
                Gives(Button(true, SDL_BUTTON_RIGHT, 10, 10), Type::Down, {20, 20}, 1),
                Gives(Button(true, SDL_BUTTON_MIDDLE, 10, 10), Type::Down, {20, 20}, 2),
                Drops(Button(true, SDL_BUTTON_X1, 10, 10)),
            });
}

TEST(PointerTranslator, TouchActsAsOnePointerAndItsMouseEchoIsDropped) {
  host::sdl2::PointerTranslator t;
  t.SetSizes(640, 360, 1280, 720);
  // Fractions are multiplied by the drawable size, not the window size: (0.5, 0.25) of 1280 x 720
  // is (640, 180). Finger 7 holds the pointer from its down to its up, and finger 8 can take over
  // only after that.
  Expect(t, {
                Gives(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Type::Down, {640, 180}),
                Drops(Button(true, SDL_BUTTON_LEFT, 320, 90, SDL_TOUCH_MOUSEID)),  // SDL's echo of the tap
                Drops(Motion(320, 90, SDL_TOUCH_MOUSEID)),
                Drops(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)),  // a second finger is ignored
                Drops(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)),
                Gives(Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f), Type::Move, {960, 360}),
                Drops(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)),
                Gives(Finger(SDL_FINGERUP, 7, 0.75f, 0.5f), Type::Up, {960, 360}),
                Gives(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f), Type::Down, {0, 720}),  // free again
            });
}

TEST(PointerTranslator, WheelAndLeaveActWhereThePointerLastWas) {
  host::sdl2::PointerTranslator t;
  t.SetSizes(800, 600, 800, 600);
  // Gives the translator a position to remember. The wheel and leave events built below carry
  // none, so their (30, 40) can only come from this move.
  ASSERT_TRUE(t.Translate(Motion(30, 40)));
  for (bool flipped : {false, true}) {
    // The same raw amount of 1 is sent both times; only the direction flag differs, so the sign
    // change in the result comes from the translator.
    const auto wheel = t.Translate(Wheel(1, flipped));
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->type, Type::Wheel);
    EXPECT_EQ(wheel->position, Vec2(30, 40));
    EXPECT_EQ(wheel->wheelDelta, Vec2(0, flipped ? -1.0f : 1.0f));  // positive: away from the user
  }
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  const auto left = t.Translate(leave);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->type, Type::Leave);
  // The same event with another window sub-event must give nothing, which shows that the
  // translator looks past the SDL_WINDOWEVENT type.
  leave.window.event = SDL_WINDOWEVENT_EXPOSED;
  EXPECT_FALSE(t.Translate(leave));
}

// ---- the command line ----

struct OptionCase {
  // The defaults are those expected of untouched options. For a refused command line only valid is
  // compared, so the zero sizes in those rows are never looked at.
  std::vector<std::string> args;
  bool valid;
  bool headless = false;
  int frames = -1;
  int width = 1280, height = 720;
  std::string screenshot;
};

TEST(RunOptions, CommandLineTable) {
  const std::vector<OptionCase> cases = {
      {{}, true, false, -1, 1280, 720, ""},
      {{"--headless", "--frames", "300", "--screenshot", "shot.png"}, true, true, 300, 1280, 720, "shot.png"},
      {{"--window", "1024x768"}, true, false, -1, 1024, 768, ""},
      {{"--window", "800X600"}, true, false, -1, 800, 600, ""},
      {{"--window", "1024"}, false, false, -1, 0, 0, ""},
      {{"--window", "0x600"}, false, false, -1, 0, 0, ""},
      {{"--window", "-5x600"}, false, false, -1, 0, 0, ""},
      {{"--window", "800x600x2"}, false, false, -1, 0, 0, ""},
      {{"--window", "99999x600"}, false, false, -1, 0, 0, ""},
      {{"--frames", "0"}, false, false, -1, 0, 0, ""},
      {{"--frames", "many"}, false, false, -1, 0, 0, ""},
  };
  for (const OptionCase& c : cases) {
    // A new parser and new options for each row, so a value set by one command line cannot pass
    // for the default in the next.
    CLI::App app;
    host::RunOptions options;
    host::AddRunOptions(app, options);
    std::vector<std::string> argv(c.args.rbegin(), c.args.rend());  // CLI11 takes them reversed
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    bool ok = true;
    // CLI11 reports a refusal by throwing. Catching only its ParseError lets another kind of
    // exception reach the test framework as a failure instead of counting as a refusal.
    try {
      app.parse(argv);
    } catch (const CLI::ParseError&) {
      ok = false;
    }
    ASSERT_EQ(ok, c.valid) << joined;
    if (!ok) continue;
    EXPECT_EQ(options.headless, c.headless) << joined;
    EXPECT_EQ(options.frames, c.frames) << joined;
    EXPECT_EQ(options.width, c.width) << joined;
    EXPECT_EQ(options.height, c.height) << joined;
    EXPECT_EQ(options.screenshot, c.screenshot) << joined;
  }
}

// A refused option says in a few words what it wants.
TEST(RunOptions, RefusalsSayWhatIsExpected) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  };
  // The rows probe the edges: 1 is the smallest frame count taken, "png" without a dot is not an
  // extension, and ".PNG" shows that case does not matter.
  const Case cases[] = {
      {{"--frames", "0"}, "--frames: must be at least 1"},
      {{"--frames", "-3"}, "--frames: must be at least 1"},
      {{"--frames", "many"}, "--frames: expected a whole number of frames"},
      {{"--frames", "1"}, ""},
      {{"--screenshot", "x.jpg"}, "--screenshot: the screenshot is written as PNG: give a file name ending in .png"},
      {{"--screenshot", "shot"}, "--screenshot: the screenshot is written as PNG: give a file name ending in .png"},
      {{"--screenshot", "png"}, "--screenshot: the screenshot is written as PNG: give a file name ending in .png"},
      {{"--screenshot", "out/shot.PNG"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    CLI::App app;
    host::RunOptions options;
    host::AddRunOptions(app, options);
    std::vector<std::string> argv(c.args.rbegin(), c.args.rend());
    // Stays empty when parsing succeeds, so the one comparison at the end covers accepted and
    // refused rows alike.
    std::string error;
    try {
      app.parse(argv);
    } catch (const CLI::ParseError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error);
  }
}

// ---- headless ----

// Counts the frames the world runs and the dt of each.
struct FrameCounter : host::WorldSystem {
  // Static, so a test can read the record after RunGame has returned without holding the system
  // instance. The tests share it, which is why the fixture clears it before each one.
  static inline std::vector<float> dts;
  void Advance(host::World& world) override { dts.push_back(world.time().unscaledDeltaTime); }
};

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() {
    host::Log::SetConsoleEnabled(false);
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folders.
    dir = std::filesystem::temp_directory_path() / ("qv-headless-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    FrameCounter::dts.clear();
  }
  ~HeadlessTest() override { std::filesystem::remove_all(dir); }

  // As a member it is constructed before the fixture's constructor body and lasts through the
  // test, so messages from the whole run can be counted.
  host::Log::Capture log;
  std::filesystem::path dir;
};

TEST_F(HeadlessTest, RunsExactlyTheAskedFramesAtAFixedDtAndWritesTheLastOne) {
  host::RunOptions options;
  options.headless = true;
  options.frames = 5;
  options.width = 320;
  options.height = 200;
  options.screenshot = (dir / "shot.png").string();
  options.contentDir = dir.string();
  int boots = 0;
  const int status = host::RunGame(options, [&] {
    ++boots;
    // Asking for the system during boot registers it before the first frame; registered later, it
    // would miss frames and the count of 5 below would not hold.
    host::World::Current().System<FrameCounter>();
    EXPECT_EQ(host::World::Current().time().frameCount, 0);  // boot runs before the first frame
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(boots, 1);
  ASSERT_EQ(FrameCounter::dts.size(), 5u);
  for (float dt : FrameCounter::dts) EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
  SDL_Surface* shot = IMG_Load(options.screenshot.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 200);
  SDL_FreeSurface(shot);
}

TEST_F(HeadlessTest, WithoutFramesRunsOneAndAFailedScreenshotFailsTheRun) {
  host::RunOptions options;
  options.headless = true;
  // The folder is never created, so writing must fail. The frame count is left unset, and the run
  // is still expected to do its one frame before returning 1.
  options.screenshot = (dir / "missing-folder" / "shot.png").string();
  const int status = host::RunGame(options, [] { host::World::Current().System<FrameCounter>(); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(FrameCounter::dts.size(), 1u);
  ASSERT_EQ(log.Count(host::Log::Level::Error), 1);
  // A search limited to position 0 is a "starts with" test; the reason that follows the path is
  // left free.
  EXPECT_EQ(log.Entries().back().text.rfind("Screenshot not written: " + options.screenshot, 0), 0u);
}

TEST_F(HeadlessTest, BackendStepsTheWorldAndKeepsTheDrawnFrame) {
  host::sdl2::SdlSpriteLoader pictures(dir);
  host::headless::HeadlessBackend backend(64, 32, pictures);
  ASSERT_TRUE(backend.ok());
  host::World world;
  world.System<FrameCounter>();
  backend.Attach(world);
  backend.Frame(world);
  // An explicit dt replaces the backend's own for this one frame, and the counter must see exactly
  // that 0.5.
  backend.Frame(world, 0.5f);
  EXPECT_EQ(world.time().frameCount, 2);
  EXPECT_EQ(FrameCounter::dts.back(), 0.5f);

  host::DrawList list;
  list.clearColor = host::Color(0, 1, 0);
  host::DrawCommand rect;
  // Covers the left half of the 64 x 32 picture, leaving the right half to the green clear colour.
  rect.quad = {Vec2(0, 0), Vec2(32, 0), Vec2(32, 32), Vec2(0, 32)};
  rect.color = host::Color(1, 0, 0);
  list.commands.push_back(rect);
  backend.Draw(list);
  SDL_Surface* pixels = backend.Pixels();
  ASSERT_EQ(pixels->w, 64);
  // The pitch is in bytes and a pixel takes 4, hence the division. This is row 16, halfway down;
  // column 10 lies in the rectangle and column 50 outside it. The mask below drops alpha.
  const auto* row = static_cast<const std::uint32_t*>(pixels->pixels) + 16 * pixels->pitch / 4;
  EXPECT_EQ(row[10] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(row[50] & 0xFFFFFF, 0x00FF00u);
  EXPECT_TRUE(backend.WriteScreenshot((dir / "frame.png").string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "frame.png"));
}

}  // namespace
