#pragma once
// GameObject: a named node of the scene hierarchy with a tag, an active flag, ordered
// children and components. Every game object has a RectTransform as its first component.
// A game object is owned by its parent, or by its scene when it is a root.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ComponentCast.h"
#include "host/scene/RectTransform.h"

namespace host {

class Lifecycle;
class Scene;

class GameObject final : public Object {
 public:
  // Creates an object under `parent`, or as a root of the scene being built or the active
  // scene. It is active at once when its parent is.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyPending() const { return destroying_; }

  RectTransform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  // ---- hierarchy ----
  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Moves this object under `parent` (null: to the root of its scene), as its last child.
  // With `worldPositionStays` the world position, rotation and scale are kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const GameObject* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // A descendant by name path relative to this object ("Panel/Title"), inactive ones included.
  GameObject* FindChild(std::string_view path) const;
  // "Root/Panel/Title" from the scene roots.
  std::string Path() const;

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T* GetComponent() const {
    if (!MayHave<T>()) return nullptr;
    for (const auto& c : components_) {
      if (c->IsDestroyPending()) continue;
      if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->IsDestroyPending()) continue;
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetOrAddComponent() {
    T* found = GetComponent<T>();
    return found != nullptr ? found : AddComponent<T>();
  }
  // Self first, then descendants depth-first in child order. Inactive objects are skipped
  // unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Self first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // False when no component here is a T, destroyed or not, so a search for one can be
  // skipped. Remembered per T until the component list changes: layout and event delivery ask
  // it of every object they pass, many times a frame.
  template <class T>
  bool MayHave() const {
    const std::uint64_t bit = KindBit<T>();
    if (bit == 0) return true;
    if ((kindsKnown_ & bit) == 0) {
      kindsKnown_ |= bit;
      for (const auto& c : components_) {
        if (ComponentCast<T>(c.get()) != nullptr) {
          kindsPresent_ |= bit;
          break;
        }
      }
    }
    return (kindsPresent_ & bit) != 0;
  }

  // ---- searches over every loaded scene ----
  // Active objects only. A path with "/" descends from a root ("Canvas/Panel").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Lifecycle;     // destroys: marks, deactivates, frees
  friend class SceneManager;  // activates a loaded scene's roots; moves objects between scenes
  friend GameObject* Instantiate(const class Prefab&, GameObject*);  // builds inactive, then activates

  GameObject(std::string name, Scene* scene);
  static GameObject* CreateInternal(std::string name, GameObject* parent, bool constructing);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->IsDestroyPending()) continue;
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  bool ComputeActiveInHierarchy() const;
  // Brings activeInHierarchy up to date and runs the callbacks of the change, depth-first.
  void RefreshActivation();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> DetachFromOwner();
  // Takes `c` out of the component list (null when it is not there).
  std::unique_ptr<Component> DetachComponent(Component* c);
  void NotifyChildrenChanged();
  void ComponentsChanged() { kindsKnown_ = kindsPresent_ = 0; }
  // One bit for each of the first 64 types MayHave is asked about; 0 for later ones.
  static std::uint64_t NewKindBit();
  template <class T>
  static std::uint64_t KindBit() {
    static const std::uint64_t bit = NewKindBit();
    return bit;
  }

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;     // Destroy() was called: inactive until freed
  bool constructing_ = false;   // being built by a prefab: activation waits until done
  GameObject* parent_ = nullptr;  // the owner of this object, or null for a root
  Scene* scene_ = nullptr;        // the scene whose hierarchy holds this object
  RectTransform* transform_ = nullptr;  // components_[0]
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::uint64_t kindsKnown_ = 0;    // MayHave bits worked out since the list changed
  mutable std::uint64_t kindsPresent_ = 0;  // ...and those of them that are here
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ != nullptr ? gameObject_->GetComponent<T>() : nullptr;
}

// Destroys a game object or a component at the end of the frame: it is deactivated (or
// disabled) at once, and freed with its children, children first, in the destroy phase.
void Destroy(Object* object);
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root object (or the root of the given object) into the scene that survives loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace host
