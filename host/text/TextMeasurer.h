#pragma once
// Text measurement: the width of a line of text in a font, as the renderer will draw it.
//
// The measurer is an interface so that the UI stays free of SDL; the real one (SDL_ttf with
// HarfBuzz shaping) lives in host/backends/ttf and is installed with SetCurrent. Until one is
// installed a stand-in with fixed advances answers, which keeps layout code usable in tests
// that do not care about real widths.
//
// Two rules hold for every measurer, applied here so that they cannot differ between them:
//   - the dynamic-text marker U+01B1 is measured (and drawn) as a plain space of the font;
//   - a code point that the font's face lacks is measured in the Japanese face, so a line is
//     cut into runs by face, and its width is the sum of its runs' widths.
// Widths are cached by font face, size and text; a warm lookup allocates nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/text/Font.h"

namespace host {

struct FontMetrics {
  float ascent = 0;      // baseline to the top of the tallest glyphs, positive
  float descent = 0;     // baseline to the bottom, positive
  float lineSkip = 0;    // recommended distance between baselines
  float spaceWidth = 0;  // advance of " "
};

// A piece of one line drawn in one face.
struct TextRun {
  std::string text;  // the marker already replaced by a space
  FontFace face;
  float width = 0;
};

class TextMeasurer {
 public:
  static constexpr char32_t DYNAMIC_TEXT_MARKER = 0x01B1;

  virtual ~TextMeasurer() = default;

  // Width of `text` (one line, no markup) in `font`. Cached.
  float Width(const Font& font, std::string_view text);
  // The line cut into runs by the face that draws them, each with its width.
  void Runs(const Font& font, std::string_view text, std::vector<TextRun>& out);
  // Metrics of the font's own face at its size. Cached.
  const FontMetrics& Metrics(const Font& font);

  void ClearCache();
  std::size_t CachedWidthCount() const { return widths_.size(); }

  // The installed measurer, or the stand-in. Not owned; null restores the stand-in.
  static TextMeasurer& Current();
  static void SetCurrent(TextMeasurer* measurer);

  // `text` with every U+01B1 replaced by a space.
  static std::string ReplaceMarker(std::string_view text);

 protected:
  // One run of one face, free of the marker. Sizes are whole pixels per em.
  virtual float MeasureFace(const FontFace& face, int size, std::string_view text) = 0;
  virtual bool HasGlyph(const FontFace& face, int size, char32_t codePoint) = 0;
  virtual FontMetrics MeasureMetrics(const FontFace& face, int size) = 0;

 private:
  struct StyledFont {
    std::string path;
    bool bold, italic;
    FontFace face, fallback;
  };
  struct Key {
    std::uint32_t font;
    int size;
    std::string text;
  };
  struct KeyView {
    std::uint32_t font;
    int size;
    std::string_view text;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const;
    std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.font, k.size, k.text}); }
  };
  struct KeyEq {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.font, k.size, k.text}; }
    static KeyView View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const KeyView x = View(a), y = View(b);
      return x.font == y.font && x.size == y.size && x.text == y.text;
    }
  };

  std::uint32_t Intern(const Font& font);
  bool UsesFallback(std::uint32_t font, int size, char32_t cp);
  // Splits without measuring: (run text, in fallback face?) pairs appended to out.
  void Split(std::uint32_t font, int size, std::string_view text,
             std::vector<std::pair<std::string, bool>>& out);

  std::vector<StyledFont> fonts_;
  std::unordered_map<Key, float, KeyHash, KeyEq> widths_;
  std::unordered_map<std::uint64_t, FontMetrics> metrics_;    // font << 32 | size
  std::unordered_map<std::uint64_t, bool> fallbackGlyphs_;    // (font, size, cp) -> needs fallback
  std::vector<std::pair<std::string, bool>> splitScratch_;
};

// The stand-in: every code point advances half an em, a space a quarter. Deterministic and
// free of any font file.
class ApproximateTextMeasurer final : public TextMeasurer {
 protected:
  float MeasureFace(const FontFace& face, int size, std::string_view text) override;
  bool HasGlyph(const FontFace&, int, char32_t) override { return true; }
  FontMetrics MeasureMetrics(const FontFace& face, int size) override;
};

}  // namespace host
