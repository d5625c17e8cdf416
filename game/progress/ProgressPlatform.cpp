#include "game/progress/ProgressPlatform.h"

#include <chrono>

#include "host/platform/Localization.h"

namespace game {

ProgressPlatform ProgressPlatform::Defaults() {
  ProgressPlatform p;
  p.unixNow = [] {
    using namespace std::chrono;
    return floor<seconds>(system_clock::now()).time_since_epoch().count();
  };
  p.deviceUniqueId = [] { return std::string(); };
  p.deviceModel = [] { return std::string(); };
  p.clientVersion = [] { return std::string(); };
  p.isSignedIn = [] { return false; };
  p.signedInPlayerId = [] { return std::string(); };
  p.activateGamesService = [] {};
  p.authenticate = [](std::function<void(SignInStatus)> answer) {
    if (answer) answer(SignInStatus{false, "Canceled"});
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
  p.analyticsStarted = [] { return false; };
  p.startAnalytics = [](const std::string&) {};
  p.stopAnalytics = [] {};
  p.setAttributionUserId = [](const std::string&) {};
  p.clearAttributionUserId = [] {};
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
