#pragma once
// Reader of the comma-separated definition tables.
//
// The grammar is the game's table format, quirks included, and every shipped table must read
// by exactly these rules:
//  - A field ends at a comma, CR or LF outside quotes. A quote outside quotes opens quoting
//    (also in the middle of a field); a quote inside quotes closes it unless a backslash stands
//    before it. So `""` inside a quoted field closes and at once reopens: the field goes on.
//  - A field that starts with a quote loses its first and last character. Nothing else is
//    unescaped while reading; the text getter later turns `""` and `\"` into `"` and `\n`
//    into a line feed.
//  - `line` is never cleared between rows: a row two or more fields short keeps the previous
//    row's values in the columns it does not reach. A row exactly one field short (a row
//    ending with a comma) gets the empty text for its last column.
//  - CR and LF after a row are skipped, so blank lines vanish; CR LF reads like LF.
// A table that cannot be read as a whole throws CSVError (naming the table and the line).
//
// Positions count bytes of the UTF-8 text; every character of the grammar is ASCII.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CSVReader {
 public:
  CSVReader() = default;

  // The header is read only if `data` is present and not empty.
  static CSVReader LoadFromString(const std::optional<std::string>& data, std::string tableName = "");
  // The header is read if `text` is present; an empty text gives a reader with zero columns.
  static CSVReader LoadFromText(const std::optional<std::string>& text, std::string tableName = "");
  // A named text resource, else a file at the path `fileName`, else an empty reader (nothing
  // logged). The table name in errors is `fileName`.
  static CSVReader LoadFromFile(const std::string& fileName);

  // Resets the reader to `s`, reads the header and moves to the first data row.
  void FromString(std::string s);

  // Reads the next row into `line`; false when the end had been reached before the call.
  bool NextLine();
  std::string NextField();
  bool EOL() const;
  bool EOF_() const { return pos >= len; }  // EOF is a macro of the C library
  bool ContainsColumn(const std::string& column) const { return columnsr.count(column) != 0; }

  const std::optional<std::vector<std::string>>& columns() const { return columns_; }
  void SetColumns(std::optional<std::vector<std::string>> columns) { columns_ = std::move(columns); }
  const std::string& rawData() const { return data; }
  const std::string& tableName() const { return tableName_; }
  // The 1-based line of the text on which the row that NextLine reads next begins (for tools
  // that name the line of a row).
  int NextRowLine() const { return LineAt(pos); }
  // How many fields the last NextLine read (a row ending with a comma reads one fewer).
  int FieldsRead() const { return fieldsRead_; }
  // The raw field of the current row, as read (escapes still in it); null when the row map
  // has no value for the column.
  const std::string* RawField(const std::string& column) const;

  // Typed getters of the current row. Columns match exactly (case-sensitive).
  std::string Get(const std::string& column, const std::string& def);
  std::string Get(const std::string& column, const char* def) { return Get(column, std::string(def)); }
  bool Get(const std::string& column, int& res, int def);
  int Get(const std::string& column, int def);
  bool Get(const std::string& column, bool& res, bool def);
  bool Get(const std::string& column, bool def);
  bool Get(const std::string& column, float& res, float def);
  float Get(const std::string& column, float def);

  // Undoes the escapes of a raw field: `""` -> `"`, then `\"` -> `"`, then `\n` -> LF.
  static std::string Unescape(std::string_view raw);
  // The number grammars of the getters (exposed for the definition records).
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<bool> ParseBool(std::string_view text);

  bool ignoreMissingColumns = false;

 private:
  void LogInvalidColumn(const std::string& column) const;
  int LineAt(int position) const;
  [[noreturn]] void Fail(int position, const std::string& what) const;

  std::optional<std::vector<std::string>> columns_;
  std::string data;
  int pos = 0;
  int len = 0;
  std::map<std::string, int> columnsr;
  std::map<std::string, std::string> line;
  std::string tableName_;
  int fieldsRead_ = 0;
};

}  // namespace game
