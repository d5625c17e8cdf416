#pragma once
// Small text helpers shared by the layers above, so each rule is written once.
#include <string>
#include <string_view>

namespace host {

// `text` with every occurrence of `from` replaced by `to`, scanning left to right; what a
// replacement inserts is not searched again. An empty `from` matches nothing.
inline std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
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

}  // namespace host
