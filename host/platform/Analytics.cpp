/*
 * Turns analytics and attribution calls into JSON lines. Each service first updates its own state,
 * then, when it was given a log, starts a record with Line, adds its members and hands the dumped
 * text to EventLogFile::Append. Analytics drops events unless collection was started, while
 * Attribution writes them with or without a user id. Without a log both still keep their state.
 */
#include "host/platform/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "host/core/ServiceSlot.h"

namespace host {
namespace {

constinit ServiceSlot<Analytics> analyticsSlot;
constinit ServiceSlot<Attribution> attributionSlot;

// The ordered JSON type keeps members in insertion order, and visiting the variant stores each
// value under its own JSON type. A key given twice keeps its first place but takes the last value.
// An empty list gives {} and not null.
nlohmann::ordered_json ParamsJson(const AnalyticsParams& params) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) {
    std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
  }
  return out;
}

nlohmann::ordered_json Line(const EventLogFile& log, const char* service, const char* type) {
  nlohmann::ordered_json line;
  line["time"] = log.clock();
  line["service"] = service;
  line["type"] = type;
  return line;
}

}  // namespace

EventLogFile::EventLogFile(std::filesystem::path file) : file_(std::move(file)) {
  clock = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

bool EventLogFile::Append(const std::string& line) {
  if (file_.empty()) return true;
  // One write of the whole line with O_APPEND: lines of two processes never interleave.
  std::string text = line + "\n";
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  // A short write counts as a failure too, since the line would be incomplete.
  bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Saved before close, which may set errno itself and hide the real reason.
  int err = errno;
  if (fd >= 0) ::close(fd);
  if (!ok && !reportedFailure_) {
    reportedFailure_ = true;  // once: analytics must never flood the log
    Log::Error(fmt::format("Analytics: cannot append to {0}: {1}", file_.string(), std::strerror(err)));
  }
  return ok;
}

// A second call while collecting switches the user and writes another start record.
void Analytics::StartDataCollection(const std::string& userId) {
  collecting_ = true;
  userId_ = userId;
  if (log_ != nullptr) {
    auto line = Line(*log_, "analytics", "start");
    line["user"] = userId;
    log_->Append(line.dump());
  }
}

void Analytics::StopDataCollection() {
  if (!collecting_) return;
  collecting_ = false;
  if (log_ != nullptr) log_->Append(Line(*log_, "analytics", "stop").dump());
}

// True means the event was accepted while collecting; a failed append does not change the answer.
bool Analytics::RecordEvent(const std::string& name, const AnalyticsParams& params) {
  if (!collecting_) return false;
  if (log_ != nullptr) {
    auto line = Line(*log_, "analytics", "event");
    line["user"] = userId_;
    line["event"] = name;
    line["params"] = ParamsJson(params);
    log_->Append(line.dump());
  }
  return true;
}

Analytics& Analytics::Current() { return analyticsSlot.Current(); }

void Analytics::SetCurrent(Analytics* service) { analyticsSlot.Install(service); }

void Attribution::SetCustomUserId(const std::string& userId) {
  userId_ = userId;
  if (log_ != nullptr) {
    auto line = Line(*log_, "attribution", "user");
    line["user"] = userId;
    log_->Append(line.dump());
  }
}

// Events recorded after this carry a null user until an id is set again.
void Attribution::ClearCustomUserId() {
  userId_.reset();
  if (log_ != nullptr) {
    auto line = Line(*log_, "attribution", "user");
    line["user"] = nullptr;
    log_->Append(line.dump());
  }
}

void Attribution::RecordEvent(const std::string& name, const AnalyticsParams& params) {
  if (log_ == nullptr) return;
  auto line = Line(*log_, "attribution", "event");
  if (userId_) line["user"] = *userId_;
  else line["user"] = nullptr;
  line["event"] = name;
  line["params"] = ParamsJson(params);
  log_->Append(line.dump());
}

Attribution& Attribution::Current() { return attributionSlot.Current(); }

void Attribution::SetCurrent(Attribution* service) { attributionSlot.Install(service); }

}  // namespace host
