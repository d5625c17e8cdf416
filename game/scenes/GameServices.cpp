#include "game/scenes/GameServices.h"

#include "game/content/GameDataLoader.h"
#include "game/content/ScenarioDatabase.h"
#include "game/content/TextDef.h"
#include "game/navigation/SceneLoadingManager.h"
#include "game/navigation/ScreenFader.h"
#include "game/platform/SoundManager.h"
#include "game/progress/PlayerProfileController.h"
#include "game/scenes/ScenarioSceneBuilder.h"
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

}  // namespace

int GameServices::Start(const std::filesystem::path& contentRoot) {
  int errors = 0;
  if (ScenarioDatabase::Instance() == nullptr) {
    Persistent<GameDataLoader>("GameData");
    Persistent<TextDef>("TextDef");
    auto* database = Persistent<ScenarioDatabase>("ScenarioDatabase");
    errors = database->LoadContent(contentRoot);
    Persistent<PlayerProfileController>("PlayerProfile");
  }
  SceneLoadingManager::Create();
  ScreenFader::Create();
  if (SoundManager::Instance() == nullptr) Persistent<SoundManager>("SoundManager");
  const int scenes = ScenarioSceneBuilder::RegisterAll(host::World::Current().scenes());
  host::Log::Information("Scenario scenes registered: " + std::to_string(scenes));
  return errors;
}

}  // namespace game
