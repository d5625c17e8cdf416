// Typing out rich text: whole tags only, code points not bytes, an even rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tween/Tweens.h"
#include "host/tween/TypeOnText.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(TypeOnText, CountsCodePointsOutsideTags) {
  struct Case {
    const char* text;
    int visible;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"plain", 5},
      {"<b>bold</b>", 4},
      {"<color=#FF0000AA>red</color> <size=40>big</size>", 7},
      {"Caf\xC3\xA9 \xE2\x98\x95", 6},         // two-byte and three-byte characters
      {"a\xC6\xB1" "b", 3},                    // the dynamic-text marker is one character
      {"a < b", 5},                            // "<" not followed by a letter is text
      {"<3 and <b", 9},                        // "<b" without ">" is text too
      {"x<b\n>y", 6},                          // a tag never spans a line break
      {"\xF0\x9F\x94\x8D clue", 6},            // four-byte character
      {"\xFF" "bad", 4},                       // a stray byte counts as one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(host::CountVisibleCharacters(c.text), c.visible);
  }
}

TEST(TypeOnText, PrefixesKeepTagsWhole) {
  const std::string text = "Hi <color=#FF0000>r\xC3\xA9" "d</color> <b>x</b>";
  const std::vector<std::string> expected = {
      "",
      "H",
      "Hi",
      "Hi <color=#FF0000>",
      "Hi <color=#FF0000>r",
      "Hi <color=#FF0000>r\xC3\xA9",
      "Hi <color=#FF0000>r\xC3\xA9" "d</color>",
      "Hi <color=#FF0000>r\xC3\xA9" "d</color> <b>",
      "Hi <color=#FF0000>r\xC3\xA9" "d</color> <b>x</b>",
  };
  for (std::size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(host::RevealRichText(text, static_cast<int>(n)), expected[n]);
  }
  EXPECT_EQ(host::RevealRichText(text, 99), text);
  EXPECT_EQ(host::RevealRichText(text, -1), "");
}

class TypeOnTween : public qvtest::WorldTest {};

TEST_F(TypeOnTween, NeverShowsHalfATagAndRevealsAtAnEvenRate) {
  // 16 visible characters over 2 s, stepped by 0.125 s: one more character every frame.
  const std::string text = "<b>Who</b> <color=#C00000>took</color> <i>the</i> key";
  ASSERT_EQ(host::CountVisibleCharacters(text), 16);
  std::vector<std::string> shown;
  host::DoText([&](const std::string& s) { shown.push_back(s); }, text, 2.0f);

  struct Frame {
    int frame;
    const char* text;
  };
  const std::vector<Frame> table = {
      {1, "<b>W"},
      {3, "<b>Who</b>"},
      {4, "<b>Who</b> <color=#C00000>"},
      {5, "<b>Who</b> <color=#C00000>t"},
      {8, "<b>Who</b> <color=#C00000>took</color>"},
      {12, "<b>Who</b> <color=#C00000>took</color> <i>the</i>"},
      {16, "<b>Who</b> <color=#C00000>took</color> <i>the</i> key"},
  };
  std::vector<std::string> perFrame;
  for (int frame = 1; frame <= 18; ++frame) {
    Step(1, 0.125f);
    perFrame.push_back(shown.empty() ? "" : shown.back());
  }
  for (const Frame& f : table) {
    SCOPED_TRACE(f.frame);
    EXPECT_EQ(perFrame[static_cast<std::size_t>(f.frame - 1)], f.text);
  }
  // One setter call per frame with a new character, never one with an open "<".
  EXPECT_EQ(shown.size(), 16u);
  std::size_t previousLength = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::string& s = shown[i];
    SCOPED_TRACE(s);
    EXPECT_EQ(host::CountVisibleCharacters(s), static_cast<int>(i + 1));
    EXPECT_EQ(text.compare(0, s.size(), s), 0);
    EXPECT_GT(s.size(), previousLength);
    const auto open = s.rfind('<');
    EXPECT_TRUE(open == std::string::npos || s.find('>', open) != std::string::npos);
    previousLength = s.size();
  }
}

TEST_F(TypeOnTween, TwentyCharactersAtFiftyMillisecondsEachTakeOneSecond) {
  const std::string text = "Twenty characters!!!";
  ASSERT_EQ(host::CountVisibleCharacters(text), 20);
  std::string shown = "unchanged";
  int doneFrame = 0;
  host::DoText([&](const std::string& s) { shown = s; }, text, 0.05f * 20)
      .OnComplete([&] { doneFrame = static_cast<int>(host::Time::frameCount()); });
  Step(3);  // 0.05 s at 60 Hz: the first character
  EXPECT_EQ(shown, "T");
  Step(57);
  EXPECT_EQ(shown, text);
  EXPECT_EQ(doneFrame, 60);
}

}  // namespace
