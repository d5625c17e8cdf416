/*
 * Runs the main menu for a single live instance: Start claims the instance and launches StartMenu,
 * which connects the buttons, the profile event and the back input, then waits for the sound
 * manager to start the music. OnDestroy takes those connections down again and releases the
 * instance. Leaving goes through a process-wide flag and an optional quit callback as well as the
 * world's own quit request.
 */
#include "game/navigation/MainMenu.h"

#include "game/core/BackHandlers.h"
#include "game/platform/AchievementsPanel.h"

#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/core/UIDialog.h"
#include "game/core/UIDialogManager.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ProgressPlatform.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/platform/ResourceStore.h"
#include "host/scene/World.h"

namespace game {

namespace {
// The reset object is created with the flag on the first call and puts it back to false when
// process state is reset.
bool& QuitFlag() {
  static bool requested = false;
  static const host::ProcessStateReset reset([] { requested = false; });
  return requested;
}
}  // namespace

// Returned by reference so that a caller can assign the callback; while it is empty, OnExitButton
// skips it.
std::function<void()>& MainMenu::QuitApplication() {
  static std::function<void()> quit;
  static const host::ProcessStateReset reset([] { quit = {}; });
  return quit;
}

bool MainMenu::QuitRequested() { return QuitFlag(); }

void MainMenu::Start() {
  // A second menu removes itself before connecting anything, so button presses and events aren't
  // handled twice.
  if (MainMenu* existing = instance_.Get(); existing != nullptr && existing != this) {
    host::Destroy(gameObject());
    return;
  }
  instance_ = this;
  StartRoutine(StartMenu());
}

host::Routine MainMenu::StartMenu() {
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &MainMenu::OnPlayerProfileChanged);
  BackHandlers::Add(BackHandlers::Handler(this, &MainMenu::OnBackButton), BackHandlers::MENU);
  // Tells OnDestroy that there are connections to remove.
  subscribed_ = true;
  if (host::Button* button = settingsButton.Get()) button->onClick.Add(host::Signal<>::Listener(this, &MainMenu::OnSettingsButton));
  if (host::Button* button = exitButton.Get()) button->onClick.Add(host::Signal<>::Listener(this, &MainMenu::OnExitButton));
  if (host::Button* button = achievementsButton.Get()) {
    button->onClick.Add(host::Signal<>::Listener(this, &MainMenu::OnAchievementsButton));
  }
  UpdateUI();
  if (host::Label* label = buildVersion.Get()) label->SetText(VERSION_PREFIX + ProgressPlatform::Current().clientVersion());
  started_ = true;
  // The code below uses the sound manager without a null check, so it must exist first. The
  // buttons are connected before this wait and don't depend on it.
  co_await host::Until([] { return SoundManager::Instance() != nullptr; });
  const std::string clip = menuMusicName;
  // The existence check comes first, so a missing clip is never passed on; either failure gives
  // the same warning and leaves the menu running.
  if (!host::ResourceStore::Current().Exists(clip) || !SoundManager::Instance()->ChangeBackgroundMusic(clip, 0, false)) {
    host::Log::Warning("Failed to load new background music.");
  }
}

void MainMenu::OnDestroy() {
  // A duplicate that destroyed itself stops here, which keeps it from clearing the live menu's
  // instance.
  if (instance_.Get() != this) return;
  if (subscribed_) {
    EventHandler& bus = EventHandler::Instance();
    bus.UnsubscribeFrom(this, &MainMenu::OnPlayerProfileChanged);
    BackHandlers::Remove(BackHandlers::Handler(this, &MainMenu::OnBackButton));
    if (host::Button* button = settingsButton.Get()) button->onClick.Remove(host::Signal<>::Listener(this, &MainMenu::OnSettingsButton));
    if (host::Button* button = exitButton.Get()) button->onClick.Remove(host::Signal<>::Listener(this, &MainMenu::OnExitButton));
    if (host::Button* button = achievementsButton.Get()) {
      button->onClick.Remove(host::Signal<>::Listener(this, &MainMenu::OnAchievementsButton));
    }
  }
  instance_ = nullptr;
}

void MainMenu::OnPlayerProfileChanged(const PlayerProfileChangedEvent& /*event*/) { UpdateUI(); }

bool MainMenu::OnBackButton() {
  // The manager is checked before its active dialog is asked for. The result is true only when a
  // dialog was there to hide.
  UIDialog* dialog = UIDialogManager::Instance() != nullptr ? UIDialogManager::GetActivedialog() : nullptr;
  if (dialog == nullptr) return false;
  dialog->Hide();
  return true;
}

void MainMenu::UpdateUI() {
  host::Label* label = buildVersion.Get();
  if (label == nullptr) return;
  std::string id;
  if (PlayerProfileController* profile = PlayerProfileController::Instance(); profile != nullptr && profile->HasPlayer()) {
    // Shows at most the first 10 characters of the id; a shorter one is kept whole. Without a
    // player the id stays empty.
    id = profile->GetCurrentPlayerData().gamerProfileId.substr(0, 10);
  }
  label->SetText(VERSION_PREFIX + ProgressPlatform::Current().clientVersion() + " - " + id);
}

void MainMenu::OnAchievementsButton() {
  if (AchievementsPanel* panel = achievementsPanel.Get()) panel->Show();
}

void MainMenu::OnSettingsButton() { LoadSceneOrLogin(std::string(GameGlobals::sceneNameSettings)); }

void MainMenu::LoadSceneOrLogin(const std::string& sceneName) {
  // Falls back to loading directly through the world when no loading manager exists.
  if (SceneLoadingManager* loader = SceneLoadingManager::Instance()) {
    loader->LoadScene(sceneName);
  } else {
    host::World::Current().scenes().LoadScene(sceneName);
  }
}

void MainMenu::OnExitButton() {
  host::Log::Information("Application Quit");
  // Set before the callback runs, so QuitRequested already answers true inside it.
  QuitFlag() = true;
  if (const std::function<void()>& quit = QuitApplication()) quit();
  // The frame loop ends after this frame and saves the progress on the way out.
  host::World::Current().RequestQuit();
}

}  // namespace game
