// From launch to the interactive title screen, headless and without drawing, read against the
// least any SDL program pays in the same run:
//
//   BM_BareSdlFrame          SDL's video initialised (the offscreen driver, as --headless uses
//                            it), a 1280 x 720 software renderer, one cleared frame, all torn
//                            down again: the baseline.
//   BM_ColdStartToMenu/<splash>  what the app does before the player can press a package
//                            button: the platform services over a fresh data folder, a fresh
//                            picture loader and text measurer, the headless backend and world,
//                            the screens registered and "SplashScene" loaded, then frames stepped
//                            at a fixed 1/60 s (nothing drawn) until the main menu is up, started
//                            and out of the fade. The splash either plays out (about 150 frames
//                            of logic) or is pressed as soon as its logos show. Every iteration
//                            starts from nothing but what stays in the process (SDL_ttf's open
//                            fonts, the system's font configuration), so "cold" is the cold of a
//                            second launch with the files in the page cache.
//                            Counter "frames": frames stepped to the menu. Goal: within 150 ms.
//
//   bench_boot --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/navigation/MainMenu.h"
#include "game/navigation/ScreenFader.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SplashSceneBuilder.h"
#include "host/anim/UiAnimatedProperties.h"
#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/PlatformOptions.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/UISystem.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;
constexpr int MAX_FRAMES = 600;
constexpr float DT = host::headless::HeadlessBackend::FRAME_DT;

void BM_BareSdlFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  for (auto _ : state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 245, 237, 219, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    benchmark::DoNotOptimize(surface->pixels);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

bool MenuInteractive() {
  const game::MainMenu* menu = game::MainMenu::Instance();
  if (menu == nullptr || !menu->IsStarted() || game::ScreenFader::isAnimating()) return false;
  const game::ScreenFader* fader = game::ScreenFader::Instance();
  const host::Image* black = fader != nullptr ? fader->blackImage.Get() : nullptr;
  return black == nullptr || !black->gameObject()->activeInHierarchy();
}

bool LogosShown() {
  const host::GameObject* logo = host::GameObject::Find("Splash/Logos/StudioLogo");
  return logo != nullptr && logo->activeInHierarchy();
}

void Tap(host::World& world, host::Vec2 at) {
  for (auto type : {host::PointerInput::Type::Move, host::PointerInput::Type::Down, host::PointerInput::Type::Up}) {
    host::PointerInput input;
    input.type = type;
    input.position = at;
    world.System<host::UISystem>().QueuePointer(input);
    world.Step(DT);
  }
}

// One launch to the menu; the frames it took, or -1.
int LaunchToMenu(bool press) {
  host::Log::SetConsoleEnabled(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-boot-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return -1;
  int frames = -1;
  {
    host::PlatformOptions options;
    options.dataDir = pattern;
    options.locale = "en";
    options.offline = true;
    host::Platform platform(options);
    host::sdl2::SdlSpriteLoader pictures(QV_CONTENT_DIR);
    host::TtfTextMeasurer measurer;
    host::SpriteLoader::SetCurrent(&pictures);
    host::TextMeasurer::SetCurrent(&measurer);
    {
      host::headless::HeadlessBackend backend(WIDTH, HEIGHT, pictures);
      host::World world;
      backend.Attach(world);
      host::RegisterUiAnimatedProperties();
      game::GameServices::RegisterScreens(world.scenes());
      world.scenes().LoadScene(game::SplashSceneBuilder::SCENE_NAME);
      bool pressed = false;
      for (int frame = 1; frame <= MAX_FRAMES; ++frame) {
        world.Step(DT);
        if (MenuInteractive()) {
          frames = frame;
          break;
        }
        if (press && !pressed && LogosShown()) {
          Tap(world, {WIDTH / 2.0f, HEIGHT / 2.0f});
          frame += 3;
          pressed = true;
        }
      }
    }
    host::TextMeasurer::SetCurrent(nullptr);
    host::SpriteLoader::SetCurrent(nullptr);
  }
  host::ResetProcessState();
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  return frames;
}

void BM_ColdStartToMenu(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  const bool press = state.range(0) != 0;
  int frames = 0;
  for (auto _ : state) {
    frames = LaunchToMenu(press);
    if (frames < 0) {
      state.SkipWithError("the main menu was never reached");
      break;
    }
  }
  state.counters["frames"] = frames;
  state.SetLabel(press ? "splash pressed" : "splash played out");
}
BENCHMARK(BM_ColdStartToMenu)->ArgName("pressed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
