/*
 * Opens a window with a renderer on it, sorts SDL's event queue into shortcuts, pointer and input
 * events, and puts the UI's draw list on screen. The constructor may stop early and leave
 * renderer_ null; ok() reports that, and sizing, drawing and presenting then do nothing.
 * UpdateSizes keeps the pointer scaling, the UI and Screen on one drawable size, first through
 * Attach and later from window events in PumpEvents. Draw fills the back buffer that Present
 * shows, so it comes first in a frame.
 */
#include "host/backends/sdl2/WindowBackend.h"

#include "host/platform/Screen.h"

#include "host/backends/SessionRecorder.h"
#include "host/backends/sdl2/SdlInput.h"
#include "host/backends/sdl2/WindowShortcuts.h"
#include "host/core/Log.h"
#include "host/ui/UISystem.h"

namespace host::sdl2 {

WindowBackend::WindowBackend(int widthPt, int heightPt, const std::string& title, SdlSpriteLoader& pictures)
    : pictures_(pictures) {
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPt, heightPt,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return;
  }
  // SDL reads this hint when a texture is created, so it is set before there is a renderer to make
  // one.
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
  // The DrawListRenderer was built on sdl_, so it goes first, while that renderer still exists;
  // the SDL renderer in turn goes before its window.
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
  world.System<UISystem>().SetScreenSize(drawableW_, drawableH_);
  Screen::Current().SetSize(drawableW_, drawableH_);
  SDL_DisplayMode mode{};
  refreshRate_ = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this one test also
// recognises the mode ToggleFullscreen sets.
bool WindowBackend::fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowBackend::ToggleFullscreen() {
  if (window_ == nullptr) return;
  const bool leave = fullscreen();
  if (SDL_SetWindowFullscreen(window_, leave ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string(leave ? "Cannot leave full screen: " : "Cannot go full screen: ") + SDL_GetError());
  }
}

bool WindowBackend::SetIcon(const std::string& contentPath) {
  if (window_ == nullptr) return false;
  const SpritePtr sprite = pictures_.Load(contentPath);
  if (sprite->missing()) return false;
  SDL_Surface* pixels = pictures_.Rasterise(*sprite, ICON_SIZE, ICON_SIZE);
  if (pixels == nullptr) return false;
  SDL_SetWindowIcon(window_, pixels);
  // SDL_SetWindowIcon keeps its own copy of the pixels, so the surface Rasterise handed over can
  // be freed here.
  SDL_FreeSurface(pixels);
  return true;
}

bool WindowBackend::PumpEvents(World& world) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_KEYDOWN) {
      const WindowShortcut shortcut = ShortcutOf(e.key);
      if (shortcut == WindowShortcut::Quit) open = false;
      if (shortcut == WindowShortcut::ToggleFullscreen) ToggleFullscreen();
      // A key press that acted as a shortcut ends here, before the UI and HandleInputEvent; the
      // loop still drains the events behind it, even after a quit.
      if (shortcut != WindowShortcut::None) continue;
    }
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      // A display change can leave the drawable as it was, so the old size is kept and the
      // recorder gets a resize only when a side differs.
      const int oldW = drawableW_, oldH = drawableH_;
      UpdateSizes(world);
      if (recorder_ != nullptr && (drawableW_ != oldW || drawableH_ != oldH)) {
        recorder_->Take(RecordedResize{drawableW_, drawableH_});
      }
    }
    if (recorder_ != nullptr) {
      if (e.type == SDL_TEXTINPUT) recorder_->Take(RecordedText{e.text.text});
      if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                        e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        recorder_->Take(RecordedFocus{e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED});
      }
    }
    // Mouse and touch go to both: the UI's pointer and the input module's devices.
    if (auto pointer = pointer_.Translate(e)) world.System<UISystem>().QueuePointer(*pointer);
    HandleInputEvent(e);
  }
  // Taken once the queue is empty, so several quit requests in one call leave a single
  // RecordedQuit, behind the other events of that call.
  if (!open && recorder_ != nullptr) recorder_->Take(RecordedQuit{});
  return open;
}

void WindowBackend::Draw(World& world) {
  if (ok()) renderer_->Draw(world.System<UISystem>().BuildDrawList());
}

void WindowBackend::Present() {
  if (ok()) SDL_RenderPresent(sdl_);
}

}  // namespace host::sdl2
