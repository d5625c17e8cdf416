// The window run: its shortcuts, full screen, icon, frame pacing, quitting with a save, and
// the refusal to run unseen without a display. Windows are made by SDL's "dummy" video
// driver, asked for by name, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/backends/FramePacer.h"
#include "host/backends/RunGame.h"
#include "host/backends/sdl2/SdlInput.h"
#include "host/backends/sdl2/VideoDriver.h"
#include "host/backends/sdl2/WindowBackend.h"
#include "host/backends/sdl2/WindowShortcuts.h"
#include "host/core/Log.h"
#include "host/input/InputSystem.h"
#include "host/platform/PreferenceStore.h"
#include "host/scene/World.h"

namespace {

using host::sdl2::WindowShortcut;

// Builds a keyboard event as SDL would queue it, with no real key behind it. SDL_Event is a union,
// and the state follows the type, so an SDL_KEYUP event is also marked released. The scancode is
// looked up from the keycode, which keeps the two in agreement. With the defaults this is a fresh
// press without modifiers.
SDL_Event Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  return e;
}

TEST(WindowShortcuts, QuitAndFullScreenKeysAndWhatIsLeftToTheGame) {
  struct Case {
    const char* name;
    SDL_Event event;
    WindowShortcut shortcut;
  };
  // Modifiers are separate bits for left and right, so both sides appear. An extra Shift does not
  // stop Ctrl+Q, but Alt or Super does. AltGr can arrive as left Ctrl plus right Alt, and taking
  // that for Ctrl+Q would quit while someone types.
  const Case cases[] = {
      {"Ctrl+Q", Key(SDLK_q, KMOD_LCTRL), WindowShortcut::Quit},
      {"right Ctrl+Shift+Q", Key(SDLK_q, KMOD_RCTRL | KMOD_LSHIFT), WindowShortcut::Quit},
      {"Alt+F4", Key(SDLK_F4, KMOD_LALT), WindowShortcut::Quit},
      {"F11", Key(SDLK_F11), WindowShortcut::ToggleFullscreen},
      {"Alt+Enter", Key(SDLK_RETURN, KMOD_LALT), WindowShortcut::ToggleFullscreen},
      {"Alt+keypad Enter", Key(SDLK_KP_ENTER, KMOD_RALT), WindowShortcut::ToggleFullscreen},
      {"Escape is the game's", Key(SDLK_ESCAPE), WindowShortcut::None},
      {"Q", Key(SDLK_q), WindowShortcut::None},
      {"AltGr+Q types a character", Key(SDLK_q, KMOD_LCTRL | KMOD_RALT), WindowShortcut::None},
      {"Enter", Key(SDLK_RETURN), WindowShortcut::None},
      {"Ctrl+Enter", Key(SDLK_RETURN, KMOD_LCTRL), WindowShortcut::None},
      {"F4", Key(SDLK_F4), WindowShortcut::None},
      {"Ctrl+F11", Key(SDLK_F11, KMOD_LCTRL), WindowShortcut::None},
      {"Super+Q", Key(SDLK_q, KMOD_LCTRL | KMOD_LGUI), WindowShortcut::None},
      {"F11 held (auto-repeat)", Key(SDLK_F11, KMOD_NONE, 1), WindowShortcut::None},
      {"F11 released", Key(SDLK_F11, KMOD_NONE, 0, SDL_KEYUP), WindowShortcut::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::sdl2::ShortcutOf(c.event.key), c.shortcut) << c.name;
  }
}

TEST(VideoDriver, OnlyAnUnaskedDriverThatShowsNothingIsRefused) {
  struct Case {
    const char* current;
    const char* asked;
    bool refused;
  };
  // The second column is a comma-separated list of driver names. A name counts as asked for only
  // as a whole entry, whatever its case and the spaces around it: "x11, dummy" allows dummy, while
  // "offscreenx" does not allow offscreen.
  const Case cases[] = {
      {"offscreen", "", true},  // SDL's fallback without a display
      {"dummy", "", true},
      {"x11", "", false},
      {"wayland", "", false},
      {"KMSDRM", "", false},
      {"offscreen", "offscreen", false},  // asked for by name
      {"dummy", "DUMMY", false},
      {"dummy", "x11, dummy", false},
      {"offscreen", "x11,wayland", true},
      {"offscreen", "offscreenx", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::sdl2::IsUnseenFallbackDriver(c.current, c.asked), c.refused)
        << c.current << " asked '" << c.asked << "'";
  }
}

TEST(FramePacer, SleepsOnlyWhenPresentingReturnedSoonerThanTheDisplayShowsFrames) {
  const host::FramePacer at60(60);
  struct Case {
    double frame, sleep;
  };
  // At 60 Hz the period is about 16.67 ms, so a 4 ms frame sleeps about 12.67 ms. A frame of about
  // 16.17 ms gets 0, not the 0.5 ms left over: just short of the period counts as having waited.
  // Longer frames give 0, never a negative sleep.
  const Case cases[] = {
      {0.0005, 1.0 / 60 - 0.0005},  // present returned at once (vsync reported, not honoured)
      {0.004, 1.0 / 60 - 0.004},
      {1.0 / 60 - 0.0005, 0},       // present waited for the display: never delayed
      {1.0 / 60, 0},
      {0.05, 0},                    // a slow frame
  };
  for (const Case& c : cases) EXPECT_NEAR(at60.SleepAfter(c.frame), c.sleep, 1e-9) << c.frame;
  EXPECT_NEAR(host::FramePacer(144).SleepAfter(0.002), 1.0 / 144 - 0.002, 1e-9);
  // A rate of 0 must fall back on the default before the period is worked out, or it would divide
  // by zero.
  EXPECT_DOUBLE_EQ(host::FramePacer(0).period(), 1.0 / host::FramePacer::DEFAULT_REFRESH_HZ) << "display rate unknown";
}

// SDL's video subsystem on the dummy driver, for as long as the test lives.
class WindowTest : public ::testing::Test {
 protected:
  // The hints come before SDL_InitSubSystem because SDL picks its driver there, and the override
  // priority beats the environment variables.
  WindowTest() {
    host::Log::SetConsoleEnabled(false);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // The result is kept rather than asserted, since a fatal gtest assertion cannot be used in a
    // constructor. Each test asserts it first.
    video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // Drops what starting up has queued, so the first pump sees only events the test pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    host::PreferenceStore::SetCurrent(&store);
  }
  // The store is taken out of service before it is destroyed as a member. The subsystems are quit
  // only if their start succeeded, to keep SDL's reference count balanced.
  ~WindowTest() override {
    host::PreferenceStore::SetCurrent(nullptr);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // SDL copies the event into its queue and returns 1 only when it was added, 0 when a filter
  // dropped it. A failure here leaves Push alone; the calling test goes on.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  host::Log::Capture log;
  host::MemoryPreferenceStore store;
  bool video = false;
};

TEST_F(WindowTest, ShortcutsQuitAndToggleFullScreenWhileEscapeReachesTheGame) {
  ASSERT_TRUE(video) << SDL_GetError();
  host::sdl2::SdlSpriteLoader pictures;
  host::sdl2::WindowBackend backend(320, 200, "test", pictures);
  ASSERT_TRUE(backend.ok());
  host::World world;
  backend.Attach(world);
  host::InputSystem& input = world.System<host::InputSystem>();
  host::sdl2::InitInput(input);
  std::vector<std::string> keys;
  // Keeps presses and drops releases, whose value is not above 0. It is added before the first
  // shortcut is pushed, so a shortcut key leaking through would show up in the list.
  input.onEvent.Add([&](const host::InputEvent& e, host::InputDevice&) {
    if (e.value.x > 0) keys.push_back(e.control);
  });

  EXPECT_FALSE(backend.fullscreen());
  // PumpEvents returns true to keep running and false to quit. F11 switches full screen on and
  // Alt+Enter switches it off, which shows that both act on the same state.
  Push(Key(SDLK_F11));
  EXPECT_TRUE(backend.PumpEvents(world));
  EXPECT_TRUE(backend.fullscreen());
  Push(Key(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(backend.PumpEvents(world));
  EXPECT_FALSE(backend.fullscreen());

  Push(Key(SDLK_ESCAPE));
  EXPECT_TRUE(backend.PumpEvents(world)) << "Escape must not close the window";
  world.Step(1.0f / 60);
  EXPECT_EQ(keys, std::vector<std::string>{"escape"}) << "only Escape reaches the game, not the shortcuts' keys";

  // One event per pump, so each shortcut has to end the run by itself.
  for (const SDL_Event& quit : {Key(SDLK_q, KMOD_LCTRL), Key(SDLK_F4, KMOD_LALT)}) {
    Push(quit);
    EXPECT_FALSE(backend.PumpEvents(world));
  }
  SDL_Event close{};
  close.type = SDL_QUIT;
  Push(close);
  EXPECT_FALSE(backend.PumpEvents(world)) << "the window manager's close";
  host::sdl2::ShutdownInput();
}

TEST_F(WindowTest, TheShippedIconIsSetAndAMissingOneIsReported) {
  ASSERT_TRUE(video) << SDL_GetError();
  host::sdl2::SdlSpriteLoader pictures;  // the game's content folder
  host::sdl2::WindowBackend backend(320, 200, "test", pictures);
  ASSERT_TRUE(backend.ok());
  EXPECT_TRUE(backend.SetIcon("art/ui/window_icon.svg"));
  // Checked before the missing icon is tried, so the single error counted at the end can only come
  // from that attempt.
  EXPECT_EQ(log.Count(host::Log::Level::Error), 0);

  // The picture itself: square, drawn edge to edge, with a clear corner or two to read as a shape.
  const host::SpritePtr icon = pictures.Load("art/ui/window_icon.svg");
  SDL_Surface* pixels = pictures.Rasterise(*icon, host::sdl2::WindowBackend::ICON_SIZE,
                                           host::sdl2::WindowBackend::ICON_SIZE);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, host::sdl2::WindowBackend::ICON_SIZE);
  EXPECT_EQ(pixels->h, host::sdl2::WindowBackend::ICON_SIZE);
  // The pitch is in bytes, so dividing by 4 gives 32-bit pixels per row: with a pitch of 256,
  // pixel (3, 2) is at 2 * 256 / 4 + 3 = 131. The shift leaves the top byte, read here as alpha.
  const auto alphaAt = [&](int x, int y) {
    return static_cast<const std::uint32_t*>(pixels->pixels)[y * pixels->pitch / 4 + x] >> 24;
  };
  EXPECT_EQ(alphaAt(pixels->w / 2, pixels->h / 2), 0xFFu);
  EXPECT_EQ(alphaAt(0, 0), 0u);
  SDL_FreeSurface(pixels);

  EXPECT_FALSE(backend.SetIcon("art/ui/no_such_icon.svg"));
  EXPECT_EQ(log.Count(host::Log::Level::Error), 1);
}

TEST_F(WindowTest, ClosingTheWindowSavesThePreferencesBeforeTheWorldGoes) {
  ASSERT_TRUE(video) << SDL_GetError();
  host::RunOptions options;
  options.width = 320;
  options.height = 200;
  options.icon = "art/ui/window_icon.svg";
  // Starts at -1 so that a boot callback that never ran fails the check for 0.
  int savesAtBoot = -1;
  // RunGame returns only when the run is over, so the quit is queued from inside the boot
  // callback; nothing else in this test would end it.
  const int status = host::RunGame(options, [&] {
    savesAtBoot = store.saveCount();
    host::PreferenceStore::Current().SetInt("progress", 3);
    Push(Key(SDLK_q, KMOD_LCTRL));  // seen by the first frame's events
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(savesAtBoot, 0);
  // The test never asks for a save itself, so the one counted here was made by RunGame on its way
  // out, after the callback set the value.
  EXPECT_EQ(store.saveCount(), 1);
  EXPECT_EQ(store.GetInt("progress"), 3);
  EXPECT_EQ(log.Count(host::Log::Level::Error), 0);
}

}  // namespace
