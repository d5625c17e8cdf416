// The markup's tokens, attribute lookups and format check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/dynamictext/DTLineTokenizer.h"
#include "game/dynamictext/DTShared.h"

namespace {

using game::DTLineTokenizer;
using game::DTShared;
using game::DTToken;

// Checks how a markup line splits into words and tags, how tag parameters are looked up, and when
// a text passes the format check. `Tokens` serves the table of forms and the token limit: it marks
// the spaces first, keeps the marked string alive while the tokenizer reads it, and writes each
// token with its kind and with markers shown as spaces. The parameter tests start from a split
// list and need no tokenizer.
std::vector<std::string> Tokens(const std::string& raw) {
  const std::string marked = DTShared::ReplaceSpaces(raw);
  DTLineTokenizer tokenizer(marked);
  std::vector<std::string> out;
  while (auto t = tokenizer.Next()) {
    out.push_back((t->kind == DTToken::Kind::Tag ? "tag:" : "word:") + DTShared::MarkersToSpaces(t->content));
  }
  return out;
}

// A word keeps its trailing space, and a tag ends the word before it without needing one. Tags
// come out without their brackets.
TEST(Markup, TokensOfEachForm) {
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"I am a hint [hint=myhint]", {"word:I ", "word:am ", "word:a ", "word:hint ", "tag:hint=myhint"}},
      // A space after a tag is a word of its own holding only the marker.
      {"[hint=collectedkey,text=the hint] found", {"tag:hint=collectedkey,text=the hint", "word: ", "word:found"}},
      {"glued[image=eye]word", {"word:glued", "tag:image=eye", "word:word"}},
      {"two  spaces", {"word:two ", "word: ", "word:spaces"}},
      {"[dttext=a fixed run] after", {"tag:dttext=a fixed run", "word: ", "word:after"}},
      // Spaces become markers before trimming, and a marker is not white space.
      {"trailing   ", {"word:trailing ", "word: ", "word: "}},
      {"", {}},
      {"日本語のテキスト。[hint=k]", {"word:日本語のテキスト。", "tag:hint=k"}},
      // Words that end right at, and well past, their eighth character.
      {"abcdefgh[hint=x]", {"word:abcdefgh", "tag:hint=x"}},
      {"abcdefg [hint=x] unbreakablewords", {"word:abcdefg ", "tag:hint=x", "word: ", "word:unbreakablewords"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tokens(c.line), c.tokens) << c.line;
  }
}

TEST(Markup, LastTokenAndRestBefore) {
  const std::string marked = DTShared::ReplaceSpaces("one [hint=a] two");
  DTLineTokenizer tokenizer(marked);
  auto first = tokenizer.Next();
  auto second = tokenizer.Next();
  auto marker = tokenizer.Next();
  auto third = tokenizer.Next();
  ASSERT_TRUE(first && second && marker && third);
  EXPECT_FALSE(first->isLast);
  EXPECT_FALSE(second->isLast);
  // The token is trimmed to the bare marker, but `restBefore` below still has the plain space
  // behind it, which is why two spaces show before "two".
  EXPECT_EQ(marker->content, DTShared::charSpaceReplacement);
  EXPECT_TRUE(third->isLast);
  // What a wrapping line hands to the next one starts at the token that did not fit.
  EXPECT_EQ(DTShared::MarkersToSpaces(second->restBefore), "[hint=a]  two");
  EXPECT_FALSE(tokenizer.Next());
}

// Sixty words and a tag make 61 tokens; reading stops after w0 to w49, so the tag is never
// reached.
TEST(Markup, AtMostFiftyTokensPerLine) {
  std::string line;
  for (int i = 0; i < 60; ++i) line += fmt::format("w{} ", i);
  line += "[nosuchtag=1]";
  const auto tokens = Tokens(line);
  ASSERT_EQ(tokens.size(), 50u);
  EXPECT_EQ(tokens.back(), "word:w49 ");
}

TEST(Markup, AttributeLookup) {
  const auto params = DTLineTokenizer::SplitParameters("labelid=123,selected=True,textkey=my text key,showsolution=true");
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"labelid", "123"},          // the first parameter counts
      {"selected", "True"},        // as written: only "true" selects
      {"textkey", "my text key"},  // spaces inside values
      {"showsolution", "true"},
      {"missing", ""},
      {"text", ""},                // a prefix of a name is not the name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DTLineTokenizer::GetPropertyFromValues(c.key, params), c.value) << c.key;
  }
  // The value ends at the second equals sign.
  EXPECT_EQ(DTLineTokenizer::GetPropertyFromValues("a", {"a=b=c"}), "b");
  // A parameter without an equals sign reads the same as a missing one.
  EXPECT_EQ(DTLineTokenizer::GetPropertyFromValues("a", {"a"}), "");
}

// The result follows the order of the parameters, not of the requested names, and passes over
// `text`.
TEST(Markup, CollectedKeysKeepOrderAndStartWithTheValue) {
  const auto params = DTLineTokenizer::SplitParameters("hint=A,extrahint=B,text=shown,extrahint=C");
  EXPECT_EQ(DTLineTokenizer::GetValuesFromkeys({"hint", "extrahint"}, params),
            (std::vector<std::string>{"A", "B", "C"}));
}

// Opening and closing brackets must match in number, with at least as many equals signs. More are
// fine: the second case has 2, 2 and 3, since one tag holds two parameters.
TEST(Markup, FormatCheck) {
  struct Case {
    const char* text;
    bool valid;
    const char* error;
  };
  const Case cases[] = {
      {"plain words", true, ""},
      {"[hint=a] and [labelid=1,selected=true]", true, ""},
      {"[hint] no value", false, "Incorrect tag count. startchars: 1 endchars: 1 valuechars 0"},
      {"[hint=a", false, "Incorrect tag count. startchars: 1 endchars: 0 valuechars 1"},
      {"a ] b", false, "Incorrect tag count. startchars: 0 endchars: 1 valuechars 0"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, because a valid text is expected to leave it empty.
    std::string error;
    EXPECT_EQ(DTShared::ValidateFormat(c.text, error), c.valid) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Each space gains the marker bytes C6 B1 in front and stays itself. `RemoveMarkers` therefore
// restores the text, while `MarkersToSpaces` suits trimmed tokens whose plain space is gone.
TEST(Markup, MarkerRoundTrip) {
  const std::string marked = DTShared::ReplaceSpaces("a b  c");
  EXPECT_EQ(marked, "a\xC6\xB1 b\xC6\xB1 \xC6\xB1 c");
  EXPECT_EQ(DTShared::RemoveMarkers(marked), "a b  c");
  EXPECT_EQ(DTShared::MarkersToSpaces("a\xC6\xB1"), "a ");
}

}  // namespace
