#pragma once
// A prefab is a named factory that builds a fresh object tree: the code form of a template
// object. Instantiate builds it under a parent; the new objects are activated (Awake,
// OnEnable) only once the whole tree exists.
#include <functional>
#include <string>

#include "host/scene/GameObject.h"

namespace host {

class Prefab {
 public:
  using Factory = std::function<void(GameObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

  const std::string& name() const { return name_; }
  bool IsValid() const { return bool(factory_); }
  void Build(GameObject& root) const { factory_(root); }

  // Registry of named prefabs, for content that names a template.
  static void Register(const std::string& name, Factory factory);
  static const Prefab* Find(const std::string& name);

 private:
  std::string name_;
  Factory factory_;
};

// Builds `prefab` as a new object under `parent` (or a root of the active scene); its rect
// transform keeps the local placement the factory gave it.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

}  // namespace host
