#pragma once
// The analytics and attribution services. On the desktop both append their records as JSON
// lines to one file in the data folder ("analytics.jsonl"); with no file they only keep their
// state (the quiet form used by tests and the stand-ins).
//
// Lines, one JSON object each, members in this order:
//   {"time":<unix s>,"service":"analytics","type":"start","user":"<id>"}
//   {"time":...,"service":"analytics","type":"stop"}
//   {"time":...,"service":"analytics","type":"event","user":"<id>","event":"<name>","params":{...}}
//   {"time":...,"service":"attribution","type":"user","user":"<id>"|null}
//   {"time":...,"service":"attribution","type":"event","user":"<id>"|null,"event":"<name>","params":{...}}
// Parameters keep their type (text, integer, boolean, number) and their order.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace host {

using AnalyticsValue = std::variant<std::string, std::int32_t, bool, double>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// Appends JSON lines to a file; an empty path writes nothing.
class EventLogFile {
 public:
  explicit EventLogFile(std::filesystem::path file = {});
  const std::filesystem::path& file() const { return file_; }
  // `line` is one serialized object without the line break. False when the append failed.
  bool Append(const std::string& line);
  // Unix seconds for the "time" member; tests fix it.
  std::function<std::int64_t()> clock;

 private:
  std::filesystem::path file_;
  bool reportedFailure_ = false;
};

class Analytics {
 public:
  explicit Analytics(EventLogFile* log = nullptr) : log_(log) {}
  virtual ~Analytics() = default;

  virtual void StartDataCollection(const std::string& userId);
  virtual void StopDataCollection();
  bool IsCollecting() const { return collecting_; }
  const std::string& userId() const { return userId_; }
  // Recorded only while collecting; false when dropped.
  virtual bool RecordEvent(const std::string& name, const AnalyticsParams& params);

  static Analytics& Current();
  static void SetCurrent(Analytics* service);  // not owned; null restores the quiet stand-in

 private:
  EventLogFile* log_;  // not owned; null: quiet
  bool collecting_ = false;
  std::string userId_;
};

class Attribution {
 public:
  explicit Attribution(EventLogFile* log = nullptr) : log_(log) {}
  virtual ~Attribution() = default;

  virtual void SetCustomUserId(const std::string& userId);
  virtual void ClearCustomUserId();
  const std::optional<std::string>& customUserId() const { return userId_; }
  virtual void RecordEvent(const std::string& name, const AnalyticsParams& params);

  static Attribution& Current();
  static void SetCurrent(Attribution* service);  // not owned; null restores the quiet stand-in

 private:
  EventLogFile* log_;  // not owned; null: quiet
  std::optional<std::string> userId_;
};

}  // namespace host
