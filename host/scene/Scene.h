#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/scene/GameObject.h"

namespace host {

class World;

// A loaded scene: a name, its build index and its root objects.
class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex) : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  World& world() const { return world_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class GameObject;    // keeps the roots; reads whether the scene is loaded
  friend class SceneManager;  // loads, unloads, moves roots between scenes

  World& world_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace host
