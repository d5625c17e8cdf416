#pragma once
// One localized string table as the translators keep it: a CSV file with the header
// `key,<locale>,<locale>,...` and one row per entry.
//
// The text is RFC 4180 CSV in UTF-8: fields separated by ",", a field in double quotes may
// hold commas, line breaks and doubled quotes (""); a leading byte-order mark is skipped and
// records may end in CRLF or LF (a CRLF inside a quoted field becomes "\n"). Blank lines are
// skipped. A quote inside an unquoted field is kept as it is.
//
// A file is malformed, and loads nothing, when: the header does not begin with "key", has no
// locale column or names a locale twice; a row has another number of fields than the header;
// a key is empty or repeated; a quoted field is not closed or is followed by anything but a
// comma or the end of the line. The error names the file and the 1-based line.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host {

class StringTable {
 public:
  struct ParseResult;

  // `fileName` is used only in error texts.
  static ParseResult Parse(std::string_view text, std::string_view fileName);

  const std::vector<std::string>& locales() const { return locales_; }
  bool HasLocale(std::string_view code) const { return LocaleColumn(code) >= 0; }
  bool HasKey(const std::string& key) const { return entries_.count(key) != 0; }
  std::size_t size() const { return entries_.size(); }
  // The keys in file order, each with the line its row starts on (for tools that report).
  struct KeyLine {
    std::string key;
    int line = 0;
  };
  const std::vector<KeyLine>& keysInOrder() const { return order_; }
  // The cell of `key` in the column of `locale`; nothing when either is unknown. An empty
  // cell gives the empty text (callers treat it as "not translated").
  std::optional<std::string> Get(const std::string& key, std::string_view locale) const;

 private:
  int LocaleColumn(std::string_view code) const;

  std::vector<std::string> locales_;
  std::unordered_map<std::string, std::vector<std::string>> entries_;
  std::vector<KeyLine> order_;
};

struct StringTable::ParseResult {
  std::optional<StringTable> table;  // set when the text parsed
  std::string error;                 // otherwise: "<file> line <n>: <what>"
  int errorLine = 0;
};

}  // namespace host
