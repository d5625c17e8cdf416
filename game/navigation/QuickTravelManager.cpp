/*
 * Keeps one manager that decides, at its start and after each scene load, whether quick travel is
 * on, and carries out the jump when a travel button is pressed. The decision reads the scenario
 * now playing and is published for the panel and the menu button, while other code can ask for it
 * through the static IsQuickTravelAllowed. A press arrives as an event, passes the checks in
 * QuickTravelToScene, and only then leads to saving and loading, in that order.
 */
#include "game/navigation/QuickTravelManager.h"

#include "game/content/ScenarioDatabase.h"
#include "game/core/EventHandler.h"
#include "game/core/events/NavigationEvents.h"
#include "game/core/events/ProgressEvents.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/progress/PlayerPrefsHelper.h"
#include "game/progress/PlayerProfileController.h"
#include "game/progress/ScenarioProgressSource.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/World.h"

namespace game {

namespace {

// The function-local static is built on first use, so there is no dependence on the order in which
// files initialise their globals. The reset callback empties the slot and is registered once, on
// that same first call.
host::Ref<QuickTravelManager>& InstanceSlot() {
  static host::Ref<QuickTravelManager> instance;
  static const host::ProcessStateReset reset([] { instance.Reset(); });
  return instance;
}

using SceneListener = host::Signal<host::Scene&, host::SceneManager::LoadMode>::Listener;

bool IsOutsideTheCases(const std::string& sceneName) {
  return sceneName == GameGlobals::sceneNameSplash || sceneName == GameGlobals::sceneNameMainMenu ||
         sceneName == GameGlobals::sceneNameScenarionSelection;
}

}  // namespace

QuickTravelManager* QuickTravelManager::Instance() { return InstanceSlot().Get(); }

QuickTravelManager* QuickTravelManager::Create() {
  if (QuickTravelManager* live = Instance()) return live;
  host::GameObject* root = host::GameObject::Create("QuickTravelManager");
  host::DontDestroyOnLoad(root);
  return root->AddComponent<QuickTravelManager>();
}

bool QuickTravelManager::IsQuickTravelAllowed() {
  const QuickTravelManager* manager = Instance();
  return manager != nullptr && manager->isQuickTravelAllowed_;
}

std::string QuickTravelManager::SceneNameFor(int chapterNumber, int scenarioNumber) {
  return GameGlobals::GetPrefixForScenario(chapterNumber, scenarioNumber);
}

// Unlocking is judged for the current player, so without a profile controller no case is
// reachable. The travel buttons use this to show themselves, and QuickTravelToScene checks it
// again.
bool QuickTravelManager::IsReachable(int chapterNumber, int scenarioNumber) {
  if (chapterNumber == GameGlobals::OUTOFSCOPELEVEL || scenarioNumber == GameGlobals::OUTOFSCOPELEVEL) return false;
  const ScenarioSetupData* scenario = ScenarioDatabase::GetScenarioDataForNumber(chapterNumber, scenarioNumber);
  PlayerProfileController* profile = PlayerProfileController::Instance();
  return scenario != nullptr && profile != nullptr && profile->IsScenarioUnlocked(*scenario, scenarioNumber);
}

void QuickTravelManager::Awake() {
  // A second manager removes its own object and returns before it takes the slot or listens to
  // anything, so its OnDestroy finds both flags false and leaves the live manager alone.
  if (QuickTravelManager* live = Instance(); live != nullptr && live != this) {
    host::Destroy(gameObject());
    return;
  }
  InstanceSlot() = this;
  host::World::Current().scenes().sceneLoaded.Add(SceneListener(this, &QuickTravelManager::OnSceneLoaded));
  listeningToScenes_ = true;
}

void QuickTravelManager::Start() {
  if (Instance() != this) return;
  EventHandler::Instance().SubscribeTo(this, &QuickTravelManager::HandleQuickTravelButtonPress);
  subscribed_ = true;
  // A scene loaded before Awake added its listener raised no call to OnSceneLoaded, so the state
  // is worked out once here.
  CheckQuickTravelStatus();
}

void QuickTravelManager::OnDestroy() {
  // The world may already be gone when the component is destroyed, hence the lookup that can
  // return null.
  if (host::World* world = host::World::CurrentOrNull(); listeningToScenes_ && world != nullptr) {
    world->scenes().sceneLoaded.Remove(SceneListener(this, &QuickTravelManager::OnSceneLoaded));
  }
  listeningToScenes_ = false;
  if (subscribed_) EventHandler::Instance().UnsubscribeFrom(this, &QuickTravelManager::HandleQuickTravelButtonPress);
  subscribed_ = false;
  if (Instance() == this) InstanceSlot().Reset();
}

void QuickTravelManager::OnSceneLoaded(host::Scene& scene, host::SceneManager::LoadMode) {
  // Cleared before the check, because CheckQuickTravelStatus returns early without a scenario and
  // would otherwise leave the permission from the last case standing.
  if (IsOutsideTheCases(scene.name())) isQuickTravelAllowed_ = false;
  CheckQuickTravelStatus();
}

void QuickTravelManager::CheckQuickTravelStatus() {
  const auto playing = ScenarioProgressSource::Current().currentScenario();
  if (!playing) return;
  const int number = playing->scenarioNumber;
  // With a range of 3 to 10, for example, case 5 switches travel on and case 11 switches it off.
  // Case 2 returns early if travel was on; if it was off, it falls through and publishes false.
  if (number >= firstAllowedScenario && number <= lastAllowedScenario) {
    isQuickTravelAllowed_ = true;
  } else if (number > lastAllowedScenario) {
    isQuickTravelAllowed_ = false;
  } else if (isQuickTravelAllowed_) {
    // Arrived by quick travel in an earlier case: it stays on, and nothing needs telling.
    return;
  }
  EventHandler& bus = EventHandler::Instance();
  // There is no virtual pointer in this game: the panel always shows its selection.
  bus.Publish(QuickTravelPanelStatusUpdate(QuickTravelPanelStatusData{false, true}));
  // Sent after the panel has been told to close, so the menu button's state is set last and agrees
  // with a closed panel.
  bus.Publish(QuickTravelMenuButtonStatusUpdate(isQuickTravelAllowed_));
}

void QuickTravelManager::HandleQuickTravelButtonPress(const QuickTravelMenuButtonPress& event) {
  QuickTravelToScene(event.ChapterNumber(), event.ScenarioNumber());
}

bool QuickTravelManager::QuickTravelToScene(int chapterNumber, int scenarioNumber) {
  if (chapterNumber == GameGlobals::OUTOFSCOPELEVEL || scenarioNumber == GameGlobals::OUTOFSCOPELEVEL) return false;
  const std::string sceneName = SceneNameFor(chapterNumber, scenarioNumber);
  PlayerProfileController* profile = PlayerProfileController::Instance();
  // Checked before anything is written, since the jump would save and a held save must not be
  // touched.
  if (profile != nullptr && profile->IsSaveHeld()) return false;
  if (!IsReachable(chapterNumber, scenarioNumber)) {
    host::Log::Warning("Quick travel refused: " + sceneName + " is not unlocked.");
    return false;
  }
  // What the case being left stored without a flush (a word collected a moment ago) becomes
  // durable before its scene goes.
  PlayerPrefsHelper::Save();
  // The cloud save is requested after the local save, so the stored data is already up to date
  // when the request goes out.
  EventHandler::Instance().Publish(RequestCloudSave());
  host::Log::Information("Quick travel to " + sceneName);
  if (SceneLoadingManager* loading = SceneLoadingManager::Instance()) {
    loading->LoadScene(sceneName);
  } else {
    // Without a loading manager the scene is loaded directly through the world, so the jump still
    // happens.
    host::World::Current().scenes().LoadScene(sceneName);
  }
  return true;
}

}  // namespace game
