/*
 * Decides from the two strings alone: only the in-memory drivers can give true, and the asked list
 * is cut at its commas until an entry names the current driver.
 */
#include "host/backends/sdl2/VideoDriver.h"

#include <algorithm>
#include <cctype>

namespace host::sdl2 {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool IsUnseenFallbackDriver(std::string_view current, std::string_view asked) {
  if (!SameName(current, "offscreen") && !SameName(current, "dummy")) return false;
  while (!asked.empty()) {
    const std::size_t comma = asked.find(',');
    // For "x11, dummy" the first pass compares "x11", the second " dummy", which matches only once
    // trimmed; without a comma substr takes the whole rest.
    if (SameName(Trimmed(asked.substr(0, comma)), current)) return false;
    if (comma == std::string_view::npos) break;
    asked.remove_prefix(comma + 1);
  }
  return true;
}

}  // namespace host::sdl2
