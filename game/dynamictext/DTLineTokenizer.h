#pragma once
// Cuts one line of dynamic text into tokens: tags ("[...]", read up to the first ']') and
// words (runs without a space; a word directly followed by '[' ends before it). The line
// reads at most MAX_TOKENS tokens, a skipped tag included; the rest of the line is dropped.
//
// The line object turns each token into a component and may stop early when the component
// does not fit (the line wraps): `restBefore` of a token is the text, from that token on, to
// hand to the next line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct DTToken {
  enum class Kind { Tag, Word };
  Kind kind = Kind::Word;
  std::string content;     // a word as written (marker included); a tag's inside without markers
  // The trimmed remaining text that starts with this token; it points into the line read.
  std::string_view restBefore;
  bool isLast = false;     // nothing follows it on the line
};

class DTLineTokenizer {
 public:
  static constexpr int MAX_TOKENS = 50;

  // Reads `line` in place: the text must outlive the tokenizer (and the tokens' views).
  explicit DTLineTokenizer(std::string_view line);
  explicit DTLineTokenizer(const char* line) : DTLineTokenizer(std::string_view(line)) {}
  explicit DTLineTokenizer(std::string&&) = delete;  // a temporary would be gone before the tokens

  std::optional<DTToken> Next();
  int tokensRead() const { return read_; }

  // Whitespace trimming as the markup defines it (the marker U+01B1 is not white space).
  static std::string_view TrimStart(std::string_view s);
  static std::string_view TrimEnd(std::string_view s);
  static std::string_view Trim(std::string_view s);

  // The parameter lookups of a tag's inside, split at ','. For a named attribute the first
  // parameter whose name (the part before its first '=') matches and that has a '=' gives the
  // text between its first and second '='; otherwise empty.
  static std::vector<std::string> SplitParameters(std::string_view inside);
  static std::string GetPropertyFromValues(std::string_view key, const std::vector<std::string>& values);
  // Every parameter, in order, whose name is one of `keys` contributes its value.
  static std::vector<std::string> GetValuesFromkeys(const std::vector<std::string>& keys,
                                                    const std::vector<std::string>& values);

 private:
  std::string_view line_;
  std::size_t at_ = 0;  // where the unread part of line_ begins
  int read_ = 0;
  bool done_ = false;
};

}  // namespace game
