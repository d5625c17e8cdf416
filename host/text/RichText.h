#pragma once
// The rich-text subset labels understand:
//   <color=#RRGGBB> <color=#RRGGBBAA> (or a few names: white, black, red, green, blue, yellow,
//   grey) ... </color>, <b>...</b>, <i>...</i>, <size=N>...</size>, <sub>...</sub>.
// Tags nest. Anything that is not one of these tags, a closing tag without its opening, and a
// malformed value are kept as literal text, so an author sees the mistake on screen.
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Math.h"

namespace host {

struct TextStyle {
  Color color;
  bool colorTagged = false;  // inside a colour tag: `color` is the tag's, which replaces the text's own
  int size = 32;
  bool bold = false;
  bool italic = false;
  bool sub = false;
  bool operator==(const TextStyle&) const = default;
};

struct StyledSpan {
  std::string text;
  TextStyle style;
};

// Splits `text` into spans of one style. With `richText` off the whole text is one span.
std::vector<StyledSpan> ParseRichText(std::string_view text, const TextStyle& base, bool richText);
// The text without the tags ParseRichText would apply.
std::string StripRichText(std::string_view text);
// "#RRGGBB" or "#RRGGBBAA" (or a known name); false when malformed.
bool ParseHtmlColor(std::string_view value, Color& out);

}  // namespace host
