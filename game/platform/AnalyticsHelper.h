#pragma once
// The game's way to the analytics and attribution services: one persistent component that
// records a named event with typed parameters, mirrored to attribution. Recording follows the
// player: the profile controller starts collection for the player's id and stops it when the
// player leaves (ProgressPlatform's analytics hooks); while it is stopped an event is dropped
// with a warning.
//
// The first instance wins; a later copy logs that and destroys its object.
#include <string>

#include "game/platform/AnalyticsEvents.h"
#include "host/platform/Analytics.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"

namespace game {

class AnalyticsHelper : public host::Component {
 public:
  static constexpr const char* NEW_GAME_START = "new_game_start";

  AnalyticsHelper() { receivesFrameCalls_ = false; }

  static AnalyticsHelper* Instance() { return instance_.Get(); }
  static bool IsReady() { return Instance() != nullptr; }
  // Collection runs for a player.
  static bool analyticsStarted();

  // Hands the event to both services; false when it was dropped (collection stopped, or no
  // instance to record with).
  static bool RecordEvent(const std::string& eventName, const host::AnalyticsParams& parameters = {});
  // The same for a built event: its name and its parameters in the order they were set.
  static bool RecordEvent(const QVBaseEvent& analyticEvent) {
    return RecordEvent(analyticEvent.eventName, analyticEvent.GetParameters());
  }

  // A content package is chosen for play while a player exists and nothing of it was played.
  static bool OnNewGameStart() { return RecordEvent(NEW_GAME_START); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline host::Ref<AnalyticsHelper> instance_;
};

}  // namespace game
