#pragma once
// What every cloud-save manager shares: the two details texts of the conflict window, the
// progress line read from a progression text, and the routine that hides the save icons.
//
// Details texts (captions from the "General" table, values in maroon):
//   DATE_AND_TIME  <last change, local time, dd/MM/yyyy HH:mm:ss>
//   DEVICE         <device model>
//   PLAYED_TIME    <hours and minutes of play>
//   SOLVED_CASES_TOTAL <n>
//   LAST_PLAYED    <the case's title, 17 characters and "..." from 20 on>
// The local side describes this device as it is now (its current save time and a freshly
// computed progression), never the state of its last upload: a player compares the real
// progress of both sides.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/progress/KeyType.h"
#include "host/routine/Routine.h"
#include "host/scene/Component.h"

namespace game {

class CloudOperationDisplay;

class CloudOperationManager : public host::Component {
 public:
  static constexpr int MAX_TEXT_LENGTH_FOR_LASTPLAYEDSCENARIO = 20;

  // Set by whoever makes the manager; the display persists as the manager does.
  host::Ref<CloudOperationDisplay> cloudOperationDisplay;

  static std::string GetRemoteDataDetailedInfo(const std::optional<std::vector<KeyData>>& remoteData);
  // `pendingPlaySeconds`: play time not yet added to the store.
  static std::string GetLocalDataDetailedInfo(std::int64_t pendingPlaySeconds = 0);
  static std::string GetLastPlayedAndTotalSolved(const std::string& savedValue);

  // Unix seconds as "dd/MM/yyyy HH:mm:ss" in local time; "-" for a time never set.
  static std::string FormatLocalTime(std::int64_t unixSeconds);
  // "3 h 07 min" style, from the "General" table's PLAYED_TIME_FORMAT ("{0} h {1:00} min").
  static std::string FormatPlayedTime(std::int64_t seconds);

 protected:
  // Waits at least half a second of frame time, then hides both icons.
  host::Routine DisableLoadSaveIcon();
};

}  // namespace game
