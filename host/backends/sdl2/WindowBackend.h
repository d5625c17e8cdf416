#pragma once
// The window backend: a resizable, HiDPI-aware SDL window drawn by the DrawListRenderer
// through an accelerated renderer with vsync (or the software renderer when there is none).
//
// The UI works in drawable pixels: the window's size is reported to it as the drawable size
// (larger than the window's size in points on a HiDPI display) and pointer positions are
// scaled to match. Letterboxing is the UI canvas's own scaling.
//
// The window answers its own shortcuts (host/backends/sdl2/WindowShortcuts.h): Ctrl+Q and
// Alt+F4 ask it to close as the window manager's close does, F11 and Alt+Enter toggle full
// screen (the desktop's resolution, no mode change). Those key presses do not reach the game.
#include <SDL.h>

#include <memory>
#include <string>

#include "host/backends/sdl2/DrawListRenderer.h"
#include "host/backends/sdl2/PointerTranslator.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/scene/World.h"

namespace host {
class SessionRecorder;
}

namespace host::sdl2 {

class WindowBackend {
 public:
  // Needs SDL's video subsystem started. `pictures` is not owned and must outlive the backend.
  WindowBackend(int widthPt, int heightPt, const std::string& title, SdlSpriteLoader& pictures);
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  static constexpr int ICON_SIZE = 128;  // pixels per side of the window icon's raster

  bool ok() const { return renderer_ != nullptr; }
  bool vsync() const { return vsync_; }
  // The display's refresh rate in Hz, or 0 when it does not tell.
  int refreshRate() const { return refreshRate_; }
  bool fullscreen() const;
  void ToggleFullscreen();
  // Gives the window the picture at `contentPath` as its icon (an SVG is rasterised at
  // ICON_SIZE). False, with the loader's error logged, when the picture cannot be read.
  bool SetIcon(const std::string& contentPath);
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }

  // Tells the world's UI the drawable size; call once the world exists.
  void Attach(World& world);
  // Handles every pending event: the window's shortcuts, pointer input to the UI, resizes,
  // and every other event to the input module (HandleInputEvent).
  // False once the window has been asked to close (the window manager, Ctrl+Q, Alt+F4).
  bool PumpEvents(World& world);
  // Draws the UI's draw list into the back buffer (not yet shown).
  void Draw(World& world);
  // The back buffer as a new surface (the caller frees it); call between Draw and Present.
  SDL_Surface* ReadPixels() const { return renderer_->ReadPixels(); }
  void Present();
  // Hands the recorder what only the window takes in: text typed, focus, the drawable's new
  // size, the request to close. Not owned; null stops it.
  void SetRecorder(SessionRecorder* recorder) { recorder_ = recorder; }

 private:
  void UpdateSizes(World& world);

  SDL_Window* window_ = nullptr;  // owned
  SDL_Renderer* sdl_ = nullptr;   // owned
  SdlSpriteLoader& pictures_;     // not owned
  std::unique_ptr<DrawListRenderer> renderer_;
  PointerTranslator pointer_;
  int drawableW_ = 0, drawableH_ = 0;
  int refreshRate_ = 0;
  bool vsync_ = false;
  SessionRecorder* recorder_ = nullptr;  // not owned
};

}  // namespace host::sdl2
