#pragma once
// What the UI hands to a renderer each frame: canvases flattened into commands in drawing
// order (back to front). Positions are in screen pixels, y down, origin at the top-left of
// the window's drawable area, already letterboxed and scaled. The UI produces it; the
// renderers in host/backends consume it and know nothing of game objects.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/Math.h"
#include "host/ui/Sprite.h"

namespace host {

struct ScreenClip {
  bool enabled = false;
  float x = 0, y = 0, width = 0, height = 0;  // screen pixels, y down
};

struct DrawCommand {
  enum class Kind {
    Sprite,  // a picture (or a plain rectangle when sprite is null)
    Text,    // one run of text of one font, size and style
  };
  enum class ImageType { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Kind kind = Kind::Sprite;
  // The quad in screen pixels, y down: top-left, top-right, bottom-right, bottom-left.
  std::array<Vec2, 4> quad{};
  Color color;  // tint, with every enclosing group's alpha already multiplied in
  ScreenClip clip;

  // Kind::Sprite
  SpritePtr sprite;         // null: solid colour
  ImageType imageType = ImageType::Simple;
  float pixelsPerUnit = 1;  // screen pixels per sprite source pixel (for sliced borders)
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;       // Horizontal: 0 left, 1 right. Radial360: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool grayscale = false;   // the "black-and-white" material

  // Kind::Text. The quad encloses the rendered run (its ascent to descent, its advance).
  std::string text;         // UTF-8, already free of markup; the dynamic-text marker replaced by a space
  std::string fontPath;     // a font file
  float pixelSize = 0;      // font size in screen pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

struct DrawList {
  int width = 0, height = 0;         // drawable size in pixels
  Color clearColor{0, 0, 0, 1};      // outside the letterbox, and behind everything
  std::vector<DrawCommand> commands;
};

}  // namespace host
