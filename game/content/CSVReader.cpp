/*
 * Turns comma-separated text into rows whose fields are looked up by column name and converted to
 * text, int, bool or float. FromString takes the text and reads the header through NextField,
 * which moves the shared cursor `pos`. NextLine moves the same cursor to fill `line`, and the
 * getters read from that map, so they need a NextLine call first. Missing columns and unreadable
 * numbers fall back to a default, while a broken table structure goes through Fail and throws.
 */
#include "game/content/CSVReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "game/content/CSVError.h"
#include "game/content/TextResources.h"
#include "host/core/Log.h"
#include "host/core/Strings.h"

namespace game {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// ---- construction ----

CSVReader CSVReader::LoadFromString(const std::optional<std::string>& data, std::string tableName) {
  CSVReader reader;
  reader.tableName_ = std::move(tableName);
  if (data && !data->empty()) reader.FromString(*data);
  return reader;
}

CSVReader CSVReader::LoadFromText(const std::optional<std::string>& text, std::string tableName) {
  CSVReader reader;
  reader.tableName_ = std::move(tableName);
  // Even an empty text goes through FromString, so columns() then holds an empty list instead of
  // nothing.
  if (text) reader.FromString(*text);
  return reader;
}

CSVReader CSVReader::LoadFromFile(const std::string& fileName) {
  if (std::optional<std::string> resource = TextResources::Load(fileName)) {
    return LoadFromText(resource, fileName);
  }
  std::error_code ec;
  if (std::filesystem::is_regular_file(fileName, ec)) {
    // Binary mode keeps CR LF as it stands in the file; the grammar handles both characters
    // itself.
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromText(text.str(), fileName);
  }
  CSVReader empty;
  empty.tableName_ = fileName;
  return empty;
}

void CSVReader::FromString(std::string s) {
  data = std::move(s);
  pos = 0;
  len = static_cast<int>(data.size());
  columnsr.clear();
  columns_.reset();
  int i = 0;
  while (!EOL()) {
    std::string field = NextField();
    if (columnsr.count(field) != 0) {
      host::Log::Warning(fmt::format("({0}): Duplicate column: {1}", "CSVReader", field));
    }
    columnsr[field] = i;
    ++i;
  }
  // A repeated name keeps its last index but adds no map entry, so some index must reach past the
  // end. For `a,b,a` the map holds a=2 and b=1, its size is 2, and index 2 fails the check below
  // before it could write outside `names`.
  std::vector<std::string> names(columnsr.size());
  for (const auto& [name, index] : columnsr) {
    if (index >= static_cast<int>(names.size())) {
      Fail(0, fmt::format("duplicate column name '{}' in the header", name));
    }
    names[static_cast<std::size_t>(index)] = name;
  }
  columns_ = std::move(names);
  NextLine();  // only steps over the header's line break
}

// ---- reading ----

bool CSVReader::EOL() const {
  // The end of the text counts as a line end, so field loops also stop on a last row without a
  // line break.
  if (pos >= len) return true;
  const char c = data[static_cast<std::size_t>(pos)];
  return c == '\r' || c == '\n';
}

// Returns the field at `pos` and steps over the comma after it, but not over a line break. That
// step is what lets a loop move past empty fields. In `"a,""b""",7` the first comma is inside
// quotes and stays, each `""` closes and reopens, and the result is `a,""b""` with its inner pairs
// still doubled.
std::string CSVReader::NextField() {
  const int start = pos;
  int q = 0;
  if (pos < len) {
    while (true) {
      const char c = data[static_cast<std::size_t>(pos)];
      if ((c == ',' || c == '\r' || c == '\n') && q == 0) break;
      if (q == 0 && c == '"') {
        q = 1;
      } else if (c == '"' && (pos == 0 || data[static_cast<std::size_t>(pos - 1)] != '\\')) {
        q = 0;
      }
      ++pos;
      if (pos >= len) break;
    }
  }
  std::string field = data.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos - start));
  if (!field.empty() && field.front() == '"') {
    // An open quote carries the scan across commas and line breaks, so a length of one means the
    // quote was the last byte of the text.
    if (field.size() < 2) Fail(start, "a quoted field is cut off by the end of the table");
    field = field.substr(1, field.size() - 2);
  }
  if (pos < len && data[static_cast<std::size_t>(pos)] == ',') ++pos;
  return field;
}

bool CSVReader::NextLine() {
  if (pos >= len) return false;
  const std::vector<std::string> none;
  const std::vector<std::string>& names = columns_ ? *columns_ : none;
  std::size_t index = 0;
  while (!EOL()) {
    const int fieldStart = pos;
    std::string field = NextField();
    // Checked before the write, since names[index] would otherwise read past the header.
    if (index >= names.size()) {
      Fail(fieldStart, fmt::format("more fields than the {} columns of the header", names.size()));
    }
    line[names[index]] = std::move(field);
    ++index;
  }
  fieldsRead_ = static_cast<int>(index);
  // The empty test comes first because size() - 1 would wrap around for zero columns. With header
  // `a,b,c`, the row `1,2,` stops at index 2 and c becomes empty; the row `1` stops at index 1, so
  // b and c keep their earlier values.
  if (!names.empty() && index == names.size() - 1) line[names.back()] = "";
  while (pos < len && (data[static_cast<std::size_t>(pos)] == '\r' || data[static_cast<std::size_t>(pos)] == '\n')) {
    ++pos;
  }
  return true;
}

// The pointer leads into `line`, so a later NextLine can change the text behind it.
const std::string* CSVReader::RawField(const std::string& column) const {
  auto it = line.find(column);
  return it == line.end() ? nullptr : &it->second;
}

int CSVReader::LineAt(int position) const {
  const auto end = data.begin() + std::min(position, len);
  return 1 + static_cast<int>(std::count(data.begin(), end, '\n'));
}

void CSVReader::Fail(int position, const std::string& what) const { throw CSVError(tableName_, LineAt(position), what); }

// ---- getters ----

void CSVReader::LogInvalidColumn(const std::string& column) const {
  if (!ignoreMissingColumns) host::Log::Warning("CSVReader: invalid column: " + column);
}

// Each pass works on the result of the one before: `\""` becomes `\"` and then `"`. A backslash
// has no escape of its own, so `\\n` ends as a backslash and a line feed.
std::string CSVReader::Unescape(std::string_view raw) {
  std::string s = host::ReplaceAll(raw, "\"\"", "\"");
  s = host::ReplaceAll(s, "\\\"", "\"");
  return host::ReplaceAll(s, "\\n", "\n");
}

// A missing column is logged, but an empty value gives `def` silently. The typed getters pass ""
// here, so both cases reach their parsers as empty text.
std::string CSVReader::Get(const std::string& column, const std::string& def) {
  const std::string* raw = RawField(column);
  if (raw == nullptr) {
    LogInvalidColumn(column);
    return def;
  }
  std::string value = Unescape(*raw);
  return value.empty() ? def : value;
}

std::optional<int> CSVReader::ParseInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long long value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    // The limit is one above the int maximum so that the digits of -2147483648 get through; the
    // range check after the sign then refuses +2147483648. Stopping here also keeps a long run of
    // digits from overflowing `value`.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<bool> CSVReader::ParseBool(std::string_view text) {
  // Numbers are tried first, so `2` and `-1` are true and `0` is false. A number outside the int
  // range matches neither form and gives no value.
  if (std::optional<int> number = ParseInt(text)) return *number != 0;
  const std::string_view word = Trim(text);
  if (EqualsIgnoreCase(word, "true")) return true;
  if (EqualsIgnoreCase(word, "false")) return false;
  return std::nullopt;
}

// The invariant number notation: blanks around, a leading or a trailing sign or parentheses
// for a negative value, ',' group separators before the point, '.' as the point, an exponent.
std::optional<float> CSVReader::ParseFloat(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  bool signSeen = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    signSeen = true;
    text = Trim(text.substr(1, text.size() - 2));
  }
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    // Parentheses already mean negative, so `(-5)` is refused rather than negated twice.
    if (signSeen) return std::nullopt;
    negative = text.front() == '-';
    signSeen = true;
    text = Trim(text.substr(1));
  } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
    if (signSeen) return std::nullopt;
    negative = text.back() == '-';
    signSeen = true;
    text = Trim(text.substr(0, text.size() - 1));
  }
  if (EqualsIgnoreCase(text, "Infinity")) return negative ? -std::numeric_limits<float>::infinity()
                                                          : std::numeric_limits<float>::infinity();
  if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<float>::quiet_NaN();

  // Gathers the number in the form from_chars accepts, without sign or group commas: `(1,234.5)`
  // leaves `1234.5` here and returns -1234.5. Group sizes are not checked, so `1,2,3` reads as
  // 123.
  std::string digits;
  std::size_t i = 0;
  bool mantissaDigits = false;
  for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ','); ++i) {
    if (text[i] == ',') {
      if (!mantissaDigits) return std::nullopt;  // a group separator needs digits before it
      continue;
    }
    mantissaDigits = true;
    digits += text[i];
  }
  if (i < text.size() && text[i] == '.') {
    digits += '.';
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      mantissaDigits = true;
      digits += text[i];
    }
  }
  // Digits on one side of the point are enough: `5.` and `.5` pass, a lone `.` does not.
  if (!mantissaDigits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    digits += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
    bool exponentDigits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      exponentDigits = true;
      digits += text[i];
    }
    if (!exponentDigits) return std::nullopt;
  }
  // Anything left over refuses the whole text, such as the comma in `1.5,000` or the second sign
  // in `-5-`.
  if (i != text.size()) return std::nullopt;
  float value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars leaves `value` unchanged in this case, so the result is chosen from the text:
  // `1e99` gives infinity and `1e-99` gives zero. The sign is applied afterwards, making `-1e99`
  // negative infinity.
  if (result.ec == std::errc::result_out_of_range) {
    // Too large overflows to infinity, too small underflows to zero.
    const bool large = digits.find("e-") == std::string::npos;
    value = large ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// `res` is written either way; the return value tells a parsed number from the default, even when
// the two are equal.
bool CSVReader::Get(const std::string& column, int& res, int def) {
  const std::optional<int> value = ParseInt(Get(column, ""));
  res = value.value_or(def);
  return value.has_value();
}

int CSVReader::Get(const std::string& column, int def) {
  int res = def;
  if (!Get(column, res, def)) LogInvalidColumn(column);
  return res;
}

bool CSVReader::Get(const std::string& column, bool& res, bool def) {
  const std::optional<bool> value = ParseBool(Get(column, ""));
  res = value.value_or(def);
  return value.has_value();
}

bool CSVReader::Get(const std::string& column, bool def) {
  bool res = def;
  if (!Get(column, res, def)) LogInvalidColumn(column);
  return res;
}

bool CSVReader::Get(const std::string& column, float& res, float def) {
  const std::string text = Get(column, "");
  const std::optional<float> value = text.empty() ? std::nullopt : ParseFloat(text);
  res = value.value_or(def);
  return value.has_value();
}

float CSVReader::Get(const std::string& column, float def) {
  float res = def;
  if (!Get(column, res, def)) LogInvalidColumn(column);
  return res;
}

}  // namespace game
