/*
 * Turns top-bar clicks, pad events and the back press into actions on the pause menu, the tips and
 * the scene loader. Awake wires the buttons, Start joins the event bus and the back handlers, and
 * OnDestroy undoes both. The pad events forward to the button methods, so each pair shares one set
 * of rules. Those methods consult IsInputHeld before acting, which keeps the player from changing
 * anything while the profile holds its saves.
 */
#include "game/scenario/TopScenarioMenu.h"

#include "game/core/BackHandlers.h"
#include "game/core/EventHandler.h"
#include "game/core/UIDialog.h"
#include "game/core/UIDialogManager.h"
#include "game/core/events/ProgressEvents.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenario/ScenarioController.h"
#include "game/scenario/ScenarioMenu.h"
#include "host/core/Log.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Button.h"

namespace game {

namespace {
using Click = host::Signal<>::Listener;
}

void TopScenarioMenu::Configure(std::function<void()> onScenarioReset) { onScenarioReset_ = std::move(onScenarioReset); }

void TopScenarioMenu::Awake() {
  if (host::Button* b = menuButton.Get()) b->onClick.Add(Click(this, &TopScenarioMenu::OnMenuButton));
  if (host::Button* b = tipsButton.Get()) b->onClick.Add(Click(this, &TopScenarioMenu::OnTipsButton));
  if (host::Button* b = backButton.Get()) b->onClick.Add(Click(this, &TopScenarioMenu::OnBackButton));
}

void TopScenarioMenu::Start() {
  EventHandler& bus = EventHandler::Instance();
  bus.SubscribeTo(this, &TopScenarioMenu::OnStartButtonEvent);
  BackHandlers::Add(BackHandlers::Handler(this, &TopScenarioMenu::OnBackPress), BackHandlers::MENU);
  bus.SubscribeTo(this, &TopScenarioMenu::OnHelpButtonEvent);
  subscribed_ = true;
}

void TopScenarioMenu::OnDestroy() {
  // Removal passes a newly built listener, so it relies on matching by object and method; both
  // must be the same as in Awake.
  if (host::Button* b = menuButton.Get()) b->onClick.Remove(Click(this, &TopScenarioMenu::OnMenuButton));
  if (host::Button* b = tipsButton.Get()) b->onClick.Remove(Click(this, &TopScenarioMenu::OnTipsButton));
  if (host::Button* b = backButton.Get()) b->onClick.Remove(Click(this, &TopScenarioMenu::OnBackButton));
  // Start may not have run before the object is destroyed. The flag limits the bus and
  // back-handler removal to what Start really added, while the buttons from Awake are released
  // either way.
  if (!subscribed_) return;
  EventHandler& bus = EventHandler::Instance();
  bus.UnsubscribeFrom(this, &TopScenarioMenu::OnStartButtonEvent);
  BackHandlers::Remove(BackHandlers::Handler(this, &TopScenarioMenu::OnBackPress));
  bus.UnsubscribeFrom(this, &TopScenarioMenu::OnHelpButtonEvent);
  subscribed_ = false;
}

// A missing profile counts as not held, so the bar still works in a scene without one.
bool TopScenarioMenu::IsInputHeld() {
  const PlayerProfileController* profile = PlayerProfileController::Instance();
  return profile != nullptr && profile->IsSaveHeld();
}

void TopScenarioMenu::OnMenuButton() {
  ScenarioMenu* menu = scenarioMenu.Get();
  if (menu == nullptr || IsInputHeld()) return;
  const UIDialog* active = UIDialogManager::GetActivedialog();
  // A closed menu opens only when no dialog is up, and an open one closes only when it is on top.
  // With another dialog above the open menu, the press does nothing.
  if (!menu->IsScenarioMenuOpened()) {
    if (!UIDialogManager::HasDialogActive()) menu->ShowScenarioMenu();
  } else if (active == menu->GetScenarioMenuDialog() || active == nullptr) {
    // Without a dialog stack in the scene the open menu is the one on top.
    menu->HideScenarioMenu();
  }
}

void TopScenarioMenu::OnStartButtonEvent(const StartButtonEvent&) { OnMenuButton(); }

// Returns true when the press is used up and false to pass it on. With a dialog above the open
// menu, the first press hides that dialog, the second hides the menu, and a third returns false.
bool TopScenarioMenu::OnBackPress() {
  ScenarioMenu* menu = scenarioMenu.Get();
  // Without a dialog manager no dialog is taken to be active, and the menu's own open state
  // decides alone.
  UIDialog* active = UIDialogManager::Instance() != nullptr ? UIDialogManager::GetActivedialog() : nullptr;
  const bool menuOpen = menu != nullptr && menu->IsScenarioMenuOpened();
  if (active == nullptr && !menuOpen) return false;  // nothing of the menu's is open: the scenario's turn
  if (IsInputHeld()) return true;                     // held while saving: the press is spent
  if (active != nullptr && (menu == nullptr || active != menu->GetScenarioMenuDialog())) {
    active->Hide();
  } else if (menu != nullptr) {
    menu->HideScenarioMenu();
  }
  return true;
}

void TopScenarioMenu::OnBackButton() {
  if (IsInputHeld()) return;
  // The save request and the exit report go out before the load starts, while the current
  // scenario's controller can still be reached.
  EventHandler::Instance().Publish(RequestCloudSave());
  if (ScenarioController* controller = ScenarioController::Instance()) controller->ReportScenarioExit();
  if (SceneLoadingManager* loading = SceneLoadingManager::Instance()) {
    loading->LoadScene(SCENARIO_SELECTION_SCENE);
  } else {
    // Without the loading manager the host loads the scene directly, so leaving the case does not
    // depend on it.
    host::SceneManager::Current().LoadScene(SCENARIO_SELECTION_SCENE);
  }
}

void TopScenarioMenu::OnTipsButton() {
  if (IsInputHeld()) return;
  if (ScenarioController* controller = ScenarioController::Instance()) controller->OnTipsButton();
}

void TopScenarioMenu::OnHelpButtonEvent(const HelpButtonEvent&) { OnTipsButton(); }

void TopScenarioMenu::OnResetProfileButton() {
  PlayerProfileController* profile = PlayerProfileController::Instance();
  if (profile == nullptr || IsInputHeld()) return;
  // The stored records go first, then the controller's copy in memory, so that the callback
  // refreshes from the emptied state. The reload comes last because it replaces what was just
  // refreshed; it is skipped when there is no current case to name.
  profile->ResetAll();
  ScenarioController* controller = ScenarioController::Instance();
  if (controller != nullptr) controller->ForgetProgressInMemory();
  if (onScenarioReset_) onScenarioReset_();
  if (controller != nullptr && controller->GetCurrentScenarioData() != nullptr) {
    ScenarioMenu::ReloadAfterReset(controller->GetCurrentScenarioData()->identifier);
  }
}

}  // namespace game
