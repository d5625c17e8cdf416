#pragma once
// Lays styled text out into lines: greedy word wrap by the real font widths, hard breaks at
// LF, a word longer than the line broken between characters, and CJK text breakable after
// every character. Positions are in text units (canvas units), x right, y down from the top
// of the first line.
//
// Line widths are always measured whole (a line of one style is one measurement), so a text
// laid out in exactly its preferred width never wraps.
#include <string>
#include <vector>

#include "host/text/RichText.h"
#include "host/text/TextMeasurer.h"

namespace host {

struct LaidOutRun {
  std::string text;   // markup-free, the marker already a space
  FontFace face;
  int size = 0;       // pixels per em, in text units
  bool bold = false, italic = false;  // the requested style (the face may already carry it)
  Color color;
  bool colorTagged = false;  // the colour is a tag's (TextStyle::colorTagged)
  float x = 0;        // left edge, from the line's start
  float width = 0;
  float baseline = 0; // from the line's top (a subscript sits lower)
  float ascent = 0, descent = 0;
};

struct LaidOutLine {
  std::vector<LaidOutRun> runs;
  float width = 0;
  float top = 0;      // from the top of the text
  float height = 0;   // line skip of the line's largest font, times the line spacing
  float baseline = 0; // from the line's top
};

struct TextLayoutResult {
  std::vector<LaidOutLine> lines;
  float width = 0;   // the widest line
  float height = 0;  // sum of the line advances; the last line counts its unscaled skip
};

struct TextLayoutSettings {
  std::string fontPath = Font::SERIF_PATH;
  bool wrap = false;
  float maxWidth = 0;      // used when wrap is on
  float lineSpacing = 1;
  bool emitRuns = true;    // false: only line widths and heights (preferred-size queries)
};

TextLayoutResult LayoutText(TextMeasurer& measurer, const std::vector<StyledSpan>& spans,
                            const TextLayoutSettings& settings);

// The size a subscript is drawn at, and how far its baseline drops, for a given size.
int SubscriptSize(int size);
float SubscriptDrop(int size);

}  // namespace host
