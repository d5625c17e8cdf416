/*
 * Keeps a process-wide table of named prefabs and turns a prefab into a live object tree. The root
 * is created inactive, filled by the factory and only then activated.
 */
#include "host/scene/Prefab.h"

#include <map>

#include "host/core/Log.h"
#include "host/scene/World.h"

namespace host {
namespace {
std::map<std::string, Prefab>& Registry() {
  static std::map<std::string, Prefab> registry;
  return registry;
}
}  // namespace

void Prefab::Register(const std::string& name, Factory factory) {
  Registry()[name] = Prefab(name, std::move(factory));
}

const Prefab* Prefab::Find(const std::string& name) {
  // The returned pointer stays valid as other names are added, since std::map does not move its
  // elements.
  auto it = Registry().find(name);
  return it != Registry().end() ? &it->second : nullptr;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
  if (!prefab.IsValid()) {
    Log::Error("The prefab '" + prefab.name() + "' you want to instantiate is null.");
    return nullptr;
  }
  // Inactive while it is built, so every Awake sees the whole tree.
  GameObject* root = GameObject::CreateInternal(prefab.name(), parent, true);
  try {
    prefab.Build(*root);
  } catch (const std::exception& e) {
    // A factory that throws part-way leaves what it had built, which is still activated and
    // returned.
    Log::Error("Building prefab '" + prefab.name() + "' failed: " + e.what());
  }
  root->constructing_ = false;
  root->RefreshActivation();
  return root;
}

}  // namespace host
