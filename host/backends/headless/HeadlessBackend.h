#pragma once
// The headless backend: no window, no video subsystem, no audio device. Frames are drawn by
// the same DrawListRenderer as the window's, into a software renderer over an offscreen
// surface, so a screenshot shows what the window would. Time is deterministic: the caller
// chooses dt (FRAME_DT by default) and nothing reads the clock.
#include <SDL.h>

#include <memory>
#include <string>

#include "host/backends/sdl2/DrawListRenderer.h"
#include "host/backends/sdl2/SdlSpriteLoader.h"
#include "host/scene/World.h"

namespace host::headless {

class HeadlessBackend {
 public:
  static constexpr float FRAME_DT = 1.0f / 60.0f;

  // `pictures` is not owned and must outlive the backend.
  HeadlessBackend(int widthPx, int heightPx, sdl2::SdlSpriteLoader& pictures);
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Tells the world's UI the offscreen size; call once the world exists.
  void Attach(World& world);
  // A new offscreen size (a replayed window resize), told to the world's UI as Attach does.
  // False, with the error logged, when the new surface cannot be made (the old one stays).
  bool Resize(World& world, int widthPx, int heightPx);
  // One frame: world.Step(dt), then the UI's draw list drawn offscreen.
  void Frame(World& world, float dt = FRAME_DT);
  // Draws a list directly (what Frame does after stepping).
  void Draw(const DrawList& list);

  // The last drawn frame. The surface stays owned by the backend.
  SDL_Surface* Pixels();
  // Writes the last drawn frame as PNG; false (and an error logged) on failure.
  bool WriteScreenshot(const std::string& file);

  sdl2::DrawListRenderer& renderer() { return *renderer_; }

 private:
  bool MakeTarget();
  void FreeTarget();

  int width_, height_;
  sdl2::SdlSpriteLoader& pictures_;  // not owned
  SDL_Surface* target_ = nullptr;  // owned
  SDL_Renderer* sdl_ = nullptr;    // owned, draws into target_
  std::unique_ptr<sdl2::DrawListRenderer> renderer_;
};

}  // namespace host::headless
