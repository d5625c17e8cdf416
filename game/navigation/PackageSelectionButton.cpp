/*
 * Ties one content package's button to the player's profile: a click runs OnPress, and a profile
 * change runs UpdateUI again, which picks the text to show from IsNewGame. OnPress either shows
 * the start popup or goes on to OpenPackage, which records the chosen package, announces the
 * activity and loads the scenario selection. The profile is asked afresh on each use, so no copy
 * of the play state is kept here.
 */
#include "game/navigation/PackageSelectionButton.h"

#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/navigation/MainMenu.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/navigation/StartDLCPopup.h"
#include "game/platform/AnalyticsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "host/core/Log.h"

namespace game {

void PackageSelectionButton::Start() {
  if (host::Button* pressed = PressedButton()) pressed->onClick.Add(host::Signal<>::Listener(this, &PackageSelectionButton::OnPress));
  EventHandler::Instance().SubscribeTo(this, &PackageSelectionButton::OnPlayerProfileChanged);
  subscribed_ = true;
  UpdateUI();
}

void PackageSelectionButton::OnDestroy() {
  // The button is looked up again here, so it has to be the same one as in Start, or the listener
  // stays on the old one.
  if (host::Button* pressed = PressedButton()) pressed->onClick.Remove(host::Signal<>::Listener(this, &PackageSelectionButton::OnPress));
  if (subscribed_) EventHandler::Instance().UnsubscribeFrom(this, &PackageSelectionButton::OnPlayerProfileChanged);
}

host::Button* PackageSelectionButton::PressedButton() const {
  if (host::Button* set = button.Get()) return set;
  return GetComponent<host::Button>();
}

void PackageSelectionButton::OnPlayerProfileChanged(const PlayerProfileChangedEvent& /*event*/) { UpdateUI(); }

bool PackageSelectionButton::IsNewGame() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // Without a profile controller the package counts as new, so the new game text is shown.
  return profile == nullptr || !profile->HasPlayedPackage(packageName);
}

void PackageSelectionButton::UpdateUI() {
  for (const host::Ref<host::Label>& text : titleTexts) {
    if (host::Label* label = text.Get()) label->SetColor(titleColourUnlocked);
  }
  for (const host::Ref<host::Image>& picture : titleImages) {
    if (host::Image* image = picture.Get()) image->SetColor(titleColourUnlocked);
  }
  if (host::Image* image = backgroundImage.Get()) image->SetGrayscale(false);
  if (host::Image* image = frameImage.Get()) image->SetGrayscale(false);
  const bool fresh = IsNewGame();
  if (host::GameObject* text = newGameTextObject.Get()) text->SetActive(fresh);
  if (host::GameObject* text = continueGameTextObject.Get()) text->SetActive(!fresh);
}

void PackageSelectionButton::OnPress() {
  MainMenu* menu = MainMenu::Instance();
  StartDLCPopup* popup = menu != nullptr ? menu->startPackagePopup.Get() : nullptr;
  // The main game, a package already played and a menu without a popup all skip the question and
  // open at once.
  if (packageName != PackageName::MainGame && popup != nullptr && IsNewGame()) {
    popup->SetParentButton(PressedButton());
    popup->Show(this);
    return;
  }
  OpenPackage();
}

void PackageSelectionButton::OpenPackage() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // Stored before the event and the scene load, so the new selection is already in the player data
  // when they run.
  if (profile != nullptr) profile->GetCurrentPlayerData().currentSelectedPackage = packageName;
  ActivityActionData activity;
  activity.Action = ActivityActionData::ActivityAction::StartMain;
  activity.Package = packageName;
  EventHandler::Instance().Publish(ActivityActionEvent(activity));
  const bool hasPlayer = profile != nullptr && profile->HasPlayer();
  const bool fresh = IsNewGame();
  host::Log::Information("Opening the package " + ToString(packageName));
  SceneLoadingManager::LoadWithFadeOrAtOnce(std::string(GameGlobals::sceneNameScenarionSelection));
  // The player is checked as well, because IsNewGame also answers true when there is no profile
  // controller.
  if (hasPlayer && fresh) AnalyticsHelper::OnNewGameStart();
}

}  // namespace game
