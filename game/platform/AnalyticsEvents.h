#pragma once
// The analytics events of the game: a named record whose parameters keep their type and the
// order they were set in. Each kind of event is a small derived type named after what
// happened; AnalyticsHelperEvents builds and records them.
#include <cstdint>
#include <string>

#include "host/platform/Analytics.h"

namespace game {

class QVBaseEvent {
 public:
  explicit QVBaseEvent(std::string name) : eventName(std::move(name)) {}
  virtual ~QVBaseEvent() = default;

  void SetParamater(const std::string& key, const std::string& value) { Set(key, value); }
  void SetParamater(const std::string& key, const char* value) { Set(key, std::string(value)); }
  void SetParamater(const std::string& key, std::int32_t value) { Set(key, value); }
  void SetParamater(const std::string& key, bool value) { Set(key, value); }
  const host::AnalyticsParams& GetParameters() const { return loggedParamaters; }

  std::string eventName;
  host::AnalyticsParams loggedParamaters;  // in the order set; a key set again keeps its place

 private:
  void Set(const std::string& key, host::AnalyticsValue value) {
    for (auto& [name, existing] : loggedParamaters) {
      if (name == key) {
        existing = std::move(value);
        return;
      }
    }
    loggedParamaters.emplace_back(key, std::move(value));
  }
};

// The base of the events about one scenario (they share the scenario set of parameters).
class QVScenarioEvent : public QVBaseEvent {
 public:
  using QVBaseEvent::QVBaseEvent;
};

struct QVScenarioEnterEvent : QVScenarioEvent {
  QVScenarioEnterEvent() : QVScenarioEvent("scenario_enter") {}
};
struct QVScenarioExitEvent : QVScenarioEvent {
  QVScenarioExitEvent() : QVScenarioEvent("scenario_exit") {}
};
struct QVScenarioCompletedFirstTime : QVScenarioEvent {
  QVScenarioCompletedFirstTime() : QVScenarioEvent("completed_first_time") {}
};
struct QVAllHintCollected : QVScenarioEvent {
  QVAllHintCollected() : QVScenarioEvent("all_hints_collected") {}
};
struct QVMistakeCheckerUsedEvent : QVScenarioEvent {
  QVMistakeCheckerUsedEvent() : QVScenarioEvent("mistake_checker_used") {}
};
struct QVProgressCheckpointComplete : QVBaseEvent {
  QVProgressCheckpointComplete() : QVBaseEvent("checkpoint_complete") {}
};
struct QVNewGameStart : QVBaseEvent {
  QVNewGameStart() : QVBaseEvent("new_game_start") {}
};
struct QVFTUEStart : QVBaseEvent {
  QVFTUEStart() : QVBaseEvent("ftue_start") {}
};
struct QVFTUEStepComplete : QVBaseEvent {
  QVFTUEStepComplete() : QVBaseEvent("ftue_step_complete") {}
};
struct QVFTUEComplete : QVBaseEvent {
  QVFTUEComplete() : QVBaseEvent("ftue_complete") {}
};

}  // namespace game
