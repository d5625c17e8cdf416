/*
 * Runs the game in one of two ways: offscreen for headless runs and replays, or in a window with
 * real input, sound and timing. Both paths set up the picture loader and text measurer, then the
 * backend, then the World, attach any recorder and call boot before the first frame. That order
 * matters, because scope ends undo it in reverse and the world goes while the backend and services
 * it uses still exist. The exit status starts at 0 and is raised by a failed start, a failed
 * screenshot or a replay mismatch.
 */
#include "host/backends/RunGame.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "host/backends/FramePacer.h"
#include "host/backends/SessionRecorder.h"
#include "host/backends/SessionReplayer.h"
#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/sdl2/SdlAudio.h"
#include "host/backends/sdl2/SdlInput.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/backends/sdl2/VideoDriver.h"
#include "host/backends/sdl2/WindowBackend.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/core/Log.h"
#include "host/input/InputSystem.h"
#include "host/platform/PreferenceStore.h"
#include "host/scene/World.h"

namespace host {
namespace {

// The largest side --window accepts, inclusive. It equals RecordingLimits::MAX_SIDE, the bound a
// recording's resize lines are read with.
constexpr int MAX_SIDE = 16384;

// "1280x720" -> 1280, 720; false for anything else.
bool ParseSize(const std::string& text, int& w, int& h) {
  // Splits at the first x and requires both numbers to use up their whole part. "1280x720" splits
  // at index 4 into 1280 and 720, while "1280x720x2" fails because the second number stops before
  // the end. A failed parse may still have written w or h, so callers must not use them after
  // false.
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto a = std::from_chars(begin, begin + x, w);
  auto b = std::from_chars(begin + x + 1, end, h);
  return a.ec == std::errc() && a.ptr == begin + x && b.ec == std::errc() && b.ptr == end && w > 0 &&
         h > 0 && w <= MAX_SIDE && h <= MAX_SIDE;
}

bool HasPngExtension(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  // The cast to unsigned char is required: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes. "shot.PNG" passes, but a file named just ".png" has no
  // extension by the path rules and is refused.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

// The real picture loader and text measurer, current for the run.
struct Services {
  sdl2::SdlSpriteLoader pictures;
  TtfTextMeasurer measurer;
  explicit Services(const std::string& contentDir) : pictures(contentDir) {
    SpriteLoader::SetCurrent(&pictures);
    TextMeasurer::SetCurrent(&measurer);
  }
  // Clears the global pointers before the members they point to are destroyed, so Current() is not
  // left dangling after the run.
  ~Services() {
    TextMeasurer::SetCurrent(nullptr);
    SpriteLoader::SetCurrent(nullptr);
  }
  // A copy's destructor would clear the current loader and measurer while the first object was
  // still in use.
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
};

// Leaves the surface with the caller, who frees it where needed, and reports failure by the return
// value so the run can turn it into its exit status.
bool Screenshot(SDL_Surface* pixels, const std::string& file) {
  const bool written = sdl2::WritePng(pixels, file);
  if (written) Log::Information("Screenshot written: " + file);
  return written;
}

int RunHeadless(const RunOptions& options, const std::function<void()>& boot) {
  // No audio device either: whatever opens audio later gets SDL's silent driver unless the
  // environment asks for another.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
  Services services(options.contentDir);
  headless::HeadlessBackend backend(options.width, options.height, services.pictures);
  if (!backend.ok()) return 1;
  int status = 0;
  {
    World world;
    backend.Attach(world);
    // Attached before boot so that the scenes boot loads reach the recorder's scene listener.
    if (options.recorder != nullptr) options.recorder->Attach(world, backend.width(), backend.height());
    boot();
    if (options.replayer != nullptr) {
      SessionReplayer::Hooks hooks;
      hooks.step = [&](float dt) { backend.Frame(world, dt); };
      hooks.resize = [&](int w, int h) { backend.Resize(world, w, h); };
      switch (options.replayer->Play(world, hooks)) {
        case SessionReplayer::Outcome::Finished: break;
        case SessionReplayer::Outcome::Quit: PreferenceStore::Current().Save(); break;
        // A mismatch does not return early: the recorder is still finished and the screenshot
        // still attempted, which shows the state where the replay stopped.
        case SessionReplayer::Outcome::Mismatch:
          Log::Error(options.replayer->error());
          status = REPLAY_MISMATCH;
          break;
      }
    } else {
      // Without a positive frame count one frame runs, and a quit requested during boot means none
      // does.
      const int frames = options.frames > 0 ? options.frames : 1;
      for (int i = 0; i < frames && !world.quitRequested(); ++i) backend.Frame(world);
    }
    if (options.recorder != nullptr) options.recorder->Finish();
    // The status test comes last, so the screenshot is tried even after a mismatch, but its
    // failure does not replace REPLAY_MISMATCH with 1.
    if (!options.screenshot.empty() && !Screenshot(backend.Pixels(), options.screenshot) && status == 0) status = 1;
  }
  return status;
}

int RunWindow(const RunOptions& options, const std::function<void()>& boot) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start video (") + SDL_GetError() + "). " + sdl2::NO_DISPLAY_MESSAGE);
    return 1;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // SDL may have settled on a driver that shows nothing. The hint tells whether that driver was
  // asked for, in which case the run goes on.
  if (sdl2::IsUnseenFallbackDriver(driver != nullptr ? driver : "", asked != nullptr ? asked : "")) {
    Log::Error(sdl2::NO_DISPLAY_MESSAGE);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 1;
  }
  int status = 0;
  {
    // This inner block makes the world, window and services go before SDL_QuitSubSystem below
    // shuts down the video they rely on.
    Services services(options.contentDir);
    sdl2::WindowBackend backend(options.width, options.height, options.title, services.pictures);
    if (!backend.ok()) {
      status = 1;
    } else {
      if (!options.icon.empty()) backend.SetIcon(options.icon);
      World world;
      backend.Attach(world);
      if (options.recorder != nullptr) {
        options.recorder->Attach(world, backend.drawableWidth(), backend.drawableHeight());
        backend.SetRecorder(options.recorder);
      }
      // Devices and sound live while the world does: shut down before it goes.
      struct Devices {
        Devices(World& w, const std::string& content) {
          sdl2::InitInput(w.System<InputSystem>());
          sdl2::InitAudio(content);
        }
        // Undoes the constructor in reverse: audio was opened last and closes first.
        ~Devices() {
          sdl2::ShutdownAudio();
          sdl2::ShutdownInput();
        }
      } devices(world, options.contentDir);
      boot();
      const Uint64 frequency = SDL_GetPerformanceFrequency();
      auto seconds = [frequency](Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(frequency); };
      // Taken after boot, so the time spent loading the first scene does not count towards the
      // first frame's dt.
      Uint64 last = SDL_GetPerformanceCounter();
      FramePacer pacer;
      bool closed = false;
      for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (!backend.PumpEvents(world)) {
          closed = true;
          // Quitting keeps the progress: saved while every object of the game still exists.
          PreferenceStore::Current().Save();
          break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall of 0.25 s gives a dt of 0.1. Because last is then set to now, the 0.15 s cut off
        // is dropped and not caught up in later frames.
        const float dt = std::clamp(static_cast<float>(now - last) / static_cast<float>(frequency), 0.0f,
                                    MAX_FRAME_DT);
        last = now;
        world.Step(dt);
        if (world.quitRequested()) {
          closed = true;
          PreferenceStore::Current().Save();
          break;
        }
        backend.Draw(world);
        const bool lastFrame = options.frames > 0 && frame + 1 == options.frames;
        // Read between Draw and Present, since the drawn frame can no longer be relied on after
        // presenting.
        if (lastFrame && !options.screenshot.empty()) {
          SDL_Surface* pixels = backend.ReadPixels();
          if (!Screenshot(pixels, options.screenshot)) status = 1;
          SDL_FreeSurface(pixels);
        }
        backend.Present();
        // With or without vsync: a present that returned sooner than the display shows frames
        // is made up for by sleeping, instead of spinning.
        pacer.SetRefreshRate(backend.refreshRate());
        // Counts the whole frame from before PumpEvents to after Present. At 60 Hz the period is
        // about 16.7 ms: a 4 ms frame sleeps about 12.7 ms, and a 16 ms frame has 0.7 ms left,
        // below MIN_SLEEP, and does not sleep. The sleep becomes part of the next frame's dt.
        const double rest = pacer.SleepAfter(seconds(SDL_GetPerformanceCounter() - frameStart));
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
      }
      // Covers runs ended by closing or by a quit request; a run that used up its --frames has
      // already written its screenshot in the loop.
      if (closed && !options.screenshot.empty()) {
        // The shown frame is gone once presented: draw the last state again to capture it.
        backend.Draw(world);
        SDL_Surface* pixels = backend.ReadPixels();
        if (!Screenshot(pixels, options.screenshot)) status = 1;
        SDL_FreeSurface(pixels);
      }
      if (options.recorder != nullptr) {
        // The backend lets go of the recorder before it finishes, and Finish runs while the world
        // still exists so it can remove its taps.
        backend.SetRecorder(nullptr);
        options.recorder->Finish();
      }
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return status;
}

}  // namespace

void AddRunOptions(CLI::App& app, RunOptions& options) {
  app.add_flag("--headless", options.headless, "Run without a window or audio device, drawing offscreen");
  app.add_option("--frames", options.frames, "Run this many frames, then exit (default: until the window closes)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            int n = 0;
            // An empty string from a validator means accepted. Checking the end pointer refuses
            // "12a", where parsing stops at the a, and a number too large for int gets its own
            // message.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec == std::errc::result_out_of_range) return "too many frames";
            if (ec != std::errc() || end != text.data() + text.size()) return "expected a whole number of frames";
            return n < 1 ? "must be at least 1" : "";
          },
          ""))
      ->type_name("N");
  app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file")
      ->check(CLI::Validator(
          [](std::string& file) -> std::string {
            return HasPngExtension(file) ? "" : "the screenshot is written as PNG: give a file name ending in .png";
          },
          ""))
      ->type_name("FILE.png");
  app.add_option_function<std::string>(
         "--window",
         [&options](const std::string& text) {
           int w = 0, h = 0;
           // Parsed into locals first, so a bad size leaves the options as they were.
           if (!ParseSize(text, w, h)) throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, as 1280x720");
           options.width = w;
           options.height = h;
         },
         "Window size (offscreen size when headless), as 1280x720")
      ->type_name("WxH");
}

int RunGame(const RunOptions& options, const std::function<void()>& boot) {
  // A replayer forces the headless path even when --headless was not given.
  return options.headless || options.replayer != nullptr ? RunHeadless(options, boot) : RunWindow(options, boot);
}

}  // namespace host
