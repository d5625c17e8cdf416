#pragma once
// What progress needs from outside the game: the clock, the device, the games service
// (signed-in account and sign-in), the selected language, analytics and attribution.
//
// Each is one callable so tests can point it at fakes. None is ever empty: a made table holds
// the defaults, which forward to the host's installed services: the system clock,
// host::Device, host::GamesService, host::Localization, host::Analytics and
// host::Attribution (each of which has a quiet stand-in until the app installs the real one:
// no account, so sign-in answers "Canceled"). Replace a hook with another callable, never
// with an empty one; Reset (and ResetProcessState) puts the defaults back.
// Stored times are Unix seconds; nothing in progress reads the wall clock except through
// `unixNow`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ProgressPlatform {
  // Every hook set to its default.
  ProgressPlatform();

  // The games service's answer to a sign-in request.
  struct SignInStatus {
    bool success = false;
    std::string name;  // the status as the service names it ("Success", "Canceled", ...)
  };

  std::function<std::int64_t()> unixNow;

  std::function<std::string()> deviceUniqueId;
  std::function<std::string()> deviceModel;
  std::function<std::string()> clientVersion;

  std::function<bool()> isSignedIn;
  std::function<std::string()> signedInPlayerId;
  std::function<void()> activateGamesService;
  // Asks for sign-in; the answer comes later (on the game thread).
  std::function<void(std::function<void(SignInStatus)>)> authenticate;

  std::function<std::vector<std::string>()> availableLocaleCodes;
  std::function<std::optional<std::string>()> selectedLocaleCode;
  std::function<void(const std::string&)> selectLocale;

  std::function<bool()> analyticsStarted;
  std::function<void(const std::string&)> startAnalytics;  // hashed user id
  std::function<void()> stopAnalytics;
  std::function<void(const std::string&)> setAttributionUserId;
  std::function<void()> clearAttributionUserId;

  // The one table the game uses; starts with the defaults.
  static ProgressPlatform& Current();
  // Puts the defaults back into the same table (references to it stay valid).
  static void Reset();

  // Shorthands for the hooks of the same names.
  std::int64_t UnixNow() const { return unixNow(); }
  bool IsSignedIn() const { return isSignedIn(); }
  std::string SignedInPlayerId() const { return signedInPlayerId(); }
};

}  // namespace game
