/*
 * Gates events on their way to the two recording services. The first instance to awake becomes the
 * shared one and survives scene changes. RecordEvent checks that collection runs, then that an
 * instance exists, before either service sees the event.
 */
#include "game/platform/AnalyticsHelper.h"

#include "game/progress/ProgressPlatform.h"
#include "host/core/Log.h"

namespace game {

void AnalyticsHelper::Awake() {
  if (AnalyticsHelper* existing = instance_.Get(); existing != nullptr && existing != this) {
    host::Log::Information("AnalyticsHelper: Instance already existed. Skipping");
    host::Destroy(gameObject());
    return;
  }
  instance_ = this;
  host::DontDestroyOnLoad(gameObject());
}

void AnalyticsHelper::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

bool AnalyticsHelper::analyticsStarted() { return ProgressPlatform::Current().analyticsStarted(); }

bool AnalyticsHelper::RecordEvent(const std::string& eventName, const host::AnalyticsParams& parameters) {
  if (!analyticsStarted()) {
    host::Log::Warning("Record event failed because Analytics was not started supported?");
    return false;
  }
  if (!IsReady()) return false;
  // The attribution service gets the event first, but its result is not used; the return value is
  // that of the analytics service alone.
  host::Attribution::Current().RecordEvent(eventName, parameters);
  return host::Analytics::Current().RecordEvent(eventName, parameters);
}

}  // namespace game
