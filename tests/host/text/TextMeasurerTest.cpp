// Text widths against SDL_ttf itself, the dynamic-text marker, fallback runs, the cache,
// rich-text parsing and line layout.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "host/backends/ttf/TtfTextMeasurer.h"
#include "host/text/RichText.h"
#include "host/text/TextLayout.h"
#include "host/text/Utf8.h"

using namespace host;

namespace {

// SDL_ttf's own answer for a face, opened afresh (not through our cache).
int SdlWidth(const std::string& file, int size, const std::string& text) {
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  EXPECT_NE(font, nullptr) << file;
  // EXPECT_NE records the failure but carries on, so this return keeps a null font away from
  // SDL_ttf. No real width is -1, so the caller's comparison fails as well.
  if (font == nullptr) return -1;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  TTF_CloseFont(font);
  return w;
}

class TextTest : public ::testing::Test {
 protected:
  // SdlWidth calls SDL_ttf directly, so the library must be initialised before any test body runs.
  TextTest() { TtfFontCache::Shared(); }  // TTF_Init, with no video subsystem
  TtfTextMeasurer measurer;
};

TEST_F(TextTest, WidthsEqualSdlTtfForTheSameFaceAndSize) {
  struct Case {
    const char* path;
    bool bold, italic;
    const char* expectedFile;
  };
  // Each row pins the file that a family and style resolve to, as well as the widths measured from
  // it.
  const Case faces[] = {
      {Font::SERIF_PATH, false, false, "/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf"},
      {Font::SERIF_PATH, true, false, "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf"},
      {Font::SERIF_PATH, false, true, "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RI.otf"},
      {Font::SERIF_PATH, true, true, "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RBI.otf"},
      {Font::SANS_PATH, false, false, "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_R.otf"},
      {Font::SANS_PATH, true, false, "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_RB.otf"},
  };
  // AV, Wa and To are pairs that fonts commonly kern, so adding up the widths of single letters
  // would not give the same result.
  const char* texts[] = {"Hello", "The quick brown fox, AV Wa To.", "Verdict: 42!"};
  for (const Case& f : faces) {
    for (int size : {18, 32, 57}) {
      for (const char* text : texts) {
        SCOPED_TRACE(std::string(f.expectedFile) + " " + std::to_string(size) + " " + text);
        const Font font(f.path, size, f.bold, f.italic);
        // Checking the file first shows whether a wrong width comes from the wrong face or from
        // the measuring.
        EXPECT_EQ(font.Face().file, f.expectedFile);
        // Exact comparison works because SDL_ttf reports whole pixels, and a float holds whole
        // numbers of this size exactly.
        EXPECT_EQ(measurer.Width(font, text), static_cast<float>(SdlWidth(f.expectedFile, size, text)));
      }
    }
  }
}

TEST_F(TextTest, StylesAFamilyLacksAreLeftToSynthesis) {
  // The sans family has no bold italic file, so the bold one is used and only the slant is
  // synthesised. Asking for synthetic bold too would thicken a face that is already bold.
  const FontFace sansBoldItalic = Font(Font::SANS_PATH, 20, true, true).Face();
  EXPECT_EQ(sansBoldItalic.file, "/usr/share/fonts/opentype/linux-libertine/LinBiolinum_RB.otf");
  EXPECT_FALSE(sansBoldItalic.synthBold);
  EXPECT_TRUE(sansBoldItalic.synthItalic);
  // The Japanese family uses the same file for bold, so here the weight has to be synthesised.
  const FontFace japaneseBold = Font(Font::Family::Japanese, 20, true).Face();
  EXPECT_EQ(japaneseBold.file, Font::JAPANESE_PATH);
  EXPECT_TRUE(japaneseBold.synthBold);
}

TEST_F(TextTest, TheDynamicTextMarkerMeasuresAsASpace) {
  const Font font(Font::SERIF_PATH, 32);
  EXPECT_EQ(measurer.Width(font, "\xC6\xB1"), measurer.Metrics(font).spaceWidth);
  // Without this the equality above would also hold if both widths were zero.
  EXPECT_GT(measurer.Width(font, "\xC6\xB1"), 0);
  EXPECT_EQ(measurer.Width(font, "word\xC6\xB1"), measurer.Width(font, "word "));
  // The literal is split before the b because b is a hex digit, and the escape would otherwise
  // swallow it.
  EXPECT_EQ(measurer.Width(font, "a\xC6\xB1" "b"), static_cast<float>(SdlWidth(Font::SERIF_PATH, 32, "a b")));
  std::vector<TextRun> runs;
  measurer.Runs(font, "word\xC6\xB1", runs);
  ASSERT_EQ(runs.size(), 1u);
  // The marker is replaced in the text of the run too, not just in its width.
  EXPECT_EQ(runs[0].text, "word ");
}

TEST_F(TextTest, CodePointsTheFontLacksAreMeasuredInTheJapaneseFace) {
  const Font font(Font::SERIF_PATH, 30);
  const std::string japanese = "\xE6\x8E\xA2\xE5\x81\xB5";  // 探偵
  std::vector<TextRun> runs;
  measurer.Runs(font, "Detective " + japanese + "!", runs);
  // A new run starts wherever the face changes: serif, Japanese, then serif again for the
  // exclamation mark. The indexing below needs exactly these three.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "Detective ");
  EXPECT_EQ(runs[1].text, japanese);
  EXPECT_EQ(runs[1].face.file, Font::JAPANESE_PATH);
  EXPECT_EQ(runs[2].face.file, Font::SERIF_PATH);
  EXPECT_EQ(runs[1].width, static_cast<float>(SdlWidth(Font::JAPANESE_PATH, 30, japanese)));
  // Each run is measured by itself, so the total is their plain sum with no kerning across a
  // change of face.
  EXPECT_EQ(measurer.Width(font, "Detective " + japanese + "!"), runs[0].width + runs[1].width + runs[2].width);
}

// Counts how often the face is really measured.
class CountingMeasurer final : public TextMeasurer {
 public:
  int calls = 0;

 protected:
  float MeasureFace(const FontFace&, int size, std::string_view text) override {
    ++calls;
    // A made-up width of bytes times size keeps the expected values easy to work out: "abc" at
    // size 10 gives 3 x 10 = 30.
    return static_cast<float>(text.size() * static_cast<std::size_t>(size));
  }
  // Claiming every glyph rules out a fallback face, which could split the text and add to the call
  // count.
  bool HasGlyph(const FontFace&, int, char32_t) override { return true; }
  FontMetrics MeasureMetrics(const FontFace&, int size) override { return {float(size), 0, float(size), float(size)}; }
};

TEST(TextMeasurerCache, KeysOnFaceSizeStyleAndText) {
  CountingMeasurer m;
  const Font a(Font::SERIF_PATH, 10);
  EXPECT_EQ(m.Width(a, "abc"), 30);
  EXPECT_EQ(m.Width(a, "abc"), 30);
  EXPECT_EQ(m.calls, 1);
  EXPECT_EQ(m.Width(Font(Font::SERIF_PATH, 20), "abc"), 60) << "another size is not the cached width";
  m.Width(Font(Font::SERIF_PATH, 10, true), "abc");
  m.Width(Font(Font::SANS_PATH, 10), "abc");
  m.Width(a, "abd");
  // One call for the first "abc", then one each for size 20, bold, the sans face and "abd" makes
  // 5. The repeated "abc" added none.
  EXPECT_EQ(m.calls, 5);
  m.ClearCache();
  m.Width(a, "abc");
  EXPECT_EQ(m.calls, 6);
}

TEST(RichText, ParsesTheSubsetAndKeepsAnythingElseLiteral) {
  struct Case {
    const char* input;
    std::vector<std::string> texts;
  };
  // Accepted tags vanish and split the text where the style changes, without leaving empty spans
  // between neighbouring tags. An unknown tag, a bad value or a closing tag with no opening one
  // stays in the text as written.
  const Case cases[] = {
      {"plain", {"plain"}},
      {"a <b>bold</b> word", {"a ", "bold", " word"}},
      {"<color=#FF000080>red</color>", {"red"}},
      {"<size=20><i>x</i></size>y", {"x", "y"}},
      {"H<sub>2</sub>O", {"H", "2", "O"}},
      {"<u>kept</u>", {"<u>kept</u>"}},
      {"</b>unopened", {"</b>unopened"}},
      {"<color=#GG0000>bad</color>", {"<color=#GG0000>bad</color>"}},
      {"<size=abc>x", {"<size=abc>x"}},
      {"a < b", {"a < b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::vector<std::string> texts;
    for (const StyledSpan& s : ParseRichText(c.input, TextStyle{}, true)) texts.push_back(s.text);
    EXPECT_EQ(texts, c.texts);
  }
  const auto spans = ParseRichText("<color=#FF000080><b>r</b></color><size=20>s</size><sub>t</sub>", TextStyle{}, true);
  ASSERT_EQ(spans.size(), 3u);
  // The last two hex digits are the alpha: 80 is 128, giving 128 / 255.
  EXPECT_EQ(spans[0].style.color, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_TRUE(spans[0].style.bold);
  EXPECT_EQ(spans[1].style.size, 20);
  // The bold tag was closed in the first span, so its style must not carry over into the second.
  EXPECT_FALSE(spans[1].style.bold);
  EXPECT_TRUE(spans[2].style.sub);
  EXPECT_EQ(ParseRichText("<b>x</b>", TextStyle{}, false)[0].text, "<b>x</b>") << "rich text off";
}

TEST_F(TextTest, WrapsByRealWidthsAndNeverWrapsAtItsOwnPreferredWidth) {
  TextStyle style;
  style.size = 32;
  const auto spans = ParseRichText("The <b>butler</b> saw the maid in the garden", style, true);
  TextLayoutSettings unwrapped;
  // This unwrapped layout supplies the natural width that the next layout uses as its limit.
  const TextLayoutResult one = LayoutText(measurer, spans, unwrapped);
  ASSERT_EQ(one.lines.size(), 1u);

  TextLayoutSettings exact;
  exact.wrap = true;
  // The limit equals the text's own width, so a rounding difference between measuring and
  // wrapping, or a comparison that treats equal as too wide, would push the last word onto a
  // second line.
  exact.maxWidth = one.width;
  EXPECT_EQ(LayoutText(measurer, spans, exact).lines.size(), 1u);

  TextLayoutSettings narrow = exact;
  narrow.maxWidth = 180;
  const TextLayoutResult many = LayoutText(measurer, spans, narrow);
  ASSERT_GT(many.lines.size(), 2u);
  const FontMetrics& m = measurer.Metrics(Font(Font::SERIF_PATH, 32));
  // Every line takes a full lineSkip, the last included, and the bold word does not change the
  // height.
  EXPECT_FLOAT_EQ(many.height, m.lineSkip * static_cast<float>(many.lines.size()));
  for (const LaidOutLine& line : many.lines) {
    EXPECT_LE(line.width, 180);
    // The space at which a line breaks is dropped instead of being carried to the next line.
    EXPECT_NE(line.runs.front().text.front(), ' ') << "a wrapped line starts with its word";
  }

  // A word longer than the line breaks between characters.
  narrow.maxWidth = 40;
  // There is no space to break at, so the layout has to split the word itself.
  const auto longWord = ParseRichText("Unquestionably", style, true);
  const TextLayoutResult broken = LayoutText(measurer, longWord, narrow);
  EXPECT_GT(broken.lines.size(), 3u);
  std::string joined;
  for (const LaidOutLine& line : broken.lines) {
    for (const LaidOutRun& r : line.runs) joined += r.text;
  }
  // Joining the pieces gives back the word, so no letter is lost and no hyphen is added.
  EXPECT_EQ(joined, "Unquestionably");
}

// Each hard break starts a line of its own, wrapped or not, with nothing of the line before.
TEST_F(TextTest, AHardBreakStartsAFreshLine) {
  TextStyle style;
  style.size = 32;
  const auto spans = ParseRichText("The keeper rowed out.\nThe lamp went dark.\n\nNo one saw", style, true);
  for (bool wrap : {false, true}) {
    TextLayoutSettings settings;
    settings.wrap = wrap;
    // This is wider than any of the sentences, so only the hard breaks can split the text and both
    // modes must give the same lines. The doubled break yields an empty line.
    settings.maxWidth = 2000;
    const TextLayoutResult laid = LayoutText(measurer, spans, settings);
    std::vector<std::string> lines;
    for (const LaidOutLine& line : laid.lines) {
      std::string text;
      for (const LaidOutRun& r : line.runs) text += r.text;
      lines.push_back(text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"The keeper rowed out.", "The lamp went dark.", "", "No one saw"}))
        << (wrap ? "wrapped" : "unwrapped");
  }
}

}  // namespace

namespace {

// Japanese text wraps between any two characters, but a line never starts with closing
// punctuation or a small kana, never ends with an opening bracket, and loses no character.
TEST_F(TextTest, JapaneseWrapsByItsLineBreakingRules) {
  TextStyle style;
  style.size = 28;
  const std::string text = "ビルク巡査は、金の鋤亭の地下室で十二箱を見つけた。ファルクは「大麦だ」と言って、通行料を払わなかった。";
  const auto spans = ParseRichText(text, style, true);
  const std::vector<std::u32string> neverFirst = {U"、", U"。", U"」", U"っ", U"ー", U"ッ"};
  int wrapped = 0;
  // Stepping through 52 widths, from 60 to 417, moves the break along the text, so that
  // punctuation and small kana come up at the edge of a line in many different ways.
  for (float width = 60; width <= 420; width += 7) {
    SCOPED_TRACE(width);
    TextLayoutSettings settings;
    settings.wrap = true;
    settings.maxWidth = width;
    settings.fontPath = Font::JAPANESE_PATH;
    const TextLayoutResult laid = LayoutText(measurer, spans, settings);
    if (laid.lines.size() > 1) ++wrapped;
    std::string joined;
    for (const LaidOutLine& line : laid.lines) {
      std::string lineText;
      for (const LaidOutRun& r : line.runs) lineText += r.text;
      joined += lineText;
      // The text has no hard breaks, so an empty line would be wrong, and the checks below read
      // the first and last character of the line.
      ASSERT_FALSE(lineText.empty());
      std::size_t at = 0;
      const char32_t first = utf8::Next(lineText, at);
      for (const std::u32string& c : neverFirst) EXPECT_NE(first, c[0]) << lineText;
      // The bracket takes three bytes in UTF-8, as does each character of this text, so the last
      // three bytes are the last character.
      EXPECT_NE(lineText.substr(lineText.size() - 3), "「") << lineText;
    }
    EXPECT_EQ(joined, text);
  }
  // If the text always fitted on one line, the checks on line starts and ends would prove next to
  // nothing.
  EXPECT_GT(wrapped, 20) << "most widths wrap the text";
}

}  // namespace
