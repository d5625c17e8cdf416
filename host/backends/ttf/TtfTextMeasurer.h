#pragma once
// Text through SDL_ttf (FreeType with HarfBuzz shaping).
//
// TtfFontCache opens every font the same way for measuring and for drawing: kerning on, normal
// hinting, the synthetic style of its FontFace. The renderers take their TTF_Font from it, so
// a label measures exactly what the window (or the headless picture) shows. SDL_ttf needs no
// video subsystem: TTF_Init alone is enough, which is what headless tests rely on.
#include <map>
#include <string>
#include <tuple>

#include "host/text/TextMeasurer.h"

typedef struct _TTF_Font TTF_Font;

namespace host {

class TtfFontCache {
 public:
  TtfFontCache();
  ~TtfFontCache();
  TtfFontCache(const TtfFontCache&) = delete;
  TtfFontCache& operator=(const TtfFontCache&) = delete;

  // The process-wide cache (made on first use; TTF_Init runs then). ResetProcessState
  // clears it.
  static TtfFontCache& Shared();

  // The font at `size` pixels per em; null (with one error logged per file) when the file
  // cannot be opened.
  TTF_Font* Get(const FontFace& face, int size);
  bool initialised() const { return initialised_; }
  // Closes every font and forgets which files were reported; nothing may still draw with a
  // font it got from here.
  void Clear();

 private:
  bool initialised_ = false;
  std::map<std::tuple<std::string, bool, bool, int>, TTF_Font*> fonts_;
  std::map<std::string, bool> reportedMissing_;
};

class TtfTextMeasurer final : public TextMeasurer {
 public:
  explicit TtfTextMeasurer(TtfFontCache& fonts = TtfFontCache::Shared()) : fonts_(fonts) {}

 protected:
  float MeasureFace(const FontFace& face, int size, std::string_view text) override;
  bool HasGlyph(const FontFace& face, int size, char32_t codePoint) override;
  FontMetrics MeasureMetrics(const FontFace& face, int size) override;

 private:
  TtfFontCache& fonts_;
  ApproximateTextMeasurer approximate_;  // answers when a font file is missing
  std::string scratch_;
};

}  // namespace host
