/*
 * Turns CSV text into a table of cells by key and locale, and answers lookups in it. SplitRecords
 * cuts the text into raw fields and knows nothing of keys or locales; Parse then checks header and
 * rows and moves the cells into the table. The first fault ends the parse and drops the half-built
 * table, so a result carries either a table or an error. Each row's cells stand in the order of
 * locales_, so the column LocaleColumn finds indexes any row directly.
 */
#include "host/platform/StringTable.h"

#include <fmt/format.h>

namespace host {
namespace {

// A record that is kept has at least one field, because blank lines are dropped before the field
// loop; Parse relies on this when it calls front().
struct Record {
  std::vector<std::string> fields;
  int line = 0;  // where the record starts
};

// Splits CSV text into records. Fills `error`/`errorLine` and stops at the first fault.
bool SplitRecords(std::string_view text, std::vector<Record>& records, std::string& error, int& errorLine) {
  std::size_t i = 0;
  int line = 1;
  const std::size_t n = text.size();
  auto atLineEnd = [&](std::size_t at) { return at >= n || text[at] == '\n' || text[at] == '\r'; };
  // Takes CRLF, a lone LF or a lone CR as one line end, so the line count rises by one for each.
  auto skipLineEnd = [&](std::size_t& at) {
    if (at < n && text[at] == '\r') ++at;
    if (at < n && text[at] == '\n') ++at;
    ++line;
  };

  while (i < n) {
    Record record;
    record.line = line;
    // A blank line is no record.
    if (atLineEnd(i)) {
      skipLineEnd(i);
      continue;
    }
    while (true) {
      std::string field;
      if (i < n && text[i] == '"') {
        // An unclosed quote swallows the rest of the text, so the error names the line where the
        // quote opened.
        const int openedAt = line;
        ++i;
        bool closed = false;
        while (i < n) {
          char c = text[i];
          if (c == '"') {
            // A doubled quote stands for one: "a""b" in the file gives a"b.
            if (i + 1 < n && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          if (c == '\r' && i + 1 < n && text[i + 1] == '\n') {
            field += '\n';
            i += 2;
            ++line;
            continue;
          }
          if (c == '\n') ++line;
          field += c;
          ++i;
        }
        if (!closed) {
          error = "a quoted field is not closed";
          errorLine = openedAt;
          return false;
        }
        if (i < n && text[i] != ',' && !atLineEnd(i)) {
          error = "text after the closing quote of a field";
          errorLine = line;
          return false;
        }
      } else {
        while (i < n && text[i] != ',' && !atLineEnd(i)) field += text[i++];
      }
      record.fields.push_back(std::move(field));
      // After a comma another field always follows, even an empty one: "a," at the end of the text
      // gives two fields.
      if (i < n && text[i] == ',') {
        ++i;
        continue;
      }
      break;  // end of line or of text
    }
    if (i < n) skipLineEnd(i);
    records.push_back(std::move(record));
  }
  return true;
}

}  // namespace

StringTable::ParseResult StringTable::Parse(std::string_view text, std::string_view fileName) {
  ParseResult result;
  auto fail = [&](int line, const std::string& what) {
    result.error = fmt::format("{0} line {1}: {2}", fileName, line, what);
    result.errorLine = line;
    return result;
  };

  // Left in place, the mark would become part of the first field and the "key" check below would
  // fail.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<Record> records;
  std::string error;
  int errorLine = 0;
  if (!SplitRecords(text, records, error, errorLine)) return fail(errorLine, error);
  if (records.empty()) return fail(1, "no header (expected key,<locale>,...)");

  const Record& header = records.front();
  if (header.fields.front() != "key") {
    return fail(header.line, fmt::format("the first column is \"{0}\", expected \"key\"", header.fields.front()));
  }
  if (header.fields.size() < 2) return fail(header.line, "no locale column in the header");
  StringTable table;
  for (std::size_t c = 1; c < header.fields.size(); ++c) {
    const std::string& code = header.fields[c];
    if (code.empty()) return fail(header.line, fmt::format("column {0} of the header is empty", c + 1));
    if (table.HasLocale(code)) return fail(header.line, fmt::format("locale \"{0}\" appears twice", code));
    table.locales_.push_back(code);
  }

  std::unordered_map<std::string, int> firstLine;
  for (std::size_t r = 1; r < records.size(); ++r) {
    Record& record = records[r];
    if (record.fields.size() != header.fields.size()) {
      return fail(record.line, fmt::format("{0} fields, the header has {1}", record.fields.size(), header.fields.size()));
    }
    std::string& key = record.fields.front();
    if (key.empty()) return fail(record.line, "empty key");
    auto [it, inserted] = firstLine.emplace(key, record.line);
    if (!inserted) return fail(record.line, fmt::format("key \"{0}\" repeats line {1}", key, it->second));
    // Starts after the key, so cells[0] belongs to locales_[0]. The field count check above
    // guarantees one cell per locale.
    std::vector<std::string> cells(std::make_move_iterator(record.fields.begin() + 1),
                                   std::make_move_iterator(record.fields.end()));
    // The key is copied here before the next line moves it away; the other order would record an
    // emptied key.
    table.order_.push_back({key, record.line});
    table.entries_.emplace(std::move(key), std::move(cells));
  }
  result.table = std::move(table);
  return result;
}

// Counts locales without the key column: for the header key,en,de the column of "de" is 1.
int StringTable::LocaleColumn(std::string_view code) const {
  for (std::size_t i = 0; i < locales_.size(); ++i) {
    if (locales_[i] == code) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> StringTable::Get(const std::string& key, std::string_view locale) const {
  int column = LocaleColumn(locale);
  if (column < 0) return std::nullopt;
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second[static_cast<std::size_t>(column)];
}

}  // namespace host
