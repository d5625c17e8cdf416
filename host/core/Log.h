#pragma once
// The developer log: three levels, written through spdlog to the console and, once
// `Log::OpenFile` is called, to a log file. Tests install a capture to read back exactly
// what was written. ResetProcessState closes the files, turns the console back on and forgets
// the early lines, so the next file opened is a first one again; a capture belongs to its
// scope and stays. The console and the file get control characters and
// broken UTF-8 escaped (see host/core/PrintableText.h), so a line may quote outside input as it is.
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Log {
 public:
  enum class Level { Information, Warning, Error };

  struct Entry {
    Level level;
    std::string text;
  };

  static void Information(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(Level level, std::string_view text);
  // Whether a line of `level` would reach a sink or a capture (for lines costly to build).
  static bool Enabled(Level level);

  // Adds a rotating-free plain file sink; earlier lines are kept (the file is appended).
  // The first file opened also gets the lines the console showed before it, at their times.
  static bool OpenFile(const std::string& path);
  // Flushes and closes every file opened with OpenFile; later lines reach the console only.
  static void CloseFile();
  // Console output on or off (tests run quiet; the capture still records).
  static void SetConsoleEnabled(bool enabled);

  // Records every line written while it lives. Captures nest: the innermost one records.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(Level level, std::string_view text) const;
    int Count(Level level) const;
    void Clear() { entries_.clear(); }

   private:
    friend class Log;
    std::vector<Entry> entries_;
    Capture* outer_;
  };
};

const char* ToString(Log::Level level);

}  // namespace host
