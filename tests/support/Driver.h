#pragma once
// Drives a headless world the way a player would: finds objects by name path, taps and drags
// them with the pointer, steps frames and reads back pixels or writes screenshots.
//
//   qvtest::Driver driver;                    // a headless world at 1280 x 720
//   driver.Load(demo::RegisterDemoScene());
//   driver.Drag("Canvas/Word", "Canvas/Slot");
//   EXPECT_EQ(driver.Find("Canvas/Slot/Caption")->..., ...);
//
// Header-only: a test folder that uses it links host_backends (QV_TEST_LINKS_<folder>).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/backends/headless/HeadlessBackend.h"
#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/UISystem.h"

namespace qvtest {

class Driver {
 public:
  struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return (r + g + b) / 3; }
  };

  // `pictures`, when given, is not owned and must outlive the driver: tests that make many
  // worlds share one loader so that each picture is read once (see SdlSpriteLoader::Load).
  explicit Driver(int width = 1280, int height = 720, host::sdl2::SdlSpriteLoader* pictures = nullptr)
      : ownPictures_(pictures == nullptr ? std::make_unique<host::sdl2::SdlSpriteLoader>() : nullptr),
        pictures_(pictures != nullptr ? *pictures : *ownPictures_),
        backend_(width, height, pictures_) {
    host::Log::SetConsoleEnabled(false);
    host::TextMeasurer::SetCurrent(&measurer_);
    host::SpriteLoader::SetCurrent(&pictures_);
    backend_.Attach(world_);
  }
  ~Driver() {
    host::TextMeasurer::SetCurrent(nullptr);
    host::SpriteLoader::SetCurrent(nullptr);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  host::World& world() { return world_; }
  // The headless backend, for tests that open real devices on it (see OpenInput, PumpInput).
  host::headless::HeadlessBackend& backend() { return backend_; }
  // Every line logged while the driver lives (unless a capture made later takes them).
  const host::Log::Capture& log() const { return log_; }

  // Loads a registered scene and lets it settle for a few frames.
  void Load(int buildIndex, int settleFrames = 3) {
    world_.scenes().LoadScene(buildIndex);
    Frames(settleFrames);
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Frame(host::headless::HeadlessBackend::FRAME_DT);
  }
  // One frame of `dt` seconds (a replayed recording's frame time).
  void Frame(float dt) {
    if (drawing_) {
      backend_.Frame(world_, dt);
    } else {
      world_.Step(dt);
      world_.System<host::UISystem>().BuildDrawList();
    }
  }
  // Off: frames are stepped and their draw lists built as before, but not drawn (pixels and
  // screenshots then show the last frame drawn). Drawing is most of a frame's cost; a test
  // that reads no pixels may switch it off to play long stretches quickly.
  void SetDrawing(bool on) { drawing_ = on; }

  host::GameObject* Find(const std::string& path) const {
    host::GameObject* go = host::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << "no active object at " << path;
    return go;
  }
  // Centre of an object's rectangle in screen pixels (y down).
  host::Vec2 CentreOf(const std::string& path) const {
    host::GameObject* go = Find(path);
    if (go == nullptr) return {};
    return host::Canvas::WorldToScreenPoint(go->transform()->WorldRect().center());
  }

  void Pointer(host::PointerInput::Type type, host::Vec2 at) {
    host::PointerInput input;
    input.type = type;
    input.position = at;
    world_.System<host::UISystem>().QueuePointer(input);
    Frames(1);
  }
  void Tap(host::Vec2 at) {
    Pointer(host::PointerInput::Type::Move, at);
    Pointer(host::PointerInput::Type::Down, at);
    Pointer(host::PointerInput::Type::Up, at);
  }
  void Tap(const std::string& path) { Tap(CentreOf(path)); }
  // Presses at `from`, moves to `to` in `steps` frames, releases, then lets tweens settle.
  void Drag(host::Vec2 from, host::Vec2 to, int steps = 10, int settleFrames = 30) {
    Pointer(host::PointerInput::Type::Move, from);
    Pointer(host::PointerInput::Type::Down, from);
    for (int i = 1; i <= steps; ++i) {
      Pointer(host::PointerInput::Type::Move, host::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    }
    Pointer(host::PointerInput::Type::Up, to);
    Frames(settleFrames);
  }
  void Drag(const std::string& fromPath, const std::string& toPath) { Drag(CentreOf(fromPath), CentreOf(toPath)); }

  // The last drawn frame's colour at a screen pixel.
  Rgb PixelAt(host::Vec2 p) {
    SDL_Surface* s = backend_.Pixels();
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    std::uint8_t r, g, b;
    SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[x], s->format, &r, &g, &b);
    return {r, g, b};
  }
  bool Screenshot(const std::string& file) { return backend_.WriteScreenshot(file); }

 private:
  host::Log::Capture log_;
  host::World world_;
  std::unique_ptr<host::sdl2::SdlSpriteLoader> ownPictures_;
  host::sdl2::SdlSpriteLoader& pictures_;
  host::TtfTextMeasurer measurer_;
  host::headless::HeadlessBackend backend_;
  bool drawing_ = true;
};

}  // namespace qvtest
