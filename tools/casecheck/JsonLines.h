#pragma once
// The line of every value of a JSON text, by its JSON pointer ("/explorationElements/2/id"),
// so that a finding about a place in a scenario file can name the line an author's editor
// shows. The text is scanned once; a text that is not well-formed keeps the lines of what was
// read before the fault.
#include <string>
#include <string_view>
#include <unordered_map>

namespace tools {

class JsonLines {
 public:
  explicit JsonLines(std::string_view text);

  // The line (from 1) of the value at `pointer`; for a pointer into something the text does
  // not have, the line of its nearest parent that it has; 0 when not even the root was read.
  int LineOf(std::string_view pointer) const;

 private:
  void Value(const std::string& pointer);
  void Skip();
  std::string String();

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  bool failed_ = false;
  std::unordered_map<std::string, int> lines_;
};

}  // namespace tools
