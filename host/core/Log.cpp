#include "host/core/Log.h"

#include <spdlog/details/log_msg_buffer.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "host/core/ProcessState.h"
#include "host/core/PrintableText.h"

namespace host {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> console;
  std::vector<std::shared_ptr<spdlog::sinks::sink>> files;  // opened with OpenFile
  bool consoleEnabled = true;
  Log::Capture* capture = nullptr;
  // Lines shown before the first log file opened (the services start before the data folder,
  // and with it the file, is known): that file gets them first, with their own times.
  std::mutex earlyMutex;
  std::vector<spdlog::details::log_msg_buffer> early;
  std::size_t earlyDropped = 0;
  bool fileOpened = false;

  LogState() {
    console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger = std::make_shared<spdlog::logger>("qv", console);
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::warn);
  }
};

LogState& State() {
  static LogState state;
  static const ProcessStateReset reset([] {
    Log::CloseFile();
    Log::SetConsoleEnabled(true);
    // As in a fresh process, the next file opened is the first and gets the lines before it.
    std::lock_guard<std::mutex> lock(state.earlyMutex);
    state.early = {};
    state.earlyDropped = 0;
    state.fileOpened = false;
  });
  return state;
}

spdlog::level::level_enum ToSpd(Log::Level level);

constexpr std::size_t MAX_EARLY_LINES = 1000;

void KeepEarly(LogState& state, spdlog::level::level_enum level, std::string_view text) {
  std::lock_guard<std::mutex> lock(state.earlyMutex);
  if (state.fileOpened) return;
  if (state.early.size() >= MAX_EARLY_LINES) {
    ++state.earlyDropped;
    return;
  }
  state.early.emplace_back(spdlog::details::log_msg(spdlog::log_clock::now(), spdlog::source_loc{},
                                                    state.logger->name(), level, text));
}

bool AnySinkTakes(const LogState& state, Log::Level level) {
  const spdlog::level::level_enum spd = ToSpd(level);
  if (!state.logger->should_log(spd)) return false;
  const auto& sinks = state.logger->sinks();
  return std::any_of(sinks.begin(), sinks.end(), [spd](const auto& sink) { return sink->should_log(spd); });
}

spdlog::level::level_enum ToSpd(Log::Level level) {
  switch (level) {
    case Log::Level::Information: return spdlog::level::info;
    case Log::Level::Warning: return spdlog::level::warn;
    case Log::Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

const char* ToString(Log::Level level) {
  switch (level) {
    case Log::Level::Information: return "information";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
  }
  return "?";
}

void Log::Information(std::string_view text) { Write(Level::Information, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
  LogState& state = State();
  if (state.capture != nullptr) {
    state.capture->entries_.push_back({level, std::string(text)});
  }
  // With the console off and no file open, nothing would take the line: skip formatting it.
  if (AnySinkTakes(state, level)) {
    // Lines quote what came from outside (tables, files, the command line): the console and
    // the file get control bytes and broken UTF-8 escaped, so each entry stays one harmless line.
    std::string escaped;
    const std::string_view printable = PrintableText(text, escaped);
    state.logger->log(ToSpd(level), "{}", printable);
    KeepEarly(state, ToSpd(level), printable);
  }
}

bool Log::Enabled(Level level) {
  const LogState& state = State();
  return state.capture != nullptr || AnySinkTakes(state, level);
}

bool Log::OpenFile(const std::string& path) {
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    LogState& state = State();
    {
      std::lock_guard<std::mutex> lock(state.earlyMutex);
      for (const auto& line : state.early) sink->log(line);
      if (state.earlyDropped > 0) {
        const std::string note = std::to_string(state.earlyDropped) + " more lines were shown on the console only";
        sink->log(spdlog::details::log_msg(state.logger->name(), spdlog::level::warn, note));
      }
      if (!state.early.empty()) sink->flush();
      state.early = {};
      state.earlyDropped = 0;
      state.fileOpened = true;
    }
    state.logger->sinks().push_back(sink);
    state.files.push_back(sink);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    Error(std::string("Could not open the log file ") + path + ": " + e.what());
    return false;
  }
}

void Log::CloseFile() {
  LogState& state = State();
  auto& sinks = state.logger->sinks();
  for (const auto& file : state.files) {
    file->flush();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), file), sinks.end());
  }
  // The logger held the only other reference: the files close here.
  state.files.clear();
}

void Log::SetConsoleEnabled(bool enabled) {
  LogState& state = State();
  if (enabled == state.consoleEnabled) return;
  state.consoleEnabled = enabled;
  state.console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

Log::Capture::Capture() : outer_(State().capture) { State().capture = this; }

Log::Capture::~Capture() { State().capture = outer_; }

bool Log::Capture::Contains(Level level, std::string_view text) const {
  for (const Entry& e : entries_) {
    if (e.level == level && e.text == text) return true;
  }
  return false;
}

int Log::Capture::Count(Level level) const {
  int n = 0;
  for (const Entry& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace host
