/*
 * Builds the multi-line details texts shown for the two sides of a cloud-save conflict, and hides
 * the save icons after a short wait. Both sides pass through one shared builder: the remote values
 * come from the decoded cloud data, the local ones from the store as it is now. That builder
 * formats time and play length, then adds the progress lines if the progression text can be
 * resolved to a scenario. Apart from the icon routine, the methods are static and keep no state
 * between calls.
 */
#include "game/platform/CloudOperationManager.h"

#include <fmt/format.h>

#include <ctime>

#include "game/content/ScenarioDatabase.h"
#include "game/content/TextDef.h"
#include "game/core/GameGlobals.h"
#include "game/platform/CloudOperationDisplay.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/TextCodec.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace game {
namespace {

std::string Caption(const char* key) { return TextDef::GetText(std::string(GameGlobals::stringTableGeneral), key); }

std::string Maroon(const std::string& value) {
  return std::string(GameGlobals::ColorMaroonOpen) + value + std::string(GameGlobals::ColorMaroonClose);
}

// Lines after the first begin with a newline and a space. The progress part is appended only when
// it is not empty, so an unreadable progression drops those lines and leaves the rest intact.
std::string Details(std::int64_t lastChange, const std::string& device, std::int64_t playedSeconds,
                    const std::string& progression) {
  std::string text = Caption("DATE_AND_TIME") + " " + Maroon(CloudOperationManager::FormatLocalTime(lastChange)) +
                     "\n " + Caption("DEVICE") + " " + Maroon(device) + "\n " + Caption("PLAYED_TIME") + " " +
                     Maroon(CloudOperationManager::FormatPlayedTime(playedSeconds));
  const std::string progress = CloudOperationManager::GetLastPlayedAndTotalSolved(progression);
  if (!progress.empty()) text += "\n " + progress;
  return text;
}

// The first `count` code points of UTF-8 text.
std::string FirstCodePoints(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  // Each round takes one lead byte and then its continuation bytes (10xxxxxx), so a character is
  // never cut in half. For "aéb" and a count of 2, `at` goes 1, then 3, and the result is the
  // three bytes of "aé".
  for (std::size_t n = 0; at < text.size() && n < count; ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

std::size_t CodePoints(const std::string& text) {
  std::size_t n = 0;
  // Continuation bytes are skipped, so "é", two bytes long, counts as one.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

std::string CloudOperationManager::FormatLocalTime(std::int64_t unixSeconds) {
  if (unixSeconds < 0) return "-";
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return "-";
  char buffer[32];
  // strftime returns 0 when the text does not fit; the buffer contents are then unspecified, so
  // the dash is returned instead.
  if (std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local) == 0) return "-";
  return buffer;
}

std::string CloudOperationManager::FormatPlayedTime(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // Left-over seconds are dropped: 11,259 s gives 187 minutes, shown as 3 hours and 07 minutes.
  const std::int64_t minutes = seconds / 60;
  std::string format = Caption("PLAYED_TIME_FORMAT");
  // An empty caption, or one starting with "Failed ", is not usable as a pattern, so the built-in
  // one takes its place.
  if (format.empty() || format.rfind("Failed ", 0) == 0) format = "{0} h {1:02} min";
  try {
    // The pattern is only known at run time, so a malformed one throws here and is caught below,
    // where the built-in pattern is used.
    return fmt::format(fmt::runtime(format), minutes / 60, minutes % 60);
  } catch (const fmt::format_error&) {
    return fmt::format("{0} h {1:02} min", minutes / 60, minutes % 60);
  }
}

std::string CloudOperationManager::GetRemoteDataDetailedInfo(const std::optional<std::vector<KeyData>>& remoteData) {
  if (!remoteData) return "";
  return Details(PlayerPrefsHelper::TryGetLastCloudSavedTimestampFromData(remoteData),
                 PlayerPrefsHelper::TryGetDeviceModelFromData(remoteData).value_or(" "),
                 PlayerPrefsHelper::TryGetPlayedTimeFromData(remoteData),
                 PlayerPrefsHelper::TryGetSaveProgressionFromData(remoteData));
}

std::string CloudOperationManager::GetLocalDataDetailedInfo(std::int64_t pendingPlaySeconds) {
  return Details(PlayerPrefsHelper::GetLatestLocalSaveTimestampOnDevice(), PlayerPrefsHelper::GetLocalDeviceModel(),
                 PlayerPrefsHelper::GetPlayedTimeSeconds() + pendingPlaySeconds, PlayerPrefsHelper::GetSaveProgression());
}

std::string CloudOperationManager::GetLastPlayedAndTotalSolved(const std::string& savedValue) {
  if (savedValue.empty()) return "";
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Empty pieces are kept, so "2,5,17" gives three parts and "2,5" gives two, which the count
  // check below rejects.
  while (true) {
    const std::size_t comma = savedValue.find(',', start);
    parts.push_back(savedValue.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 3) return "";
  const auto chapter = textcodec::ParseInt32(parts[0]);
  const auto scenario = textcodec::ParseInt32(parts[1]);
  const auto solvedValue = textcodec::ParseInt32(parts[2]);
  if (!chapter || !scenario || !solvedValue) return "";
  host::Log::Information(fmt::format("[Cloud] TryGetSaveProgressionFromData split data {0}, scenario {1} , Solved Case Amount {2}",
                                     *chapter, *scenario, *solvedValue));
  if (ScenarioDatabase::Instance() == nullptr) {
    host::Log::Error("[Cloud] ScenarioDatabase.Instance is null.");
    return "";
  }
  const ScenarioSetupData* data = ScenarioDatabase::GetScenarioDataForNumber(*chapter, *scenario);
  if (data == nullptr) {
    host::Log::Error(fmt::format("[Cloud] No scenario data found for chapter {0}, scenario {1}.", *chapter, *scenario));
    return "";
  }
  if (data->scenarioIntro.IsEmpty()) {
    host::Log::Error("[Cloud] scenarioIntro is null in scenario data.");
    return "";
  }
  // A negative count is shown as 0.
  const int solved = *solvedValue < 0 ? 0 : *solvedValue;
  std::string title = TextDef::GetText(data->scenarioIntro);
  host::Log::Error("[Cloud] scenarioTitle :" + title);
  // Length is measured in code points, not bytes. A title of 19 stays whole; one of 20 or more
  // becomes 17 plus three dots, which is 20 again.
  if (CodePoints(title) >= static_cast<std::size_t>(MAX_TEXT_LENGTH_FOR_LASTPLAYEDSCENARIO)) {
    title = FirstCodePoints(title, 17) + "...";
  }
  return Caption("SOLVED_CASES_TOTAL") + " " + Maroon(std::to_string(solved)) + "\n " + Caption("LAST_PLAYED") + " " +
         Maroon(title);
}

host::Routine CloudOperationManager::DisableLoadSaveIcon() {
  float waited = 0;
  // Checked once per frame, so the wait ends on the first frame that brings the sum to half a
  // second or more.
  while (waited < 0.5f) {
    co_await host::NextFrame();
    waited += host::Time::deltaTime();
  }
  if (CloudOperationDisplay* display = cloudOperationDisplay.Get()) {
    display->ShowSaveLoadIcon(false);
    display->ShowLoadIcon(false);
  }
}

}  // namespace game
