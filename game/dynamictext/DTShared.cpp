#include "game/dynamictext/DTShared.h"

#include <algorithm>

#include <fmt/format.h>

namespace game {
namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (true) {
    const std::size_t hit = text.find(from, at);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(at, hit - at));
    out.append(to);
    at = hit + from.size();
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace

bool DTShared::ValidateFormat(std::string_view text, std::string& error) {
  // One pass counts the three characters (a line is checked once per wrap, so this runs often).
  std::ptrdiff_t starts = 0, ends = 0, values = 0;
  for (const char c : text) {
    starts += c == startTagChar;
    ends += c == endTagChar;
    values += c == valueTagChar;
  }
  if (starts == ends && values >= starts) return true;
  error = fmt::format("Incorrect tag count. startchars: {0} endchars: {1} valuechars {2}", starts, ends, values);
  return false;
}

std::string DTShared::ReplaceSpaces(std::string_view text) { return ReplaceAll(text, " ", stringSpaceReplacement); }

std::string DTShared::RemoveMarkers(std::string_view text) { return ReplaceAll(text, charSpaceReplacement, ""); }

std::string DTShared::MarkersToSpaces(std::string_view text) { return ReplaceAll(text, charSpaceReplacement, " "); }

}  // namespace game
