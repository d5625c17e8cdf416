#pragma once
// Scenes are built by code: a builder registered under a scene name makes the scene's
// objects. Registration order gives the build index.
//
// Timing: LoadScene() takes effect at the start of the next frame; LoadSceneAsync() completes
// at the start of the frame after that (a background load always takes at least one whole
// frame), then marks its operation done and raises its `completed` signal. Both raise
// `sceneLoaded`. A single-mode load first unloads every loaded scene except the persistent one
// (objects kept with DontDestroyOnLoad). While a builder runs, its objects are inactive; when it
// returns, the scene is marked loaded and its objects become active (Awake, OnEnable) in
// hierarchy order, so every Awake can see the whole scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Signal.h"
#include "host/scene/Scene.h"

namespace host {

class World;

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  bool succeeded() const { return succeeded_; }
  const std::string& sceneName() const { return sceneName_; }
  // Raised once, on the game thread, when the operation completes.
  Signal<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  bool done_ = false;
  bool succeeded_ = false;
  float progress_ = 0;
  std::string sceneName_;
};

class SceneManager {
 public:
  enum class LoadMode { Single, Additive };
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(World& world);
  ~SceneManager();

  // Returns the build index given to the scene.
  int Register(std::string name, Builder builder);
  int BuildIndexOf(const std::string& name) const;  // -1 when unknown
  std::string NameOfBuildIndex(int index) const;    // "" when out of range
  int sceneCountInBuildSettings() const { return static_cast<int>(builders_.size()); }

  // False (with an error logged) when the scene is unknown.
  bool LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  bool LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
  // Null (with an error logged) when the scene is unknown.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single);
  // Unloading also happens at the start of a later frame (the async form one frame later).
  bool UnloadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  Scene* GetActiveScene() const { return active_; }
  Scene* GetSceneByName(const std::string& name) const;
  Scene& PersistentScene() const { return *persistent_; }
  std::vector<Scene*> LoadedScenes() const;  // persistent scene first
  // Moves the root of `object`'s tree into the persistent scene (DontDestroyOnLoad).
  void MoveToPersistentScene(GameObject* object);
  bool HasPendingOperations() const { return !pending_.empty(); }

  Signal<Scene&, LoadMode> sceneLoaded;
  Signal<Scene&> sceneUnloaded;

  // Frame loop: completes the operations that are due.
  void ProcessPending();
  // Destroys every scene now (world shutdown).
  void UnloadAll();

  static SceneManager& Current();

 private:
  friend class GameObject;  // new roots go into CreationScene()
  struct Pending {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadMode mode;
    std::int64_t dueFrame;
    std::shared_ptr<AsyncOperation> operation;
  };
  bool Queue(Pending::Kind kind, const std::string& name, LoadMode mode, int framesLater,
             std::shared_ptr<AsyncOperation> operation);
  void DoLoad(const Pending& p);
  void DoUnload(Scene& scene);
  // The scene that receives new root objects: the one being built, else the active one.
  Scene* CreationScene() const { return building_ != nullptr ? building_ : active_; }

  World& world_;
  std::vector<std::pair<std::string, Builder>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes, persistent first
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<Pending> pending_;
};

}  // namespace host
