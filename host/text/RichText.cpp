/*
 * Splits marked-up text into spans of one style each. ReadTag recognises a single tag, and
 * ParseRichText keeps the open tags as stacks and counters from which it works out the current
 * style. Anything that isn't a known, well-formed tag, or that closes something not open, stays in
 * the text as written.
 */
#include "host/text/RichText.h"

#include <charconv>

namespace host {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class TagKind { None, Color, Bold, Italic, Size, Sub };

struct Tag {
  TagKind kind = TagKind::None;
  bool closing = false;
  Color color;
  int size = 0;
};

// Reads a tag starting at text[0] == '<'. Returns its length, or 0 when it is not one of ours.
std::size_t ReadTag(std::string_view text, Tag& tag) {
  // Without a closing bracket nothing is consumed, and the caller keeps the '<' as text.
  const std::size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view body = text.substr(1, close - 1);
  tag = Tag{};
  if (!body.empty() && body[0] == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    if (body == "color") tag.kind = TagKind::Color;
    else if (body == "b") tag.kind = TagKind::Bold;
    else if (body == "i") tag.kind = TagKind::Italic;
    else if (body == "size") tag.kind = TagKind::Size;
    else if (body == "sub") tag.kind = TagKind::Sub;
    else return 0;
    return close + 1;
  }
  if (body == "b") tag.kind = TagKind::Bold;
  else if (body == "i") tag.kind = TagKind::Italic;
  else if (body == "sub") tag.kind = TagKind::Sub;
  else if (body.starts_with("color=")) {
    if (!ParseHtmlColor(body.substr(6), tag.color)) return 0;
    tag.kind = TagKind::Color;
  } else if (body.starts_with("size=")) {
    const std::string_view v = body.substr(5);
    int size = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value must be a number from 1 to 4096. "12px" is refused because parsing stops at
    // the p, and the tag then shows as plain text.
    if (ec != std::errc{} || end != v.data() + v.size() || size <= 0 || size > 4096) return 0;
    tag.kind = TagKind::Size;
    tag.size = size;
  } else {
    return 0;
  }
  return close + 1;
}

}  // namespace

// Accepts a lower-case colour name, #rrggbb or #rrggbbaa, optionally in double quotes. On failure,
// out is left untouched.
bool ParseHtmlColor(std::string_view value, Color& out) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},     {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}}, {"yellow", {1, 1, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Named& n : kNames) {
    if (value == n.name) {
      out = n.color;
      return true;
    }
  }
  if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return false;
  // Alpha starts at 1 and keeps that value when only six digits are given.
  float c[4] = {1, 1, 1, 1};
  // Each pass reads two digits: seven characters give i = 0 to 2, nine give 0 to 3. "#ff8000"
  // yields 1, 128/255 and 0.
  for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
    const int hi = HexDigit(value[1 + i * 2]), lo = HexDigit(value[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

std::vector<StyledSpan> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
  std::vector<StyledSpan> spans;
  if (!richText) {
    if (!text.empty()) spans.push_back({std::string(text), base});
    return spans;
  }
  // Colours and sizes are stacks, so closing a tag brings back the value around it. The other
  // styles only need a count of open tags.
  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0, sub = 0;
  auto style = [&] {
    TextStyle s = base;
    if (!colors.empty()) {
      s.color = colors.back();
      s.colorTagged = true;
    }
    if (!sizes.empty()) s.size = sizes.back();
    // Tags can add bold or italic to the base style but can't switch off what the base has.
    s.bold = base.bold || bold > 0;
    s.italic = base.italic || italic > 0;
    s.sub = sub > 0;
    return s;
  };
  std::string current;
  TextStyle currentStyle = style();
  // Uses the style in force while the text was gathered, so it must run before currentStyle is
  // replaced.
  auto flush = [&] {
    if (!current.empty()) spans.push_back({std::move(current), currentStyle});
    current.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      Tag tag;
      const std::size_t len = ReadTag(text.substr(i), tag);
      bool applied = len > 0;
      if (applied) {
        if (tag.closing) {
          switch (tag.kind) {
            // Each kind is tracked separately, so tags need not nest: in "<b><i>x</b>y</i>" the y
            // is italic only. A closing tag with nothing open is not applied and stays visible.
            case TagKind::Color: applied = !colors.empty(); if (applied) colors.pop_back(); break;
            case TagKind::Size: applied = !sizes.empty(); if (applied) sizes.pop_back(); break;
            case TagKind::Bold: applied = bold > 0; if (applied) --bold; break;
            case TagKind::Italic: applied = italic > 0; if (applied) --italic; break;
            case TagKind::Sub: applied = sub > 0; if (applied) --sub; break;
            case TagKind::None: applied = false; break;
          }
        } else {
          switch (tag.kind) {
            case TagKind::Color: colors.push_back(tag.color); break;
            case TagKind::Size: sizes.push_back(tag.size); break;
            case TagKind::Bold: ++bold; break;
            case TagKind::Italic: ++italic; break;
            case TagKind::Sub: ++sub; break;
            case TagKind::None: break;
          }
        }
      }
      if (applied) {
        const TextStyle next = style();
        // A tag that leaves the style as it was starts no new span: "a<b>b<b>c</b></b>" gives "a"
        // and a bold "bc".
        if (!(next == currentStyle)) {
          flush();
          currentStyle = next;
        }
        i += len;
        continue;
      }
    }
    // A '<' that starts no applied tag is copied alone and scanning goes on at the next character,
    // so in "<<b>x" the first bracket is text and the tag still works.
    current += text[i];
    ++i;
  }
  flush();
  return spans;
}

// Uses the same parser as display, so exactly the tags that would take effect are removed:
// "a<b>b</b></i>" becomes "ab</i>".
std::string StripRichText(std::string_view text) {
  std::string out;
  for (const StyledSpan& s : ParseRichText(text, TextStyle{}, true)) out += s.text;
  return out;
}

}  // namespace host
