/*
 * Scene loads and unloads are queued here with a due frame and carried out by ProcessPending,
 * which hands them to DoLoad and DoUnload. scenes_ owns the Scene objects; persistent_, active_
 * and building_ are plain pointers into it, so DoUnload must replace active_ before the scene it
 * points to dies. A load runs the registered builder with building_ set, then marks the scene
 * loaded, activates its roots and raises sceneLoaded. GameObject callbacks and signal handlers run
 * in the middle of these steps and may queue more work, which is why the loops here work on copied
 * lists or re-read their state on each pass.
 */
#include "host/scene/SceneManager.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/scene/World.h"

namespace host {

SceneManager::SceneManager(World& world) : world_(world) {
  auto persistent = std::make_unique<Scene>(world, "DontDestroyOnLoad", -1);
  persistent->loaded_ = true;
  // The vector holds unique_ptrs, so this pointer stays valid when scenes_ grows or erases other
  // entries.
  persistent_ = persistent.get();
  scenes_.push_back(std::move(persistent));
  // Until the first load, new objects go into an empty untitled scene.
  auto untitled = std::make_unique<Scene>(world, "", -1);
  untitled->loaded_ = true;
  // A Single load unloads this scene like any other. After an Additive load it is still there and
  // still active.
  active_ = untitled.get();
  scenes_.push_back(std::move(untitled));
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return World::Current().scenes(); }

int SceneManager::Register(std::string name, Builder builder) {
  const int existing = BuildIndexOf(name);
  if (existing >= 0) {
    // Registering a known name again swaps the builder but keeps the index, so indices already
    // handed out still mean the same scene.
    builders_[static_cast<std::size_t>(existing)].second = std::move(builder);
    return existing;
  }
  builders_.emplace_back(std::move(name), std::move(builder));
  return static_cast<int>(builders_.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < builders_.size(); ++i) {
    if (builders_[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SceneManager::NameOfBuildIndex(int index) const {
  if (index < 0 || index >= sceneCountInBuildSettings()) return {};
  return builders_[static_cast<std::size_t>(index)].first;
}

bool SceneManager::Queue(Pending::Kind kind, const std::string& name, LoadMode mode, int framesLater,
                         std::shared_ptr<AsyncOperation> operation) {
  // Checked when the request is made because DoLoad indexes builders_ with the result of
  // BuildIndexOf and has no test for -1 of its own.
  if (kind == Pending::Kind::Load && BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return false;
  }
  if (operation) operation->sceneName_ = name;
  // A request made in frame 10 is due in frame 11 with framesLater 1 and in frame 12 with
  // framesLater 2.
  pending_.push_back({kind, name, mode, world_.time().frameCount + framesLater, std::move(operation)});
  return true;
}

bool SceneManager::LoadScene(const std::string& name, LoadMode mode) {
  return Queue(Pending::Kind::Load, name, mode, 1, nullptr);
}

bool SceneManager::LoadScene(int buildIndex, LoadMode mode) {
  const std::string name = NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such build index.");
    return false;
  }
  return LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!Queue(Pending::Kind::Load, name, mode, 2, op)) return nullptr;
  // A waiting operation reports 0.1 until ProcessPending sets it to 1; there are no steps in
  // between.
  op->progress_ = 0.1f;
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadMode mode) {
  const std::string name = NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such build index.");
    return nullptr;
  }
  return LoadSceneAsync(name, mode);
}

bool SceneManager::UnloadScene(const std::string& name) {
  if (GetSceneByName(name) == nullptr) {
    Log::Error("Scene '" + name + "' couldn't be unloaded because it is not loaded.");
    return false;
  }
  // The mode is only a filler here, since ProcessPending passes DoUnload nothing but the scene. It
  // looks the name up again when the request falls due.
  return Queue(Pending::Kind::Unload, name, LoadMode::Single, 1, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  if (GetSceneByName(name) == nullptr) {
    Log::Error("Scene '" + name + "' couldn't be unloaded because it is not loaded.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  Queue(Pending::Kind::Unload, name, LoadMode::Single, 2, op);
  return op;
}

// Returns the first match in load order, so of two additively loaded scenes with one name the
// older is found. The persistent scene is skipped, which also keeps it from being unloaded by
// name. A scene whose builder is still running can be found.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_) {
    if (s.get() != persistent_ && s->name_ == name) return s.get();
  }
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  out.reserve(scenes_.size());
  for (const auto& s : scenes_) {
    // Leaves out a scene that is still being built, because DoLoad sets loaded_ only after the
    // builder has returned.
    if (s->loaded_) out.push_back(s.get());
  }
  return out;
}

void SceneManager::MoveToPersistentScene(GameObject* object) {
  // A scene owns only its root objects, so ownership can move only for the tree as a whole.
  GameObject* root = object;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->scene_ == persistent_) return;
  std::unique_ptr<GameObject> owned = root->DetachFromOwner();
  root->SetSceneRecursive(persistent_);
  persistent_->roots_.push_back(std::move(owned));
  // Comes last because activation must be worked out against the new scene: an object taken from a
  // scene still being built now belongs to a loaded one.
  root->RefreshActivation();
}

void SceneManager::ProcessPending() {
  const std::int64_t frame = world_.time().frameCount;
  // Operations queued while completing others wait for their own frame.
  std::vector<Pending> due;
  // Due entries are moved out before any of them runs. Builders and handlers may append to
  // pending_, which would invalidate an iterator held across those calls. The request order is
  // kept.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->dueFrame <= frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pending& p : due) {
    bool ok = true;
    if (p.kind == Pending::Kind::Load) {
      DoLoad(p);
    } else if (Scene* scene = GetSceneByName(p.name)) {
      DoUnload(*scene);
    } else {
      // The scene was there when the unload was requested but has gone since, for example through
      // a Single load that ran earlier.
      ok = false;
    }
    if (p.operation) {
      // The result is stored before the signal is raised, so handlers see a finished operation.
      p.operation->done_ = true;
      p.operation->succeeded_ = ok;
      p.operation->progress_ = 1;
      p.operation->completed.Invoke(*p.operation);
    }
  }
}

void SceneManager::DoUnload(Scene& scene) {
  if (&scene == persistent_) return;
  // Roots are freed one by one; their callbacks may create objects in other scenes.
  while (!scene.roots_.empty()) world_.DestroyImmediate(scene.roots_.back().get());
  scene.loaded_ = false;
  // Handlers still get a live Scene that is listed in scenes_, but with no roots and isLoaded()
  // false.
  sceneUnloaded.Invoke(scene);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  // Keeps the scene alive until the function returns, so the reference stays valid for the
  // comparison with active_ below.
  std::unique_ptr<Scene> dying = std::move(*it);
  scenes_.erase(it);
  if (active_ == &scene) {
    active_ = nullptr;
    // There is no break, so the last match wins: with persistent, A, B and C in the list,
    // unloading an active C makes B active. If only the persistent scene is left, active_ stays
    // null.
    for (const auto& s : scenes_) {
      if (s.get() != persistent_) active_ = s.get();
    }
  }
}

void SceneManager::DoLoad(const Pending& p) {
  if (p.mode == LoadMode::Single) {
    // DoUnload erases from scenes_, so the scenes to drop are collected first.
    std::vector<Scene*> old;
    for (const auto& s : scenes_) {
      if (s.get() != persistent_) old.push_back(s.get());
    }
    for (Scene* s : old) DoUnload(*s);
  }
  const int index = BuildIndexOf(p.name);
  auto owned = std::make_unique<Scene>(world_, p.name, index);
  Scene* scene = owned.get();
  scenes_.push_back(std::move(owned));
  if (p.mode == LoadMode::Single || active_ == nullptr) active_ = scene;

  // While building_ is set, CreationScene() sends new root objects to this scene. The old value is
  // put back after the catch, so a builder that throws doesn't leave later objects going into its
  // scene.
  Scene* outerBuilding = building_;
  building_ = scene;
  try {
    builders_[static_cast<std::size_t>(index)].second(*scene);
  } catch (const std::exception& e) {
    // The load carries on after this with whatever objects the builder had made.
    Log::Error("Building scene '" + p.name + "' failed: " + e.what());
  }
  building_ = outerBuilding;

  scene->loaded_ = true;
  // Activation runs Awake and OnEnable, which may add, move or destroy roots. Walking a copied
  // list of Refs avoids iterating a changing vector, and a root that no longer resolves is
  // skipped.
  std::vector<Ref<GameObject>> roots;
  for (const auto& r : scene->roots_) roots.emplace_back(r.get());
  for (const Ref<GameObject>& r : roots) {
    if (GameObject* root = r.Get()) root->RefreshActivation();
  }
  Log::Information("Scene loaded: " + p.name);
  sceneLoaded.Invoke(*scene, p.mode);
}

void SceneManager::UnloadAll() {
  // Dropped operations are not marked done and don't raise completed.
  pending_.clear();
  // Everything but the persistent scene, then the persistent scene's objects.
  std::vector<Scene*> old;
  for (const auto& s : scenes_) {
    if (s.get() != persistent_) old.push_back(s.get());
  }
  for (Scene* s : old) DoUnload(*s);
  while (!persistent_->roots_.empty()) world_.DestroyImmediate(persistent_->roots_.back().get());
}

}  // namespace host
