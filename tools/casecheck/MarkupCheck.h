#pragma once
// Reads one localized text as the dynamic-text engine does — split into paragraphs at line
// breaks, each checked with DTShared::ValidateFormat and cut into tokens by DTLineTokenizer —
// and tells what it holds (hint words, blanks) and every fault of its markup.
//
// Beyond the game's own count check it rejects what the engine reads without a defined
// meaning: a ']' outside a tag, a '[' inside one, a tag that is not closed, a tag or an
// attribute without '=' or with a second one, an empty value or parameter, an attribute the
// tag does not take (or gives twice) and a yes/no attribute that is neither true nor false.
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct MarkupHint {
  std::string key;    // a key the word collects: the tag's value, then its hint= and extrahint=
  int paragraph = 0;  // 0-based line of the text it is on
  int token = 0;      // where in the text: the count of tokens before it
};

struct MarkupBlank {
  std::string pid;      // the blank's puzzle id
  std::string textKey;  // the word already placed in it; empty for none
  int paragraph = 0;
  int token = 0;
};

struct MarkupProblem {
  int paragraph = 0;
  int token = 0;
  std::string what;
};

struct MarkupFacts {
  std::vector<MarkupHint> hints;
  std::vector<MarkupBlank> blanks;
  std::vector<MarkupProblem> problems;
  std::vector<std::string> images;  // the ids of its inline pictures, in order
};

class MarkupCheck {
 public:
  static MarkupFacts Read(std::string_view text);

 private:
  static void ReadTag(std::string_view inside, bool closed, int paragraph, int token, MarkupFacts& facts);
};

}  // namespace tools
