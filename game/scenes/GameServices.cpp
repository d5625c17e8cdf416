/*
 * Start brings up the persistent services and then the list of scenes. Content and profile come
 * first, then the loading and fading helpers, then sound, analytics, achievements and cloud
 * saving; scene registration is last because it goes through the loaded scenarios. Services with
 * an Instance() test are left alone when they already run, while the registration is repeated on a
 * later call to add what is not there yet.
 */
#include "game/scenes/GameServices.h"

#include "game/content/GameDataLoader.h"
#include "game/content/ScenarioDatabase.h"
#include "game/content/TextDef.h"
#include "game/input/NavigationLayer.h"
#include "game/navigation/QuickTravelManager.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/navigation/ScreenFader.h"
#include "game/navigation/SplashSceneManager.h"
#include "game/platform/AchievementSystem.h"
#include "game/platform/AnalyticsHelper.h"
#include "game/platform/CloudOperationDisplay.h"
#include "game/platform/GooglePlayCloudOperationManager.h"
#include "game/platform/SoundManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenes/MainMenuSceneBuilder.h"
#include "game/scenes/ScenarioSceneBuilder.h"
#include "game/scenes/ScenarioSelectionSceneBuilder.h"
#include "game/scenes/SplashSceneBuilder.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace game {

namespace {

template <class T>
T* Persistent(const char* name) {
  host::GameObject* object = host::GameObject::Create(name);
  host::DontDestroyOnLoad(object);
  return object->AddComponent<T>();
}

// The scene loading manager starts the background load the splash asks for.
void ConnectSplash(SceneLoadingManager* loader) {
  if (loader == nullptr) return;
  const host::Signal<int>::Listener listener(loader, &SceneLoadingManager::OnSceneReadyToLoad);
  // Start comes through here on each call, so a loader that already listens must not be added
  // again, or one signal would reach it twice.
  if (!SplashSceneManager::OnSceneReadyToLoad().Contains(listener)) SplashSceneManager::OnSceneReadyToLoad().Add(listener);
}

}  // namespace

int GameServices::Start(const std::filesystem::path& contentRoot) {
  int errors = 0;
  // The database stands for the whole content group: if it runs, none of these four objects is
  // made, the content is not read again and Start returns 0, whatever the first load reported.
  if (ScenarioDatabase::Instance() == nullptr) {
    Persistent<GameDataLoader>("GameData");
    Persistent<TextDef>("TextDef");
    auto* database = Persistent<ScenarioDatabase>("ScenarioDatabase");
    errors = database->LoadContent(contentRoot);
    Persistent<PlayerProfileController>("PlayerProfile");
  }
  ConnectSplash(SceneLoadingManager::Create());
  ScreenFader::Create();
  QuickTravelManager::Create();
  if (SoundManager::Instance() == nullptr) Persistent<SoundManager>("SoundManager");
  if (AnalyticsHelper::Instance() == nullptr) Persistent<AnalyticsHelper>("AnalyticsHelper");
  if (AchievementSystem::Instance() == nullptr) Persistent<AchievementSystem>("AchievementSystem");
  if (GooglePlayCloudOperationManager::Instance() == nullptr) {
    // Made before the profile's first frame, so the load it asks for on sign-in is answered.
    CloudOperationDisplay* display = CloudOperationDisplay::Create();
    // The blocker and the conflict window hold the pad's highlight as they hold the pointer.
    NavigationLayer::Mark(display->BlockWindow.Get())->modal = true;
    NavigationLayer::Mark(display->ConflictWindow.Get(), display->UseLocal.Get()->gameObject())->modal = true;
    host::GameObject* object = host::GameObject::Create("CloudOperationManager");
    host::DontDestroyOnLoad(object);
    // Keeps the object inactive while the manager is added, so that it becomes active with
    // cloudOperationDisplay already set.
    object->SetActive(false);
    auto* manager = object->AddComponent<GooglePlayCloudOperationManager>();
    manager->cloudOperationDisplay = display;
    object->SetActive(true);
  }
  host::World& world = host::World::Current();
  if (world.InFrame()) {
    // Start returns before this runs, so on this path a caller can't count on the screens or
    // scenarios being registered yet. The world is looked up again inside the lambda rather than
    // captured.
    world.Post([] { RegisterScenes(host::World::Current().scenes()); });
  } else {
    RegisterScenes(world.scenes());
  }
  return errors;
}

void GameServices::RegisterScreens(host::SceneManager& scenes) {
  SplashSceneBuilder::Register(scenes);
  MainMenuSceneBuilder::Register(scenes);
  ScenarioSelectionSceneBuilder::Register(scenes);
}

int GameServices::RegisterScenes(host::SceneManager& scenes) {
  RegisterScreens(scenes);
  const int added = ScenarioSceneBuilder::RegisterAll(scenes);
  host::Log::Information("Scenario scenes registered: " + std::to_string(added));
  return added;
}

}  // namespace game
