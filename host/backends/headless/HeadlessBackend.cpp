/*
 * Steps a world and draws its UI into a surface in memory. MakeTarget builds the surface, the
 * software renderer over it and the DrawListRenderer, and FreeTarget takes them down in reverse;
 * constructor, Resize and destructor all work through this pair. A successful Resize calls Attach
 * itself.
 */
#include "host/backends/headless/HeadlessBackend.h"

#include "host/platform/Screen.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/ui/UISystem.h"

namespace host::headless {

HeadlessBackend::HeadlessBackend(int widthPx, int heightPx, sdl2::SdlSpriteLoader& pictures)
    : width_(std::max(widthPx, 1)), height_(std::max(heightPx, 1)), pictures_(pictures) {
  if (!MakeTarget()) return;
  // Start from the clear colour rather than uninitialised memory.
  DrawList empty;
  empty.width = width_;
  empty.height = height_;
  renderer_->Draw(empty);
}

bool HeadlessBackend::MakeTarget() {
  target_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target_ != nullptr) sdl_ = SDL_CreateSoftwareRenderer(target_);
  // Covers both failures, since sdl_ is null on entry and stays so without a surface.
  if (sdl_ == nullptr) {
    Log::Error(std::string("Offscreen renderer unavailable: ") + SDL_GetError());
    return false;
  }
  renderer_ = std::make_unique<sdl2::DrawListRenderer>(sdl_, pictures_);
  return true;
}

void HeadlessBackend::FreeTarget() {
  renderer_.reset();  // frees its textures through sdl_
  if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
  if (target_ != nullptr) SDL_FreeSurface(target_);
  sdl_ = nullptr;
  target_ = nullptr;
}

HeadlessBackend::~HeadlessBackend() { FreeTarget(); }

bool HeadlessBackend::Resize(World& world, int widthPx, int heightPx) {
  const int oldWidth = width_, oldHeight = height_;
  FreeTarget();
  width_ = std::max(widthPx, 1);
  height_ = std::max(heightPx, 1);
  if (!MakeTarget()) {
    // A failed MakeTarget can leave a surface behind, which has to go before the next attempt
    // overwrites the pointer.
    FreeTarget();
    width_ = oldWidth;
    height_ = oldHeight;
    MakeTarget();
    return false;
  }
  Attach(world);
  return true;
}

void HeadlessBackend::Attach(World& world) {
  world.System<UISystem>().SetScreenSize(width_, height_);
  Screen::Current().SetSize(width_, height_);
}

void HeadlessBackend::Frame(World& world, float dt) {
  world.Step(dt);
  // The world is stepped even without a renderer; just the drawing is left out.
  if (ok()) Draw(world.System<UISystem>().BuildDrawList());
}

void HeadlessBackend::Draw(const DrawList& list) {
  if (!ok()) return;
  renderer_->Draw(list);
  SDL_RenderFlush(sdl_);
}

SDL_Surface* HeadlessBackend::Pixels() {
  // SDL may batch draw commands, so they are flushed before anyone reads the surface.
  if (sdl_ != nullptr) SDL_RenderFlush(sdl_);
  return target_;
}

bool HeadlessBackend::WriteScreenshot(const std::string& file) { return sdl2::WritePng(Pixels(), file); }

}  // namespace host::headless
