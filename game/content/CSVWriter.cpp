/*
 * Collects rows of already formatted values and joins them into table text at the end. Set formats
 * a value and Store puts it in the current row, so columns may differ from row to row until
 * ToString lines them up.
 */
#include "game/content/CSVWriter.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

void CSVWriter::NewLine() {
  lines.emplace_back();
  // Growing the vector can move its rows, so the pointer is taken anew each time.
  cline = &lines.back();
}

void CSVWriter::Store(const std::string& column, std::string written) {
  if (cline == nullptr) NewLine();
  for (auto& [name, value] : *cline) {
    if (name == column) {
      // Setting a column twice in one row keeps its place and the later value.
      value = std::move(written);
      return;
    }
  }
  cline->emplace_back(column, std::move(written));
}

void CSVWriter::Set(const std::string& column, const std::string& data) {
  Store(column, data.empty() ? std::string() : "\"" + data + "\"");
}
void CSVWriter::Set(const std::string& column, int data) { Store(column, std::to_string(data)); }
void CSVWriter::Set(const std::string& column, std::int64_t data) { Store(column, std::to_string(data)); }
void CSVWriter::Set(const std::string& column, float data) { Store(column, fmt::format("{}", data)); }
void CSVWriter::Set(const std::string& column, bool data) { Store(column, data ? "1" : "0"); }

std::string CSVWriter::ToString() const {
  std::vector<std::string> columns;
  for (const Row& row : lines) {
    for (const auto& entry : row) {
      if (std::find(columns.begin(), columns.end(), entry.first) == columns.end()) columns.push_back(entry.first);
    }
  }
  // Rows {a:1} and {b:2} give the header `a,b`, then `1,` and `,2`, with no line feed at the end.
  std::string out = fmt::format("{}", fmt::join(columns, ","));
  for (const Row& row : lines) {
    out += '\n';
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) out += ',';
      for (const auto& [name, value] : row) {
        if (name == columns[i]) {
          out += value;
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace game
