#include "host/tween/TypeOnText.h"

#include <cstddef>

namespace host {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Length of the tag starting at `i`, or 0 when there is none.
std::size_t TagLength(std::string_view text, std::size_t i) {
  if (text[i] != '<') return 0;
  std::size_t j = i + 1;
  if (j < text.size() && text[j] == '/') ++j;
  if (j >= text.size() || !IsAsciiLetter(text[j])) return 0;
  for (; j < text.size(); ++j) {
    const char c = text[j];
    if (c == '>') return j - i + 1;
    if (c == '<' || c == '\n' || c == '\r') return 0;
  }
  return 0;
}

// Bytes of the code point whose first byte is at `i` (a stray byte counts as one character).
std::size_t CodePointLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t n = 1;
  if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  else if (lead >= 0xE0) n = lead <= 0xEF ? 3 : 1;
  else if (lead >= 0xC2) n = 2;
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

int CountVisibleCharacters(std::string_view text) {
  int count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (const std::size_t tag = TagLength(text, i)) {
      i += tag;
      continue;
    }
    i += CodePointLength(text, i);
    ++count;
  }
  return count;
}

std::string RevealRichText(std::string_view text, int count) {
  if (count <= 0) return {};
  int shown = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (const std::size_t tag = TagLength(text, i)) {
      i += tag;
      continue;
    }
    if (shown == count) break;  // the tags right after the last shown character are kept
    i += CodePointLength(text, i);
    ++shown;
  }
  return std::string(text.substr(0, i));
}

}  // namespace host
