#include "host/backends/sdl2/WindowBackend.h"

#include "host/backends/UiBridge.h"
#include "host/core/Log.h"

#if __has_include("host/backends/sdl2/SdlInput.h")
#include "host/backends/sdl2/SdlInput.h"
#define QV_HAS_SDL_INPUT 1
#else
#define QV_HAS_SDL_INPUT 0
#endif

namespace host::sdl2 {

WindowBackend::WindowBackend(int widthPt, int heightPt, const std::string& title, SdlSpriteLoader& pictures) {
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPt, heightPt,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (sdl_ == nullptr) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (sdl_ == nullptr) {
    Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Information(std::string("Renderer: ") + info.name + (vsync_ ? " with vsync" : ""));
  }
  renderer_ = std::make_unique<DrawListRenderer>(sdl_, pictures);
}

WindowBackend::~WindowBackend() {
  renderer_.reset();
  if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void WindowBackend::Attach(World& world) { UpdateSizes(world); }

void WindowBackend::UpdateSizes(World& world) {
  if (!ok()) return;
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(sdl_, &drawableW_, &drawableH_);
  pointer_.SetSizes(windowW, windowH, drawableW_, drawableH_);
  backends::SetScreenSize(world, drawableW_, drawableH_);
}

bool WindowBackend::PumpEvents(World& world) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      UpdateSizes(world);
    }
    if (auto pointer = pointer_.Translate(e)) backends::QueuePointer(world, *pointer);
#if QV_HAS_SDL_INPUT
    HandleInputEvent(e);
#else
    // FIXME: keyboard and gamepad events go to the input module's
    // host::sdl2::HandleInputEvent(const SDL_Event&) once host/backends/sdl2/SdlInput.h exists.
#endif
  }
  return open;
}

void WindowBackend::Draw(World& world) {
  if (ok()) renderer_->Draw(backends::BuildDrawList(world));
}

void WindowBackend::Present() {
  if (ok()) SDL_RenderPresent(sdl_);
}

}  // namespace host::sdl2
