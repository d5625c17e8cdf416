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

// How a cloud-save request ended.
enum class CloudSaveStatus {
  Success,     // the blob was committed to the saved game
  Failed,      // the open or the commit failed, or the service kept another device's save
  NotWritten,  // nothing to write now: no account, no decision on the cloud save yet, or a
               // conflict window waiting for the player
};

// The request an upload belongs to (numbered by the cloud-save manager, from 1) and how it ended.
struct CloudSaveRequestData {
  std::uint64_t requestId = 0;
  CloudSaveStatus status = CloudSaveStatus::NotWritten;
};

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

// An upload starts: published during the RequestCloudSave it answers, so a requester learns
// its request id from it. Every one is followed by exactly one CloudSaveCompletedEvent with
// the same id.
class CloudSaveInProgressEvent : public EventBase<CloudSaveRequestData> {
  using EventBase::EventBase;
};
class CloudSaveCompletedEvent : public EventBase<CloudSaveRequestData> {
  using EventBase::EventBase;
};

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
