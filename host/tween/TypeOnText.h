#pragma once
// Typing out rich text. Visible characters are Unicode code points outside tags; a tag is
// "<" followed by an optional "/" and a letter, up to the next ">" (with no "<" or line break
// in between), as the labels' rich text writes them ("<color=#FF0000>", "</b>", "<size=40>").
// A "<" that does not open such a tag is an ordinary character. Tags are never cut: a prefix
// holds whole tags only.
#include <string>
#include <string_view>

namespace host {

// Number of visible characters of `text`.
int CountVisibleCharacters(std::string_view text);

// The first `count` visible characters of `text` with every tag before them and the tags that
// directly follow the last of them (so "<b>Hi</b> you" at 2 is "<b>Hi</b>"). 0 gives "", a
// count of at least CountVisibleCharacters(text) gives the whole text.
std::string RevealRichText(std::string_view text, int count);

}  // namespace host
