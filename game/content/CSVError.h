#pragma once
// A table that cannot be read as a whole: a duplicate column name, a row with more fields
// than the header, a lone quote at the very end. The message names the table and the line.
#include <stdexcept>
#include <string>

namespace game {

class CSVError : public std::runtime_error {
 public:
  CSVError(const std::string& table, int line, const std::string& what);
  const std::string& table() const { return table_; }
  int line() const { return line_; }

 private:
  std::string table_;
  int line_;
};

}  // namespace game
