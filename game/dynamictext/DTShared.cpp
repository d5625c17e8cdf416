#include "game/dynamictext/DTShared.h"

#include <cstring>

#include <fmt/format.h>

#include "host/core/Strings.h"

namespace game {

DTShared::TagCounts DTShared::TagCounts::Of(std::string_view text) {
  // The three characters are rare in a text, so searching for each is quicker than reading
  // every character once.
  auto count = [text](char c) {
    std::ptrdiff_t n = 0;
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end; ++n, ++p) {
      p = static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(end - p)));
      if (p == nullptr) break;
    }
    return n;
  };
  return {count(startTagChar), count(endTagChar), count(valueTagChar)};
}

bool DTShared::ValidateFormat(std::string_view text, std::string& error) { return ValidateFormat(TagCounts::Of(text), error); }

bool DTShared::ValidateFormat(const TagCounts& counts, std::string& error) {
  if (counts.starts == counts.ends && counts.values >= counts.starts) return true;
  error = fmt::format("Incorrect tag count. startchars: {0} endchars: {1} valuechars {2}", counts.starts, counts.ends,
                      counts.values);
  return false;
}

std::string DTShared::ReplaceSpaces(std::string_view text) {
  // Every text is marked before layout: one pass into room for the longest result.
  std::string out(text.size() * (1 + charSpaceReplacement.size()), '\0');
  char* to = out.data();
  for (const char c : text) {
    if (c == ' ') {
      std::memcpy(to, charSpaceReplacement.data(), charSpaceReplacement.size());
      to += charSpaceReplacement.size();
    }
    *to++ = c;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

std::string DTShared::RemoveMarkers(std::string_view text) { return host::ReplaceAll(text, charSpaceReplacement, ""); }

std::string DTShared::MarkersToSpaces(std::string_view text) { return host::ReplaceAll(text, charSpaceReplacement, " "); }

}  // namespace game
