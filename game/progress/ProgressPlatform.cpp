/*
 * Fills a table of callables that forward to the host services, and keeps one shared instance of
 * it. Each service default looks up its service's Current() when it is called, not when the table
 * is built, so it follows whichever service is in place at that moment. A hook replaced on the
 * shared table stays in effect until Reset assigns a fresh table over it.
 */
#include "game/progress/ProgressPlatform.h"

#include <chrono>

#include "host/core/ProcessState.h"
#include "host/platform/Analytics.h"
#include "host/platform/Device.h"
#include "host/platform/GamesService.h"
#include "host/platform/Localization.h"

namespace game {

ProgressPlatform::ProgressPlatform() {
  unixNow = [] {
    using namespace std::chrono;
    // Rounds down to whole seconds: 1.9 s after the epoch gives 1.
    return floor<seconds>(system_clock::now()).time_since_epoch().count();
  };
  deviceUniqueId = [] { return host::Device::Current().uniqueIdentifier(); };
  deviceModel = [] { return host::Device::Current().model(); };
  clientVersion = [] { return std::string(QV_VERSION); };
  isSignedIn = [] { return host::GamesService::Current().IsAuthenticated(); };
  signedInPlayerId = [] { return host::GamesService::Current().PlayerId(); };
  activateGamesService = [] { host::GamesService::Current().Activate(); };
  authenticate = [](std::function<void(SignInStatus)> answer) {
    // `answer` is captured by copy because the reply may come after this call has returned; with
    // an empty one the status is dropped.
    host::GamesService::Current().Authenticate([answer](host::GamesService::SignInStatus status) {
      if (answer) {
        answer(SignInStatus{status == host::GamesService::SignInStatus::Success,
                            host::GamesService::ToString(status)});
      }
    });
  };
  availableLocaleCodes = [] {
    std::vector<std::string> codes;
    for (const host::Locale& locale : host::Localization::Current().AvailableLocales()) codes.push_back(locale.code);
    return codes;
  };
  selectedLocaleCode = []() -> std::optional<std::string> {
    const host::Locale* selected = host::Localization::Current().SelectedLocale();
    // No selection becomes nullopt, which callers can tell apart from an empty code.
    if (selected == nullptr) return std::nullopt;
    return selected->code;
  };
  selectLocale = [](const std::string& code) { host::Localization::Current().SelectLocale(code); };
  analyticsStarted = [] { return host::Analytics::Current().IsCollecting(); };
  startAnalytics = [](const std::string& userId) { host::Analytics::Current().StartDataCollection(userId); };
  stopAnalytics = [] { host::Analytics::Current().StopDataCollection(); };
  setAttributionUserId = [](const std::string& userId) { host::Attribution::Current().SetCustomUserId(userId); };
  clearAttributionUserId = [] { host::Attribution::Current().ClearCustomUserId(); };
}

ProgressPlatform& ProgressPlatform::Current() {
  static ProgressPlatform current;
  // Registered once, on the first call; a table nobody has asked for has nothing to put back.
  static const host::ProcessStateReset reset([] { Reset(); });
  return current;
}

void ProgressPlatform::Reset() { Current() = ProgressPlatform(); }

}  // namespace game
