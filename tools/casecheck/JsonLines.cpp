/*
 * Scans a JSON text once, in the constructor, and stores the line where each value it reaches
 * starts, keyed by JSON pointer. Value calls itself for nested values, while Skip and String move
 * the shared position and line count forward. A fault sets failed_, which stops the scan at all
 * levels, and LineOf later only searches the finished map.
 */
#include "tools/casecheck/JsonLines.h"

#include <cctype>

namespace tools {

JsonLines::JsonLines(std::string_view text) : text_(text) {
  Skip();
  if (at_ < text_.size()) Value("");
}

int JsonLines::LineOf(std::string_view pointer) const {
  std::string p(pointer);
  while (true) {
    // Cuts one step at a time: "/a/2/id" falls back to "/a/2", then "/a", then the root.
    if (auto it = lines_.find(p); it != lines_.end()) return it->second;
    if (p.empty()) return 0;
    p.erase(p.rfind('/') == std::string::npos ? 0 : p.rfind('/'));
  }
}

void JsonLines::Skip() {
  // The cast is needed because isspace is undefined for negative char values, which bytes above
  // 127 can be.
  while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
    if (text_[at_] == '\n') ++line_;
    ++at_;
  }
}

// A string starting at the quote, unescaped only as far as a pointer needs (keys with escapes
// are rare; their pointer keeps the escaped text).
std::string JsonLines::String() {
  std::string out;
  ++at_;
  while (at_ < text_.size() && text_[at_] != '"') {
    if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
    if (text_[at_] == '\n') ++line_;
    out += text_[at_++];
  }
  if (at_ >= text_.size()) failed_ = true;
  ++at_;
  return out;
}

void JsonLines::Value(const std::string& pointer) {
  if (failed_ || at_ >= text_.size()) {
    failed_ = true;
    return;
  }
  // emplace keeps the first line when an object repeats a key.
  lines_.emplace(pointer, line_);
  const char c = text_[at_];
  if (c == '{' || c == '[') {
    const bool object = c == '{';
    ++at_;
    Skip();
    int index = 0;
    while (!failed_ && at_ < text_.size() && text_[at_] != (object ? '}' : ']')) {
      std::string name = std::to_string(index++);
      if (object) {
        if (text_[at_] != '"') {
          failed_ = true;
          return;
        }
        name.clear();
        for (char k : String())
          name += k == '~' ? std::string("~0") : k == '/' ? std::string("~1") : std::string(1, k);
        Skip();
        if (at_ >= text_.size() || text_[at_] != ':') {
          failed_ = true;
          return;
        }
        ++at_;
        Skip();
      }
      Value(pointer + "/" + name);
      Skip();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        Skip();
      }
    }
    ++at_;
    return;
  }
  if (c == '"') {
    String();
    return;
  }
  while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']' &&
         !std::isspace(static_cast<unsigned char>(text_[at_]))) {
    ++at_;
  }
}

}  // namespace tools
