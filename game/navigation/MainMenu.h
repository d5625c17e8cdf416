#pragma once
// The title screen: one button per content package, the version line, settings (when the
// game has that screen) and exit, and the menu music from its start.
//
// The first main menu is Instance; a second one destroys itself. The version label reads
// "VERSION <client version>" once the menu starts, and gains " - " and the first ten
// characters of the player's id on each profile change.
#include <functional>
#include <string>

#include "game/core/events/InputEvents.h"
#include "game/core/events/ProgressEvents.h"
#include "game/platform/SoundManager.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"

namespace game {

class AchievementsPanel;
class StartDLCPopup;

class MainMenu : public host::Component {
 public:
  static constexpr const char* menuMusicName = SoundManager::MENU_MUSIC;
  static constexpr const char* VERSION_PREFIX = "VERSION ";

  host::Ref<host::Label> buildVersion;
  host::Ref<StartDLCPopup> startPackagePopup;
  host::Ref<host::Button> settingsButton;  // may be absent
  host::Ref<host::Button> exitButton;
  host::Ref<host::Button> achievementsButton;
  host::Ref<AchievementsPanel> achievementsPanel;

  static MainMenu* Instance() { return instance_.Get(); }

  void OnSettingsButton();
  void OnExitButton();
  // Opens the list of the player's commendations.
  void OnAchievementsButton();
  void LoadSceneOrLogin(const std::string& sceneName);
  void UpdateUI();
  // The menu has started (version set, music asked for).
  bool IsStarted() const { return started_; }

  // How exiting ends the run. The app sets it; without one, exit only logs and is noted here.
  static std::function<void()>& QuitApplication();
  static bool QuitRequested();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  host::Routine StartMenu();
  void OnPlayerProfileChanged(const PlayerProfileChangedEvent& event);
  // Closes the dialog on top, if any (a back press).
  bool OnBackButton();

  static inline host::Ref<MainMenu> instance_;
  bool subscribed_ = false;
  bool started_ = false;
};

}  // namespace game
