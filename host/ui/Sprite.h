#pragma once
// A picture the UI can draw: where it comes from and its native size. Pixels are loaded and
// cached by the backend that draws; layout needs only the size.
//
// Sprites are made by the installed SpriteLoader (the backends install the real one, which
// reads PNG and SVG through SDL_image). A sprite whose file is missing or unreadable is still
// a sprite: `missing()` is true and the renderer draws a visible "broken picture" in its place.
#include <memory>
#include <string>

#include "host/core/Math.h"

namespace host {

class Sprite {
 public:
  Sprite(std::string path, Vec2 nativeSize, bool missing = false)
      : path_(std::move(path)), nativeSize_(nativeSize), missing_(missing) {}

  const std::string& path() const { return path_; }  // content path, as given by content
  Vec2 nativeSize() const { return nativeSize_; }     // in canvas units (1 unit = 1 source pixel)
  bool missing() const { return missing_; }
  bool isVector() const { return path_.size() > 4 && path_.compare(path_.size() - 4, 4, ".svg") == 0; }
  // Borders for sliced drawing, in source pixels: left, bottom, right, top.
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  Border border() const { return border_; }
  void SetBorder(Border b) { border_ = b; }

 private:
  std::string path_;
  Vec2 nativeSize_;
  bool missing_;
  Border border_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteLoader {
 public:
  virtual ~SpriteLoader() = default;
  // Never null: a missing file gives a sprite with missing() true and an error logged once.
  virtual SpritePtr Load(const std::string& contentPath) = 0;

  static SpriteLoader& Current();
  static void SetCurrent(SpriteLoader* loader);  // not owned; null restores the stand-in
  // Shorthand for Current().Load(path).
  static SpritePtr Get(const std::string& contentPath) { return Current().Load(contentPath); }
};

}  // namespace host
