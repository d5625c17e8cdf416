/*
 * Passes load and unload requests to the current world's scene manager and adds fades and
 * completion reports around them. One instance is published in a shared slot: Awake claims it,
 * Start subscribes to events and OnDestroy gives both up. Faded loads run inside the fader's
 * callback, once the screen is black. Background loads and unloads hang a handler on the returned
 * operation, which logs the end and raises a signal with the identifier.
 */
#include "game/navigation/SceneLoadingManager.h"

#include <utility>

#include "game/core/EventHandler.h"
#include "game/core/events/ProgressEvents.h"
#include "game/navigation/ScreenFader.h"
#include "game/progress/TextCodec.h"
#include "host/core/Log.h"
#include "host/core/ProcessState.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/World.h"

namespace game {

namespace {

// Both statics are built on the first call, the reference before the reset object whose callback
// empties it.
host::Ref<SceneLoadingManager>& InstanceSlot() {
  static host::Ref<SceneLoadingManager> instance;
  static const host::ProcessStateReset reset([] { instance.Reset(); });
  return instance;
}

// Looked up on each use instead of being stored, so requests go to whichever world is current.
host::SceneManager& Scenes() { return host::World::Current().scenes(); }

}  // namespace

SceneLoadingManager* SceneLoadingManager::Instance() { return InstanceSlot().Get(); }

// Calling this again returns the live manager. The slot is filled by Awake, not here.
SceneLoadingManager* SceneLoadingManager::Create() {
  if (SceneLoadingManager* live = Instance()) return live;
  host::GameObject* root = host::GameObject::Create("SceneLoadingManager");
  host::DontDestroyOnLoad(root);
  return root->AddComponent<SceneLoadingManager>();
}

void SceneLoadingManager::LoadWithFadeOrAtOnce(const std::string& sceneName) {
  if (SceneLoadingManager* manager = Instance()) {
    manager->LoadSceneWithFade(sceneName);
  } else {
    Scenes().LoadScene(sceneName);
  }
}

// The first manager wins: a later one destroys its own object and leaves the slot untouched.
void SceneLoadingManager::Awake() {
  if (SceneLoadingManager* live = Instance(); live != nullptr && live != this) {
    host::Destroy(gameObject());
    return;
  }
  InstanceSlot() = this;
}

void SceneLoadingManager::Start() {
  // Keeps a duplicate turned away in Awake from subscribing.
  if (Instance() != this) return;
  EventHandler::Instance().SubscribeTo(this, &SceneLoadingManager::OnCloudLoadResolved);
  subscribed_ = true;
}

void SceneLoadingManager::OnDestroy() {
  // A duplicate being destroyed must not empty the slot of the live manager. The subscribed_ flag
  // covers a manager destroyed before its Start ran.
  if (Instance() != this) return;
  if (subscribed_) EventHandler::Instance().UnsubscribeFrom(this, &SceneLoadingManager::OnCloudLoadResolved);
  InstanceSlot().Reset();
}

// A resolved cloud load changes nothing here: the scenes read the progress when they start.
void SceneLoadingManager::OnCloudLoadResolved(const CloudLoadResolvedEvent& /*event*/) {}

// The load waits for full black, so the manager is held by a reference and looked up again at that
// point. The fade back stands outside that test: the screen must clear even if the manager is
// gone. Without a fader both steps run at once, inside this call.
void SceneLoadingManager::LoadSceneWithFade(const std::string& sceneName) {
  host::Ref<SceneLoadingManager> self(this);
  ScreenFader::FadeInToBlack([self, sceneName] {
    if (SceneLoadingManager* live = self.Get()) live->LoadScene(sceneName);
    ScreenFader::FadeOutFromBlack(nullptr);
  });
}

void SceneLoadingManager::LoadScene(const std::string& sceneName) { Scenes().LoadScene(sceneName); }
void SceneLoadingManager::LoadScene(int sceneIndex) { Scenes().LoadScene(sceneIndex); }

// The identifier goes to the one-argument LoadSceneAsync, so "3" means build index 3 here too.
void SceneLoadingManager::LoadSceneAsyncWithFade(const std::string& sceneIdentifier) {
  host::Ref<SceneLoadingManager> self(this);
  // The fade back starts as soon as the load has started, not when it is done.
  ScreenFader::FadeInToBlack([self, sceneIdentifier] {
    if (SceneLoadingManager* live = self.Get()) live->LoadSceneAsync(sceneIdentifier);
    ScreenFader::FadeOutFromBlack(nullptr);
  });
}

// Text that parses as a number is reported on completion as that number written out again by
// std::to_string, not as the text passed in.
void SceneLoadingManager::LoadSceneAsync(const std::string& sceneIdentifier) {
  if (std::optional<int> index = textcodec::ParseInt32(sceneIdentifier)) {
    LoadSceneAsync(*index);
    return;
  }
  StartBackgroundLoad(Scenes().LoadSceneAsync(sceneIdentifier), sceneIdentifier);
}

void SceneLoadingManager::LoadSceneAsync(int sceneIndex) {
  StartBackgroundLoad(Scenes().LoadSceneAsync(sceneIndex), std::to_string(sceneIndex));
}

void SceneLoadingManager::StartBackgroundLoad(std::shared_ptr<host::AsyncOperation> operation,
                                              const std::string& identifier) {
  // With no operation there is no completion either, so listeners of OnSceneLoadingCompleted hear
  // nothing about this request.
  if (!operation) return;  // unknown scene: the scene manager said so
  // The load may outlast the manager. The log line is written in either case, the signal raised
  // only if the manager still exists.
  host::Ref<SceneLoadingManager> self(this);
  operation->completed += [self, identifier](host::AsyncOperation&) {
    host::Log::Information("Scene loading completed: " + identifier);
    if (SceneLoadingManager* live = self.Get()) live->OnSceneLoadingCompleted.Invoke(identifier);
  };
}

// Unlike the one-argument form, this takes digits as a scene name, never as an index, and neither
// logs nor raises OnSceneLoadingCompleted. If no operation is returned, the callback is not
// called.
void SceneLoadingManager::LoadSceneAsync(const std::string& sceneName, std::function<void()> onSceneLoaded) {
  std::shared_ptr<host::AsyncOperation> operation = Scenes().LoadSceneAsync(sceneName);
  if (!operation) return;
  operation->completed += [done = std::move(onSceneLoaded)](host::AsyncOperation&) {
    if (done) done();
  };
}

void SceneLoadingManager::UnloadScene(const std::string& sceneName) { Scenes().UnloadScene(sceneName); }
// Both index forms of unloading first turn the index into a scene name, whereas the loading forms
// pass the index on directly.
void SceneLoadingManager::UnloadScene(int sceneIndex) { Scenes().UnloadScene(Scenes().NameOfBuildIndex(sceneIndex)); }

void SceneLoadingManager::UnloadSceneAsync(const std::string& sceneName) {
  StartBackgroundUnload(Scenes().UnloadSceneAsync(sceneName), sceneName);
}
void SceneLoadingManager::UnloadSceneAsync(int sceneIndex) {
  StartBackgroundUnload(Scenes().UnloadSceneAsync(Scenes().NameOfBuildIndex(sceneIndex)), std::to_string(sceneIndex));
}

void SceneLoadingManager::StartBackgroundUnload(std::shared_ptr<host::AsyncOperation> operation,
                                                const std::string& identifier) {
  if (!operation) return;
  host::Ref<SceneLoadingManager> self(this);
  operation->completed += [self, identifier](host::AsyncOperation&) {
    host::Log::Information("Scene unloading completed: " + identifier);
    if (SceneLoadingManager* live = self.Get()) live->OnSceneUnLoadingCompleted.Invoke(identifier);
  };
}

// Gives an empty name when no scene is active.
std::string SceneLoadingManager::GetCurrentSceneName() const {
  const host::Scene* active = Scenes().GetActiveScene();
  return active != nullptr ? active->name() : std::string();
}

}  // namespace game
