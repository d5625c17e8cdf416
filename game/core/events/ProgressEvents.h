#pragma once
// Events of the player profile, saves, cloud saves and platform activities.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/EventBase.h"
#include "game/core/PackageName.h"

namespace game {

struct PlayerProfileEventData {
  std::string currentPlayerId;
  std::string previousPlayerId;
  std::string language;
  std::string country;
};

struct CloudEventData {
  std::int32_t status = 0;               // the games service's request status
  std::string metadData;                 // the saved game's metadata handle (its name)
  std::vector<std::uint8_t> byteData;
};

struct CloudLoadResolvedData {};

struct ActivityActionData {
  enum class ActivityAction { StartMain = 0, StartScenario = 1, EndScenario = 2, EndMain = 3, ResumeMain = 4 };
  ActivityAction Action = ActivityAction::StartMain;
  PackageName Package = PackageName::None;
  std::string Name;
};

// (Re)load the current player's data.
class InitPlayer : public EventBase<> {};

// The player signed out.
class PlayerProfileLogoutEvent : public EventBase<PlayerProfileEventData> {
  using EventBase::EventBase;
};

class RequestCloudLoad : public EventBase<> {};
class RequestCloudSave : public EventBase<> {};
class RequestCloudDelete : public EventBase<> {};

// The cloud save was read.
class CloudLoadCompletedEvent : public EventBase<CloudEventData> {
  using EventBase::EventBase;
};

class CloudSaveInProgressEvent : public EventBase<> {};
class CloudSaveCompletedEvent : public EventBase<> {};

// An achievement was unlocked; the payload is its id.
class AchievementUnlockedEvent : public EventBase<std::string> {
  using EventBase::EventBase;
};

// A console activity changed.
class ActivityActionEvent : public EventBase<ActivityActionData> {
  using EventBase::EventBase;
};

// Subscribed to but never published; kept so the subscribers compile and stay inert.
class PlayerProfileChangedEvent : public EventBase<PlayerProfileEventData> {
  using EventBase::EventBase;
};
class CloudLoadInProgressEvent : public EventBase<> {};
class CloudLoadResolvedEvent : public EventBase<CloudLoadResolvedData> {
  using EventBase::EventBase;
};
class GameSaveEvent : public EventBase<bool> {
  using EventBase::EventBase;
};

}  // namespace game
