#include "game/progress/ProgressPlatform.h"

#include <chrono>

#include "host/platform/Analytics.h"
#include "host/platform/Device.h"
#include "host/platform/GamesService.h"
#include "host/platform/Localization.h"

namespace game {

ProgressPlatform ProgressPlatform::Defaults() {
  ProgressPlatform p;
  p.unixNow = [] {
    using namespace std::chrono;
    return floor<seconds>(system_clock::now()).time_since_epoch().count();
  };
  p.deviceUniqueId = [] { return host::Device::Current().uniqueIdentifier(); };
  p.deviceModel = [] { return host::Device::Current().model(); };
  p.clientVersion = [] { return std::string(QV_VERSION); };
  p.isSignedIn = [] { return host::GamesService::Current().IsAuthenticated(); };
  p.signedInPlayerId = [] { return host::GamesService::Current().PlayerId(); };
  p.activateGamesService = [] { host::GamesService::Current().Activate(); };
  p.authenticate = [](std::function<void(SignInStatus)> answer) {
    host::GamesService::Current().Authenticate([answer](host::GamesService::SignInStatus status) {
      if (answer) {
        answer(SignInStatus{status == host::GamesService::SignInStatus::Success,
                            host::GamesService::ToString(status)});
      }
    });
  };
  p.availableLocaleCodes = [] {
    std::vector<std::string> codes;
    for (const host::Locale& locale : host::Localization::Current().AvailableLocales()) codes.push_back(locale.code);
    return codes;
  };
  p.selectedLocaleCode = []() -> std::optional<std::string> {
    const host::Locale* selected = host::Localization::Current().SelectedLocale();
    if (selected == nullptr) return std::nullopt;
    return selected->code;
  };
  p.selectLocale = [](const std::string& code) { host::Localization::Current().SelectLocale(code); };
  p.analyticsStarted = [] { return host::Analytics::Current().IsCollecting(); };
  p.startAnalytics = [](const std::string& userId) { host::Analytics::Current().StartDataCollection(userId); };
  p.stopAnalytics = [] { host::Analytics::Current().StopDataCollection(); };
  p.setAttributionUserId = [](const std::string& userId) { host::Attribution::Current().SetCustomUserId(userId); };
  p.clearAttributionUserId = [] { host::Attribution::Current().ClearCustomUserId(); };
  return p;
}

ProgressPlatform& ProgressPlatform::Current() {
  static ProgressPlatform current = Defaults();
  return current;
}

void ProgressPlatform::Reset() { Current() = Defaults(); }

std::int64_t ProgressPlatform::UnixNow() const { return unixNow ? unixNow() : 0; }
bool ProgressPlatform::IsSignedIn() const { return isSignedIn && isSignedIn(); }
std::string ProgressPlatform::SignedInPlayerId() const { return signedInPlayerId ? signedInPlayerId() : std::string(); }

}  // namespace game
