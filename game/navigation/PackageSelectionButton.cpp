#include "game/navigation/PackageSelectionButton.h"

#include "game/content/ScenarioDatabase.h"
#include "game/core/EventHandler.h"
#include "game/core/GameGlobals.h"
#include "game/navigation/MainMenu.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/navigation/StartDLCPopup.h"
#include "game/platform/AnalyticsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "host/core/Log.h"
#include "host/scene/World.h"

namespace game {

namespace {

// The case selection; while the game has none registered, the package's first case, so the
// title screen still leads into the game.
std::string SceneToOpen(PackageName package) {
  const std::string selection(GameGlobals::sceneNameScenarionSelection);
  host::World* world = host::World::CurrentOrNull();
  if (world == nullptr || world->scenes().BuildIndexOf(selection) >= 0) return selection;
  const auto* chapters = ScenarioDatabase::Instance() != nullptr ? ScenarioDatabase::GetChapterForPackages(package) : nullptr;
  if (chapters == nullptr || chapters->empty() || chapters->front()->scenarioData.empty() ||
      !chapters->front()->scenarioData.front()) {
    return selection;
  }
  const std::string first = chapters->front()->scenarioData.front()->identifier;
  host::Log::Warning("No case selection in this build: opening the package's first case, " + first);
  return first;
}

}  // namespace

void PackageSelectionButton::Start() {
  if (host::Button* pressed = PressedButton()) pressed->onClick.Add(host::Signal<>::Listener(this, &PackageSelectionButton::OnPress));
  EventHandler::Instance().SubscribeTo(this, &PackageSelectionButton::OnPlayerProfileChanged);
  subscribed_ = true;
  UpdateUI();
}

void PackageSelectionButton::OnDestroy() {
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
  if (packageName != PackageName::MainGame && popup != nullptr && IsNewGame()) {
    popup->SetParentButton(PressedButton());
    popup->Show(this);
    return;
  }
  OpenPackage();
}

void PackageSelectionButton::OpenPackage() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile != nullptr) profile->GetCurrentPlayerData().currentSelectedPackage = packageName;
  ActivityActionData activity;
  activity.Action = ActivityActionData::ActivityAction::StartMain;
  activity.Package = packageName;
  EventHandler::Instance().Publish(ActivityActionEvent(activity));
  const bool hasPlayer = profile != nullptr && profile->HasPlayer();
  const bool fresh = IsNewGame();
  host::Log::Information("Opening the package " + ToString(packageName));
  SceneLoadingManager::LoadWithFadeOrAtOnce(SceneToOpen(packageName));
  if (hasPlayer && fresh) AnalyticsHelper::OnNewGameStart();
}

}  // namespace game
