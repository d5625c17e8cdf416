// Where words land: word and character wrapping, delimiters, cut words, wide items, heights.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

#include "tests/game/dynamictext/DTTestWorld.h"

namespace {

using Wrap = game::DTPanel::WrappingMode;

class DTLayout : public dttest::DTWorld {};

TEST_F(DTLayout, WhichWordLandsOnWhichLine) {
  struct Case {
    const char* name;
    const char* text;
    Wrap wrap;
    std::string widthOf;  // the panel is this wide (measured), plus `extra` times the width of "m"
    float extra;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a word that does not fit moves whole", "alpha beta gamma", Wrap::WordWrapping, "alpha beta ", 0.2f,
       {"alpha beta ", "gamma"}},
      {"a comma after a hint word stays even when it overflows", "aa [hint=hh], more", Wrap::WordWrapping,
       "aa hh", 0.2f, {"aa <hh>, ", "more"}},
      {"a full stop word stays with the word before it", "one two . three", Wrap::WordWrapping, "one two ", 0.1f,
       {"one two . ", "three"}},
      {"a word wider than the panel is cut at the character that overflows (code points)",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", Wrap::WordWrapping,
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 0.0f,
       {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
      {"character wrapping fills each line to the last character that fits",
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\xE3\x81\xA7\xE3\x81\x99",
       Wrap::CharacterWrapping, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE", 0.3f,
       {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE", "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88",
        "\xE3\x81\xA7\xE3\x81\x99"}},
      {"an ideographic full stop that would begin a line is pulled back",
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x80\x82\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88",
       Wrap::CharacterWrapping, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE", 0.3f,
       {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x80\x82", "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88"}},
      {"an ideographic comma is pulled back too",
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x80\x81\xE3\x83\x86\xE3\x82\xAD",
       Wrap::CharacterWrapping, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE", 0.3f,
       {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x80\x81", "\xE3\x83\x86\xE3\x82\xAD"}},
      {"a hint word moves whole under character wrapping",
       "\xE6\x97\xA5\xE6\x9C\xAC[hint=\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86]", Wrap::CharacterWrapping,
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 0.3f,
       {"\xE6\x97\xA5\xE6\x9C\xAC", "<\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86>"}},
  };
  for (const Case& c : cases) {
    game::DTPanel* panel = Panel(Width(c.widthOf) + c.extra * Width("m"));
    panel->wrappingMode = c.wrap;
    panel->SetText(c.text, false);
    EXPECT_EQ(LineTexts(panel), c.lines) << c.name;
    // Wrapped or cut, the text encodes back to what was written.
    EXPECT_EQ(panel->GetRawText(), c.text) << c.name;
    host::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(DTLayout, AnItemWiderThanThePanelGetsALineOfItsOwnAndTheTextGoesOnOnce) {
  // An empty label is nine underscores wide, far wider than this panel.
  game::DTPanel* panel = Panel(Width("a ") + Width("b"));
  panel->SetText("a [labelid=1] b", false);
  EXPECT_EQ(LineTexts(panel), (std::vector<std::string>{"a ", "[labelid=1]", " b"}));
  EXPECT_EQ(panel->dropInLabelRefences.size(), 1u);
  EXPECT_EQ(panel->GetRawText(), "a [labelid=1] b");
}

TEST_F(DTLayout, ANarrowPanelStillShowsEveryCharacter) {
  // Narrower than one character: one character per line, never an endless run of lines.
  game::DTPanel* panel = Panel(Width("m") * 0.5f);
  panel->SetText("mmm", false);
  EXPECT_EQ(LineTexts(panel), (std::vector<std::string>{"m", "m", "m"}));
}

TEST_F(DTLayout, ZeroWidthDoesNotWrapAndSaysSo) {
  game::DTPanel* panel = Panel(0);
  panel->SetText("one two", false);
  EXPECT_EQ(LineTexts(panel), (std::vector<std::string>{"one two"}));
  EXPECT_GE(log.Count(host::Log::Level::Information), 2);
  bool said = false;
  for (const auto& e : log.Entries()) said |= e.text.rfind("DTTextLine: rect is to small. Width: 0 Total Line length: ", 0) == 0;
  EXPECT_TRUE(said);
}

TEST_F(DTLayout, EachWrappedLineIsCheckedForItsOwnTagCounts) {
  // A line checks the tag counts of the text it was handed; a wrapped line's counts are those
  // of the whole line less what the lines before it took.
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
    int formatErrors;
  };
  const Case cases[] = {
      {"well formed, wrapped after a tag", "aa [hint=hh] aaaaaaaa", {"aa <hh> ", "aaaaaaaa"}, 0},
      {"well formed, wrapped inside a cut word", "aaaaaaaaaaaa [hint=hh]", {"aaaaaaaa", "aaaa <hh>"}, 0},
      // Balanced as a whole, but the stray ']' stays on the first line and the rest is not.
      {"a stray bracket leaves the rest unbalanced", "a]b [hint=hh] aaaaaa [x=y", {"a]b <hh> ", ""}, 1},
      {"the same with the rest starting in a cut word", "a]b [hint=hh] aaaaaaaa [x=y", {"a]b <hh> aa", ""}, 1},
  };
  for (const Case& c : cases) {
    log.Clear();
    game::DTPanel* panel = Panel(Width("aaaaaaaa") + 0.5f * Width("a"));
    panel->SetText(c.text, false);
    EXPECT_EQ(LineTexts(panel), c.lines) << c.name;
    int errors = 0;
    for (const auto& e : log.Entries()) errors += e.text.rfind("Format is incorrect. Text: ", 0) == 0;
    EXPECT_EQ(errors, c.formatErrors) << c.name;
    host::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(DTLayout, LineHeightsAndParagraphBreaks) {
  struct Case {
    const char* name;
    bool match;
    int size;
    std::map<std::string, int> localized;
    bool breakMatchesText;
    bool breaks;
    std::vector<float> heights;  // every line, breaks included
  };
  const Case cases[] = {
      {"template heights", false, -1, {}, false, true, {40, 16, 40, 16}},
      {"override 40 gives lines 50 high", true, 40, {}, false, true, {50, 16, 50, 16}},
      {"break lines can match the text", true, 40, {}, true, true, {50, 50, 50, 50}},
      {"break lines match the template without an override", false, -1, {}, true, true, {40, 40, 40, 40}},
      {"a per-language size wins", true, 40, {{"en", 24}}, false, true, {30, 16, 30, 16}},
      {"a size without matching leaves the height", false, 40, {}, false, true, {40, 16, 40, 16}},
      {"no break lines", false, -1, {}, false, false, {40, 40}},
  };
  for (const Case& c : cases) {
    game::DTPanel* panel = Panel(1000);
    panel->matchLineHeightToFontSize = c.match;
    panel->overrideTextSize = c.size;
    panel->overrideTextSizeLocalized = c.localized;
    panel->overrideLineBreakHeightToMatchText = c.breakMatchesText;
    panel->createLineBreakObjects = c.breaks;
    panel->updatePanelHeightAfterCreation = true;
    panel->SetText("first paragraph\nsecond paragraph", false);
    std::vector<float> heights;
    float sum = 0;
    for (game::DTTextLine* line : Lines(panel, true)) {
      heights.push_back(line->GetRectTransformHeight());
      sum += heights.back();
    }
    EXPECT_EQ(heights, c.heights) << c.name;
    EXPECT_FLOAT_EQ(panel->transform()->rect().height, sum) << c.name;
    host::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(DTLayout, LinesStackInReadingOrderAfterTheLayoutPass) {
  game::DTPanel* panel = Panel(Width("alpha beta "));
  panel->SetText("alpha beta gamma\nzeta", false);
  Step();
  const auto lines = Lines(panel, true);
  ASSERT_EQ(lines.size(), 5u);  // two wrapped lines, a break, one line, a break
  EXPECT_FALSE(lines[0]->IsLineBreak());
  EXPECT_FALSE(lines[1]->IsLineBreak());
  EXPECT_TRUE(lines[2]->IsLineBreak());
  EXPECT_TRUE(lines[4]->IsLineBreak());
  float previousTop = 1e9f;
  for (game::DTTextLine* line : lines) {
    const float top = line->transform()->WorldRect().yMax();
    EXPECT_LT(top, previousTop);
    previousTop = top;
  }
  // Only the last paragraph's lines are last lines.
  EXPECT_FALSE(lines[0]->isLastLine);
  EXPECT_FALSE(lines[1]->isLastLine);
  EXPECT_TRUE(lines[3]->isLastLine);
}

// Runs `body` on a thread with a stack of `bytes`, so that how deeply calls may nest does not
// depend on the stack limit of the machine that runs the tests.
void RunWithStack(std::size_t bytes, const std::function<void()>& body) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  const auto call = [](void* f) -> void* {
    (*static_cast<const std::function<void()>*>(f))();
    return nullptr;
  };
  const int made = pthread_create(&thread, &attributes, call, const_cast<std::function<void()>*>(&body));
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(made, 0);
  pthread_join(thread, nullptr);
}

TEST_F(DTLayout, AParagraphThatWrapsOntoThousandsOfLinesIsMadeLineAfterLine) {
  // One word per line: each line hands the rest on to the next, and the lines are made one
  // after another, not each inside the decoding of the one before (which ran out of stack).
  constexpr int WORDS = 3000;
  game::DTPanel* panel = Panel(Width("mm ") * 1.5f);
  std::string text;
  for (int i = 0; i < WORDS; ++i) text += i + 1 < WORDS ? "mm " : "mm";
  RunWithStack(std::size_t{1} << 20, [&] { panel->SetText(text, false); });
  const auto lines = LineTexts(panel);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(WORDS));
  EXPECT_EQ(lines.front(), "mm ");
  EXPECT_EQ(lines.back(), "mm");
  EXPECT_EQ(panel->GetRawText(), text);
}

}  // namespace
