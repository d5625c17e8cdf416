/*
 * Reads a line of marked-up text one tag or word at a time and looks up name=value parameters
 * inside a tag. The constructor drops white space at the end of the line; Next() then moves at_
 * through that view until done_ is set or the token limit is reached. The parameter helpers are
 * static and share no state with the reader: SplitParameters makes the list that the two lookups
 * search.
 */
#include "game/dynamictext/DTLineTokenizer.h"

#include <algorithm>

#include "game/dynamictext/DTShared.h"

namespace game {
namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The value part of one "name=value[=...]" parameter: between the first and second '='.
std::string ValueOf(std::string_view parameter, std::size_t firstEquals) {
  // With "size=12=x" the first '=' is at 4 and the second at 7, so 7 - 4 - 1 = 2 characters from
  // position 5 give "12". Without a second '=' the value runs to the end.
  const std::size_t second = parameter.find(DTShared::valueTagChar, firstEquals + 1);
  return std::string(parameter.substr(firstEquals + 1, second == std::string_view::npos
                                                           ? std::string_view::npos
                                                           : second - firstEquals - 1));
}

}  // namespace

DTLineTokenizer::DTLineTokenizer(std::string_view line) : line_(TrimEnd(line)) {}

std::string_view DTLineTokenizer::TrimEnd(std::string_view s) {
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view DTLineTokenizer::TrimStart(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view DTLineTokenizer::Trim(std::string_view s) { return TrimStart(TrimEnd(s)); }

std::optional<DTToken> DTLineTokenizer::Next() {
  if (done_ || read_ >= MAX_TOKENS) return std::nullopt;
  // line_ has no white space at its end, so only the front of the unread part needs trimming.
  const std::string_view unread = line_.substr(at_);
  const std::string_view rest = TrimStart(unread);
  if (rest.empty()) {
    done_ = true;
    return std::nullopt;
  }
  // at_ counts from the start of line_, so the trimmed white space is added back: for "ab [x]"
  // with at_ 2, unread has 4 characters and rest 3, which puts the tag at 3.
  const std::size_t restAt = at_ + (unread.size() - rest.size());
  ++read_;
  DTToken token;
  token.restBefore = rest;
  if (rest.front() == DTShared::startTagChar) {
    const std::size_t close = rest.find(DTShared::endTagChar);
    // An unclosed tag cannot pass the format check; read it to the end rather than guess.
    const std::size_t end = close == std::string_view::npos ? rest.size() : close;
    token.kind = DTToken::Kind::Tag;
    token.content = DTShared::RemoveMarkers(rest.substr(1, end - 1));
    // Steps over the ']'. A tag that ends the line, or an unclosed one, puts at_ at line_.size(),
    // which is still a valid start for substr.
    at_ = end + 1 < rest.size() ? restAt + end + 1 : line_.size();
    token.isLast = TrimStart(line_.substr(at_)).empty();
    done_ = token.isLast;
    return token;
  }
  token.kind = DTToken::Kind::Word;
  // A word runs to the first space or '['; words are short, so one plain scan finds either.
  std::size_t end = 0;
  while (end < rest.size() && rest[end] != ' ' && rest[end] != DTShared::startTagChar) ++end;
  token.content = std::string(rest.substr(0, end));
  at_ = restAt + end;
  // The line's end was trimmed, so a word that stops at a space or '[' has more text after it.
  if (end == rest.size()) {
    token.isLast = true;
    done_ = true;
  }
  return token;
}

std::vector<std::string> DTLineTokenizer::SplitParameters(std::string_view inside) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = inside.find(DTShared::paramSplitChar, at);
    // Empty pieces are kept: "a=1,,b=2" gives three entries, and an empty inside gives one empty
    // entry.
    out.emplace_back(inside.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return out;
}

std::string DTLineTokenizer::GetPropertyFromValues(std::string_view key, const std::vector<std::string>& values) {
  for (const std::string& p : values) {
    const std::size_t eq = p.find(DTShared::valueTagChar);
    if (eq != std::string::npos && std::string_view(p).substr(0, eq) == key) return ValueOf(p, eq);
  }
  return {};
}

std::vector<std::string> DTLineTokenizer::GetValuesFromkeys(const std::vector<std::string>& keys,
                                                            const std::vector<std::string>& values) {
  std::vector<std::string> out;
  for (const std::string& p : values) {
    const std::size_t eq = p.find(DTShared::valueTagChar);
    if (eq == std::string::npos) continue;
    const std::string_view name = std::string_view(p).substr(0, eq);
    // Results follow the order of values, not of keys, and a name that occurs twice contributes
    // twice.
    if (std::find(keys.begin(), keys.end(), name) != keys.end()) out.push_back(ValueOf(p, eq));
  }
  return out;
}

}  // namespace game
