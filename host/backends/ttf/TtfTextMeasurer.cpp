/*
 * Keeps opened fonts in a map and answers width, glyph and line metrics questions from them. Each
 * measuring method first asks Get for the font; on null, widths and metrics come from the
 * approximate measurer and HasGlyph says false. The cache owns the fonts, so a pointer from Get
 * holds until Clear or the cache's destruction.
 */
#include "host/backends/ttf/TtfTextMeasurer.h"

#include <SDL_ttf.h>

#include "host/core/Log.h"
#include "host/core/ProcessState.h"

namespace host {

TtfFontCache::TtfFontCache() {
  if (TTF_Init() != 0) {
    Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
    return;
  }
  initialised_ = true;
}

TtfFontCache::~TtfFontCache() {
  // Fonts must be closed before TTF_Quit shuts the library down.
  Clear();
  if (initialised_) TTF_Quit();
}

TtfFontCache& TtfFontCache::Shared() {
  static TtfFontCache cache;
  static const ProcessStateReset reset([] { cache.Clear(); });
  return cache;
}

void TtfFontCache::Clear() {
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  fonts_.clear();
  reportedMissing_.clear();
}

TTF_Font* TtfFontCache::Get(const FontFace& face, int size) {
  if (!initialised_ || size <= 0) return nullptr;
  const auto key = std::make_tuple(face.file, face.synthBold, face.synthItalic, size);
  auto it = fonts_.find(key);
  // The entry may be null: a file that failed to open is not tried again for the same key until
  // Clear empties the map.
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(face.file.c_str(), size);
  if (font == nullptr) {
    if (!reportedMissing_[face.file]) {
      reportedMissing_[face.file] = true;
      Log::Error("Cannot open font " + face.file + ": " + TTF_GetError());
    }
  } else {
    TTF_SetFontKerning(font, 1);
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    int style = TTF_STYLE_NORMAL;
    if (face.synthBold) style |= TTF_STYLE_BOLD;
    if (face.synthItalic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
  }
  fonts_.emplace(key, font);
  return font;
}

float TtfTextMeasurer::MeasureFace(const FontFace& face, int size, std::string_view text) {
  TTF_Font* font = fonts_.Get(face, size);
  if (font == nullptr) return approximate_.Width(Font(face.file, size), text);
  // TTF_SizeUTF8 needs a terminated string, which a string_view does not promise; the member
  // string can reuse its storage between calls.
  scratch_.assign(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

bool TtfTextMeasurer::HasGlyph(const FontFace& face, int size, char32_t codePoint) {
  TTF_Font* font = fonts_.Get(face, size);
  return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

FontMetrics TtfTextMeasurer::MeasureMetrics(const FontFace& face, int size) {
  TTF_Font* font = fonts_.Get(face, size);
  if (font == nullptr) return approximate_.Metrics(Font(face.file, size));
  FontMetrics m;
  m.ascent = static_cast<float>(TTF_FontAscent(font));
  // SDL_ttf gives the descent as a negative offset below the baseline; -5 is stored as 5.
  m.descent = static_cast<float>(-TTF_FontDescent(font));
  m.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  int w = 0, h = 0;
  TTF_SizeUTF8(font, " ", &w, &h);
  m.spaceWidth = static_cast<float>(w);
  return m;
}

}  // namespace host
