/*
 * Computes text widths, runs and font metrics, caching widths, metrics and glyph fallback
 * decisions. Public calls first intern the font to a small index that forms part of the cache
 * keys. On a miss they reach the virtual hooks that a concrete measurer supplies, with non-ASCII
 * text first split between the main and Japanese faces. The caches are changed without locking, so
 * calls on one measurer must not overlap between threads.
 */
#include "host/text/TextMeasurer.h"

#include "host/core/ServiceSlot.h"
#include "host/text/Utf8.h"

namespace host {

namespace {

// constinit forces constant initialisation, so the slot is ready before any dynamic initialiser of
// another static runs.
constinit ServiceSlot<TextMeasurer, ApproximateTextMeasurer> slot;

bool IsAlwaysMainFace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == TextMeasurer::DYNAMIC_TEXT_MARKER; }

bool ContainsNonAscii(std::string_view text) {
  for (char c : text) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative.
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace

TextMeasurer& TextMeasurer::Current() { return slot.Current(); }

void TextMeasurer::SetCurrent(TextMeasurer* measurer) { slot.Install(measurer); }

std::string TextMeasurer::ReplaceMarker(std::string_view text) {
  std::string out;
  // Enough for any input, since the marker's two bytes shrink to one and everything else,
  // malformed bytes included, is copied unchanged.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t cp = utf8::Next(text, i);
    if (cp == DYNAMIC_TEXT_MARKER) {
      out += ' ';
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

// Hashes the view form, so lookups need no owned string. Stored keys are converted to the same
// form and must hash identically.
std::size_t TextMeasurer::KeyHash::operator()(const KeyView& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  h ^= (static_cast<std::size_t>(k.font) * 0x9E3779B97F4A7C15ull) + static_cast<std::size_t>(k.size) * 0x85EBCA6Bu + (h << 6) + (h >> 2);
  return h;
}

// Size is not part of the identity, so all sizes of a style share one entry and its faces are
// resolved once. Cache keys hold these indices: entries must not be removed or reordered.
std::uint32_t TextMeasurer::Intern(const Font& font) {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    const StyledFont& f = fonts_[i];
    if (f.bold == font.bold && f.italic == font.italic && f.path == font.path) return static_cast<std::uint32_t>(i);
  }
  fonts_.push_back({font.path, font.bold, font.italic, Font::ResolveFace(font.path, font.bold, font.italic),
                    Font::ResolveFace(Font::JAPANESE_PATH, font.bold, font.italic)});
  return static_cast<std::uint32_t>(fonts_.size() - 1);
}

bool TextMeasurer::UsesFallback(std::uint32_t font, int size, char32_t cp) {
  if (cp < 0x80 || IsAlwaysMainFace(cp)) return false;
  const StyledFont& f = fonts_[font];
  if (f.face.file == f.fallback.file) return false;
  // Font above bit 48, size in bits 32 to 47, code point below: font 2, size 32, U+3042 gives
  // 0x0002002000003042.
  const std::uint64_t key = (std::uint64_t(font) << 48) ^ (std::uint64_t(size & 0xFFFF) << 32) ^ cp;
  auto it = fallbackGlyphs_.find(key);
  if (it != fallbackGlyphs_.end()) return it->second;
  // A glyph missing from both faces stays with the main face.
  const bool fallback = !HasGlyph(f.face, size, cp) && HasGlyph(f.fallback, size, cp);
  fallbackGlyphs_.emplace(key, fallback);
  return fallback;
}

// With only the kana missing from the main face, "Aあ い" becomes "A" in the main face and "あ い" in
// the fallback. Leading white space starts in the main face.
void TextMeasurer::Split(std::uint32_t font, int size, std::string_view text,
                         std::vector<std::pair<std::string, bool>>& out) {
  bool inFallback = false;
  std::string current;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t cp = utf8::Next(text, i);
    // White space joins whichever run it is in, so a phrase in the fallback face stays whole.
    const bool fallback = IsAlwaysMainFace(cp) ? inFallback : UsesFallback(font, size, cp);
    // The emptiness test avoids an empty first run when the text opens with a fallback character.
    if (fallback != inFallback && !current.empty()) {
      out.emplace_back(std::move(current), inFallback);
      current.clear();
    }
    inFallback = fallback;
    if (cp == DYNAMIC_TEXT_MARKER) {
      current += ' ';
    } else {
      current.append(text.substr(start, i - start));
    }
  }
  if (!current.empty()) out.emplace_back(std::move(current), inFallback);
}

float TextMeasurer::Width(const Font& font, std::string_view text) {
  if (text.empty()) return 0;
  const std::uint32_t f = Intern(font);
  auto it = widths_.find(KeyView{f, font.size, text});
  if (it != widths_.end()) return it->second;
  float width = 0;
  // ASCII text holds neither the marker nor a fallback character, so it needs no split.
  if (!ContainsNonAscii(text)) {
    width = MeasureFace(fonts_[f].face, font.size, text);
  } else {
    // The buffer is reused between calls, so MeasureFace must not call Width on this object while
    // the loop below reads it.
    splitScratch_.clear();
    Split(f, font.size, text, splitScratch_);
    for (const auto& [run, fallback] : splitScratch_) {
      width += MeasureFace(fallback ? fonts_[f].fallback : fonts_[f].face, font.size, run);
    }
  }
  widths_.emplace(Key{f, font.size, std::string(text)}, width);
  return width;
}

// Appends to `out` without clearing it, and measures anew on each call.
void TextMeasurer::Runs(const Font& font, std::string_view text, std::vector<TextRun>& out) {
  if (text.empty()) return;
  const std::uint32_t f = Intern(font);
  std::vector<std::pair<std::string, bool>> pieces;
  if (!ContainsNonAscii(text)) {
    pieces.emplace_back(std::string(text), false);
  } else {
    Split(f, font.size, text, pieces);
  }
  for (auto& [run, fallback] : pieces) {
    const FontFace& face = fallback ? fonts_[f].fallback : fonts_[f].face;
    // Measured before `run` is moved from in the next statement.
    const float w = MeasureFace(face, font.size, run);
    out.push_back(TextRun{std::move(run), face, w});
  }
}

// Fallback glyphs do not affect the result. The reference stays valid as the cache grows, until
// ClearCache.
const FontMetrics& TextMeasurer::Metrics(const Font& font) {
  const std::uint32_t f = Intern(font);
  const std::uint64_t key = (std::uint64_t(f) << 32) | std::uint32_t(font.size);
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  return metrics_.emplace(key, MeasureMetrics(fonts_[f].face, font.size)).first->second;
}

// Interned fonts are kept, so their indices remain valid and their faces are not resolved again.
void TextMeasurer::ClearCache() {
  widths_.clear();
  metrics_.clear();
  fallbackGlyphs_.clear();
}

// "ab c" at size 32 gives 16 + 16 + 8 + 16 = 56. A malformed byte counts as one character.
float ApproximateTextMeasurer::MeasureFace(const FontFace&, int size, std::string_view text) {
  float width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = utf8::Next(text, i);
    width += (cp == ' ' ? 0.25f : 0.5f) * static_cast<float>(size);
  }
  return width;
}

FontMetrics ApproximateTextMeasurer::MeasureMetrics(const FontFace&, int size) {
  const float s = static_cast<float>(size);
  // At size 32: ascent 25.6, descent 6.4, skip 38.4 and space 8, the last matching the space
  // advance in MeasureFace.
  return {0.8f * s, 0.2f * s, 1.2f * s, 0.25f * s};
}

}  // namespace host
