#include "host/core/PrintableText.h"

#include <cstdint>

namespace host {
namespace {

// The length of the well-formed UTF-8 sequence at text[i] (no overlong forms, no surrogates,
// nothing above U+10FFFF) and its code point; 0 when the bytes there are not one.
std::size_t Utf8Sequence(std::string_view text, std::size_t i, char32_t& codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const std::uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (b & 0x3F);
  }
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

bool IsPrintableAscii(std::uint8_t b) { return b >= 0x20 && b < 0x7F; }

void AppendHex(std::string& out, std::uint8_t b) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += digits[b >> 4];
  out += digits[b & 0x0F];
}

// Where the first byte that needs escaping is, or text.size().
std::size_t FirstToEscape(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (IsPrintableAscii(b)) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t length = b >= 0x80 ? Utf8Sequence(text, i, cp) : 0;
    if (length == 0 || cp <= 0x9F) return i;  // a control character or not UTF-8
    i += length;
  }
  return text.size();
}

}  // namespace

std::string_view PrintableText(std::string_view text, std::string& storage) {
  std::size_t i = FirstToEscape(text);
  if (i == text.size()) return text;
  storage.assign(text.substr(0, i));
  while (i < text.size()) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (IsPrintableAscii(b)) {
      storage += static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t cp = 0;
    const std::size_t length = b >= 0x80 ? Utf8Sequence(text, i, cp) : 0;
    if (length > 0 && cp > 0x9F) {
      storage.append(text.substr(i, length));
      i += length;
      continue;
    }
    // A control character is escaped whole (a C1 control's two bytes), anything else byte by byte.
    const std::size_t escaped = length > 0 ? length : 1;
    for (std::size_t k = 0; k < escaped; ++k) {
      const auto e = static_cast<std::uint8_t>(text[i + k]);
      if (e == '\n') storage += "\\n";
      else if (e == '\r') storage += "\\r";
      else if (e == '\t') storage += "\\t";
      else AppendHex(storage, e);
    }
    i += escaped;
  }
  return storage;
}

std::string PrintableText(std::string_view text) {
  std::string storage;
  const std::string_view printable = PrintableText(text, storage);
  return printable.data() == text.data() ? std::string(text) : storage;
}

}  // namespace host
