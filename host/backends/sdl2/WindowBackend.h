#pragma once
// The window backend: a resizable, HiDPI-aware SDL window drawn by the DrawListRenderer
// through an accelerated renderer with vsync (or the software renderer when there is none).
//
// The UI works in drawable pixels: the window's size is reported to it as the drawable size
// (larger than the window's size in points on a HiDPI display) and pointer positions are
// scaled to match. Letterboxing is the UI canvas's own scaling.
#include <SDL.h>

#include <memory>
#include <string>

#include "host/backends/sdl2/DrawListRenderer.h"
#include "host/backends/sdl2/PointerTranslator.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/scene/World.h"

namespace host::sdl2 {

class WindowBackend {
 public:
  // Needs SDL's video subsystem started. `pictures` is not owned and must outlive the backend.
  WindowBackend(int widthPt, int heightPt, const std::string& title, SdlSpriteLoader& pictures);
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  bool vsync() const { return vsync_; }
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }

  // Tells the world's UI the drawable size; call once the world exists.
  void Attach(World& world);
  // Handles every pending event: pointer input to the UI, resizes, and every event to the
  // input module (HandleInputEvent).
  // False once the window has been asked to close.
  bool PumpEvents(World& world);
  // Draws the UI's draw list into the back buffer (not yet shown).
  void Draw(World& world);
  // The back buffer as a new surface (the caller frees it); call between Draw and Present.
  SDL_Surface* ReadPixels() const { return renderer_->ReadPixels(); }
  void Present();

 private:
  void UpdateSizes(World& world);

  SDL_Window* window_ = nullptr;  // owned
  SDL_Renderer* sdl_ = nullptr;   // owned
  std::unique_ptr<DrawListRenderer> renderer_;
  PointerTranslator pointer_;
  int drawableW_ = 0, drawableH_ = 0;
  bool vsync_ = false;
};

}  // namespace host::sdl2
