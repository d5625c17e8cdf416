#pragma once
// Builds table text from rows of named values. Text values are stored inside double quotes
// exactly as given (no escaping of quotes, backslashes or line breaks); numbers in their
// decimal form; yes/no as 1 or 0. The header is the union of all rows' columns in order of
// first appearance; rows follow, each after a single LF; a column a row lacks is empty.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

class CSVWriter {
 public:
  void NewLine();
  void Set(const std::string& column, const std::string& data);
  void Set(const std::string& column, const char* data) { Set(column, data ? std::string(data) : std::string()); }
  void Set(const std::string& column, int data);
  void Set(const std::string& column, std::int64_t data);
  void Set(const std::string& column, float data);
  void Set(const std::string& column, bool data);

  std::string ToString() const;

 private:
  using Row = std::vector<std::pair<std::string, std::string>>;  // column -> written form
  void Store(const std::string& column, std::string written);

  std::vector<Row> lines;
  Row* cline = nullptr;  // the last row of `lines`
};

}  // namespace game
