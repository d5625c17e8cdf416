/*
 * Checks the intermission files of a content folder and ties each finding to a line of the JSON
 * text. Run gathers the files, loads the string table once and gives both to a FileCheck, which
 * parses each file with the game's parser and then checks its music, pictures and bubble texts.
 * The parsed data carries no lines, so FileCheck builds a JSON pointer for the value at fault and
 * LineOf walks the text again with a LineFinder. FileCheck holds the current file's text in a
 * member, which must be set before a pointer is looked up.
 */
#include "tools/casecheck/IntermissionCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "game/navigation/IntermissionSceneData.h"
#include "host/core/Log.h"
#include "host/core/StrictJson.h"
#include "host/platform/ResourceStore.h"
#include "host/platform/StringTable.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using Level = IntermissionCheck::Finding::Level;

// Walks JSON text far enough to tell on which line each value starts. The text is known to be
// JSON that the library read (or is walked only up to where it stops making sense).
class LineFinder {
 public:
  // Both strings are held by reference and must outlive the finder. Position and line are not
  // reset, so one finder serves one search.
  LineFinder(const std::string& text, const std::string& target) : text_(text), target_(target) {}

  // Starts at the root, whose pointer is empty. With "/music" as the target and that key on the
  // second line, Skip has counted one line break by the time the value is compared, so the result
  // is 2.
  int Find() {
    Value("");
    return found_.value_or(1);
  }

 private:
  // The one place where line_ grows. That is enough for valid JSON, which cannot have a raw line
  // break inside a string.
  void Skip() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        ++line_;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++at_;
    }
  }
  // Also true once the target is found, so the loops of all the enclosing values stop without
  // reading on.
  bool Done() const { return found_.has_value() || at_ >= text_.size(); }

  std::string String() {
    std::string out;
    ++at_;  // the opening quote
    while (at_ < text_.size() && text_[at_] != '"') {
      // Steps over the backslash, so that an escaped quote does not end the string.
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
      out += text_[at_++];
    }
    ++at_;  // the closing quote
    return out;
  }

  // Pointer escaping: the key a/b becomes a~1b and a~b becomes a~0b. Going character by character
  // keeps the added tildes from being escaped again.
  static std::string Escaped(const std::string& key) {
    std::string out;
    for (char c : key) {
      if (c == '~') {
        out += "~0";
      } else if (c == '/') {
        out += "~1";
      } else {
        out += c;
      }
    }
    return out;
  }

  void Value(const std::string& pointer) {
    Skip();
    if (Done()) return;
    // Compared after the spaces are skipped and before the value is opened, so an object or array
    // is found at its opening bracket, even when that is on a later line than its key.
    if (pointer == target_) {
      found_ = line_;
      return;
    }
    const char c = text_[at_];
    if (c == '{') {
      ++at_;
      for (Skip(); !Done() && text_[at_] != '}'; Skip()) {
        if (text_[at_] == ',') {
          ++at_;
          continue;
        }
        if (text_[at_] != '"') return;
        const std::string key = String();
        Skip();
        if (Done() || text_[at_] != ':') return;
        ++at_;
        Value(pointer + "/" + Escaped(key));
      }
      ++at_;
    } else if (c == '[') {
      ++at_;
      int index = 0;
      for (Skip(); !Done() && text_[at_] != ']'; Skip()) {
        if (text_[at_] == ',') {
          ++at_;
          continue;
        }
        // Commas do not raise the index, so the second element of an array is "/1".
        Value(pointer + "/" + std::to_string(index++));
      }
      ++at_;
    } else if (c == '"') {
      // The text is read only to get past it; brackets and commas inside quotes are then not taken
      // for structure.
      String();
    } else {
      while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos) ++at_;
    }
  }

  const std::string& text_;
  const std::string& target_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::optional<int> found_;
};

// The line a syntax error names ("... at line 4, column 7: ..."), if it names one.
std::optional<int> SyntaxLine(const std::string& error) {
  const std::string mark = "at line ";
  const auto at = error.find(mark);
  if (at == std::string::npos) return std::nullopt;
  int line = 0;
  for (std::size_t i = at + mark.size(); i < error.size() && error[i] >= '0' && error[i] <= '9'; ++i) {
    line = line * 10 + (error[i] - '0');
  }
  return line > 0 ? std::optional<int>(line) : std::nullopt;
}

// One instance serves all files of a run. file_ and text_ are replaced for each file, while the
// store, the table and the list of findings belong to Run and must outlive it.
class FileCheck {
 public:
  FileCheck(const host::ResourceStore& store, const std::optional<host::StringTable>& table, std::string tableProblem,
            std::vector<IntermissionCheck::Finding>& out)
      : store_(store), table_(table), tableProblem_(std::move(tableProblem)), out_(out) {}

  void Check(const fs::path& path) {
    file_ = std::string(IntermissionCheck::FOLDER) + "/" + path.filename().string();
    const std::string name = path.stem().string();
    // An empty path means the name is refused. The contents are then not looked at, so such a file
    // gives this one finding.
    if (game::IntermissionSceneData::PathOf(name).empty()) {
      Add(1, Level::Error, "the game loads an intermission only by a name of lower-case letters, digits and underscores");
      return;
    }
    const std::optional<std::string> text = store_.LoadText(file_);
    if (!text) {
      Add(1, Level::Error, "cannot be read");
      return;
    }
    // Stored before parsing, because load errors and the later checks both look up their lines in
    // it.
    text_ = *text;
    std::string error;
    const std::optional<game::IntermissionSceneData> data = game::IntermissionSceneData::Parse(name, text_, &error);
    if (!data) {
      ReportLoadError(error);
      return;
    }
    CheckFile("/music", data->music, "music", {".ogg", ".wav"});
    // Indexes of the parsed data serve as JSON indexes: i = 1 and j = 0 give
    // "/frames/1/bubbles/0/textKey". The lines are right only while the parser keeps one entry per
    // JSON element, in order.
    for (std::size_t i = 0; i < data->frames.size(); ++i) {
      const auto& frame = data->frames[i];
      const std::string at = fmt::format("/frames/{0}", i);
      CheckFile(at + "/picture", frame.picture, "picture", {".svg", ".png"});
      for (std::size_t j = 0; j < frame.bubbles.size(); ++j) {
        CheckText(fmt::format("{0}/bubbles/{1}/textKey", at, j), frame.bubbles[j].textKey);
      }
    }
  }

 private:
  void Add(int line, Level level, std::string message) {
    out_.push_back({file_, line, level, std::move(message)});
  }
  int Line(const std::string& pointer) const { return IntermissionCheck::LineOf(text_, pointer); }

  // The loader's error reads "<file>: <pointer>: <reason>" or "<file>: <syntax message>".
  void ReportLoadError(const std::string& error) {
    std::string rest = error;
    if (const std::string prefix = file_ + ": "; rest.rfind(prefix, 0) == 0) rest.erase(0, prefix.size());
    if (!rest.empty() && rest.front() == '/') {
      // Splits at the first colon and space, so "/frames/0/picture: reason" gives the pointer for
      // the line and "reason" for the message.
      const auto colon = rest.find(": ");
      if (colon != std::string::npos) {
        Add(Line(rest.substr(0, colon)), Level::Error, rest.substr(colon + 2));
        return;
      }
    }
    if (const std::optional<int> line = SyntaxLine(rest)) {
      Add(*line, Level::Error, host::StrictJson::SyntaxReason(rest));
      return;
    }
    Add(1, Level::Error, rest);
  }

  void CheckFile(const std::string& pointer, const std::string& path, const char* noun,
                 const std::vector<std::string>& extensions) {
    // An empty path counts as no file named and gives no finding.
    if (path.empty()) return;
    std::optional<fs::path> file;
    {
      host::Log::Capture refusal;  // the store logs why it refuses a path; the finding says so
      file = store_.ResolvePath(path);
    }
    if (!file) {
      Add(Line(pointer), Level::Error, fmt::format("the {0} {1} is a path the game refuses", noun, path));
      return;
    }
    const std::string extension = fs::path(path).extension().string();
    // The comparison is exact, so ".PNG" is reported even where the file system ignores case.
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) {
      std::string list;
      for (const std::string& e : extensions) list += (list.empty() ? "" : ", ") + e;
      Add(Line(pointer), Level::Error, fmt::format("the {0} {1} must end in {2}, in lower case", noun, path, list));
      return;
    }
    std::error_code ec;
    // With the error code a failed query returns false, so it ends as a finding and not as an
    // exception.
    if (!fs::is_regular_file(*file, ec)) {
      Add(Line(pointer), Level::Error, fmt::format("the {0} {1} does not exist", noun, path));
    }
  }

  void CheckText(const std::string& pointer, const std::string& key) {
    if (!table_) {
      Add(Line(pointer), Level::Error, fmt::format("the text {0} cannot be found: {1}", key, tableProblem_));
      return;
    }
    if (!table_->HasKey(key)) {
      Add(Line(pointer), Level::Error,
          fmt::format("the text {0} is not in {1}", key, IntermissionCheck::TABLE_FILE));
      return;
    }
    // A missing key is one error, but a missing translation is a warning for each language: with
    // two of three languages empty, the same line gets two warnings.
    for (const std::string& locale : table_->locales()) {
      const std::optional<std::string> text = table_->Get(key, locale);
      if (!text || text->empty()) {
        Add(Line(pointer), Level::Warning,
            fmt::format("the text {0} has no {1} text in {2}", key, locale, IntermissionCheck::TABLE_FILE));
      }
    }
  }

  const host::ResourceStore& store_;
  const std::optional<host::StringTable>& table_;
  std::string tableProblem_;
  std::vector<IntermissionCheck::Finding>& out_;
  std::string file_;
  std::string text_;
};

const char* LevelName(Level level) { return level == Level::Error ? "error" : "warning"; }

}  // namespace

std::string IntermissionCheck::Finding::Format() const {
  return fmt::format("{0}:{1}: {2}: {3}", file, line, LevelName(level), message);
}

std::string IntermissionCheck::Finding::Located() const { return fmt::format("{0}:{1}: {2}", file, line, message); }

int IntermissionCheck::LineOf(const std::string& text, const std::string& pointer) {
  return LineFinder(text, pointer).Find();
}

std::vector<IntermissionCheck::Finding> IntermissionCheck::Run(const fs::path& contentRoot, int* filesRead) {
  std::vector<Finding> findings;
  std::error_code ec;
  const fs::path folder = contentRoot / FOLDER;
  if (!fs::is_directory(folder, ec)) return findings;
  std::vector<fs::path> files;
  // With the error code a folder that cannot be opened lists nothing instead of throwing.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting gives the same report on every run.
  std::sort(files.begin(), files.end());
  if (files.empty()) return findings;

  const host::ResourceStore store(contentRoot);
  std::optional<host::StringTable> table;
  std::string tableProblem;
  if (const std::optional<std::string> text = store.LoadText(TABLE_FILE)) {
    host::StringTable::ParseResult parsed = host::StringTable::Parse(*text, TABLE_FILE);
    table = std::move(parsed.table);
    // CheckText quotes this reason for each bubble text when there is no table.
    if (!table) tableProblem = parsed.error;
  } else {
    tableProblem = fmt::format("there is no {0}", TABLE_FILE);
  }

  FileCheck check(store, table, tableProblem, findings);
  for (const fs::path& file : files) {
    check.Check(file);
    // Counts each file handed to Check, also one that was refused or could not be read.
    if (filesRead != nullptr) ++*filesRead;
  }
  return findings;
}

}  // namespace tools
