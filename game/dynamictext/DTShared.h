#pragma once
// The characters and names of the dynamic-text markup, and its format check.
//
// A dynamic text mixes plain words with bracketed tags: [hint=key], [labelid=12,textkey=k],
// [image=eye], [dttext=a fixed run]. Before layout every space becomes "Ʊ " (the marker
// U+01B1 plus a space), so a word carries the gap after it in its measured width.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class DTShared {
 public:
  static constexpr char startTagChar = '[';
  static constexpr char endTagChar = ']';
  static constexpr char valueTagChar = '=';
  static constexpr char paramSplitChar = ',';
  static constexpr std::string_view stringSpaceReplacement = "\xC6\xB1 ";  // "Ʊ "
  static constexpr std::string_view charSpaceReplacement = "\xC6\xB1";     // "Ʊ"
  static constexpr std::string_view paramSelected = "selected";
  static constexpr std::string_view paramTextkey = "textkey";
  static constexpr std::string_view paramShowSolution = "showsolution";

  // How often a text holds each of the three characters the format check counts. Counts of
  // a whole text less those of its beginning are the counts of the rest, so a line that wraps
  // tells the next line its counts without reading the text again.
  struct TagCounts {
    std::ptrdiff_t starts = 0, ends = 0, values = 0;
    static TagCounts Of(std::string_view text);
    TagCounts operator-(const TagCounts& o) const { return {starts - o.starts, ends - o.ends, values - o.values}; }
    TagCounts operator+(const TagCounts& o) const { return {starts + o.starts, ends + o.ends, values + o.values}; }
  };

  // Valid when the text has as many '[' as ']' and at least as many '=' as '['.
  static bool ValidateFormat(std::string_view text, std::string& error);
  static bool ValidateFormat(const TagCounts& counts, std::string& error);

  // Every space becomes the marker followed by a space.
  static std::string ReplaceSpaces(std::string_view text);
  // Every marker removed (tag contents, the shown text of hint words).
  static std::string RemoveMarkers(std::string_view text);
  // Every marker turned back into a space (the encoder).
  static std::string MarkersToSpaces(std::string_view text);
};

}  // namespace game
