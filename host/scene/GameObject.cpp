/*
 * Builds and edits the tree of game objects, in which a node is owned by a unique_ptr in its
 * parent's child list or its scene's root list. Creating, moving and switching objects all end in
 * RefreshActivation, which updates the cached activeInHierarchy_ flag, passes the components to
 * the Lifecycle and then recurses into the children. The searches over loaded scenes use that flag
 * to skip whole inactive branches. Destroy only files a request with the Lifecycle.
 */
#include "host/scene/GameObject.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/scene/Lifecycle.h"
#include "host/scene/Scene.h"
#include "host/scene/SceneManager.h"
#include "host/scene/World.h"

namespace host {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto t = std::unique_ptr<RectTransform>(new RectTransform());
  t->gameObject_ = this;
  // The transform bypasses Attach, so its owner and type number are set here; activation waits for
  // RefreshActivation in CreateInternal.
  cast_detail::TypeNumber(t.get());
  transform_ = t.get();
  components_.push_back(std::move(t));
}

// Components are popped from the back, so transform_ still points at a live transform while the
// others are destroyed.
GameObject::~GameObject() {
  // Children first, then components (the transform last of all).
  children_.clear();
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

std::uint64_t GameObject::NewKindBit() {
  static int next = 0;
  // next advances only when a bit is handed out: the first type gets 1, the 64th gets the top bit,
  // and later ones get 0, for which MayHave answers true and the full search runs.
  return next < 64 ? std::uint64_t{1} << next++ : 0;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return CreateInternal(std::move(name), parent, false);
}

GameObject* GameObject::CreateInternal(std::string name, GameObject* parent, bool constructing) {
  Scene* scene = parent != nullptr ? parent->scene_ : SceneManager::Current().CreationScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* object = owned.get();
  // Must be set before RefreshActivation below, where it forces the computed state to inactive.
  object->constructing_ = constructing;
  object->parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(owned));
    parent->NotifyChildrenChanged();
  } else {
    scene->roots_.push_back(std::move(owned));
  }
  // Runs last, when the tree already owns the object, because activation callbacks may look it up
  // or move it.
  object->RefreshActivation();
  return object;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  // Forgets the MayHave answers; a remembered "absent" would hide the new component from
  // GetComponent.
  ComponentsChanged();
  // Numbered now, while its type is the whole type, even if it was cast before: a cast in a
  // base class's constructor numbers that base.
  c->castType_ = cast_detail::NumberOf(typeid(*c));
  components_.push_back(std::move(component));
  // The component is already in the list, so callbacks run from here can find it. On an inactive
  // object this step is left to RefreshActivation.
  if (activeInHierarchy_) World::Current().lifecycle().Activate(c);
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
  if (it == components_.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the component along with its slot.
  std::unique_ptr<Component> detached = std::move(*it);
  components_.erase(it);
  ComponentsChanged();
  return detached;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

// Reads the parent's cached flag instead of walking up the tree, so a parent's flag must be
// updated before its children are refreshed.
bool GameObject::ComputeActiveInHierarchy() const {
  if (!activeSelf_ || destroying_ || constructing_) return false;
  if (parent_ != nullptr) return parent_->activeInHierarchy_;
  return scene_ != nullptr && scene_->loaded_;
}

void GameObject::RefreshActivation() {
  const bool now = ComputeActiveInHierarchy();
  if (now == activeInHierarchy_) return;
  // Stored before any callback runs, so a nested SetActive compares against the new state and
  // carries out its own complete refresh.
  activeInHierarchy_ = now;
  Lifecycle& lifecycle = World::Current().lifecycle();
  // Callbacks may add, remove or reparent anything: walk snapshots, and stop as soon as a
  // callback has flipped this object back.
  std::vector<Ref<Component>> components;
  components.reserve(components_.size());
  for (const auto& c : components_) components.emplace_back(c.get());
  if (now) {
    for (const Ref<Component>& ref : components) {
      // A callback that called SetActive(false) has already run the deactivation in a nested call;
      // going on would activate the remaining components on an inactive object.
      if (!activeInHierarchy_) return;
      Component* c = ref.Get();
      if (c == nullptr || c->gameObject_ != this || c->IsDestroyPending()) continue;
      lifecycle.Activate(c);
    }
  } else {
    for (const Ref<Component>& ref : components) {
      if (activeInHierarchy_) return;
      Component* c = ref.Get();
      // Unlike in the activation loop, components waiting to be destroyed are still passed on
      // here.
      if (c == nullptr || c->gameObject_ != this) continue;
      lifecycle.Deactivate(c);
    }
  }
  // Taken after the component callbacks, so children they added are included. A child whose own
  // activeSelf_ is false computes the same state as before and ends the recursion there.
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children_.size());
  for (const auto& child : children_) kids.emplace_back(child.get());
  for (const Ref<GameObject>& ref : kids) {
    if (activeInHierarchy_ != now) return;
    GameObject* child = ref.Get();
    if (child != nullptr && child->parent_ == this) child->RefreshActivation();
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (const auto& child : children_) child->SetSceneRecursive(scene);
}

// The object must be in its owner's list. parent_ and scene_ keep their old values, so the caller
// has to update them and store the returned pointer, since dropping it destroys the object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  if (parent_ != nullptr) parent_->NotifyChildrenChanged();
  return self;
}

void GameObject::NotifyChildrenChanged() {
  for (const auto& c : components_) {
    if (c->isActiveAndEnabled()) c->OnTransformChildrenChanged();
  }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf starts at the parent and is false for the object itself, hence the separate test. A
  // cycle would cut the subtree off from its scene and leave it owning itself.
  if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
    Log::Error("Cannot make '" + name_ + "' a child of its own descendant '" + parent->name_ + "'");
    return;
  }
  Vec2 worldPos, worldScale;
  float worldRot = 0;
  // Read before the move, while the old parent chain still determines the world values.
  if (worldPositionStays) {
    worldPos = transform_->position();
    worldRot = transform_->rotation();
    worldScale = transform_->lossyScale();
  }

  std::unique_ptr<GameObject> self = DetachFromOwner();
  parent_ = parent;
  if (parent != nullptr) {
    SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
    parent->NotifyChildrenChanged();
  } else {
    Scene* scene = scene_ != nullptr ? scene_ : SceneManager::Current().CreationScene();
    SetSceneRecursive(scene);
    scene->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    const Vec2 parentScale = parent != nullptr ? parent->transform_->lossyScale() : Vec2{1, 1};
    const float parentRot = parent != nullptr ? parent->transform_->rotation() : 0.0f;
    // Divides the parent's scale out: world scale 6 under a parent scale of 2 gives local 3. A
    // parent scale of 0 cannot be divided out, so the world value is used as it is.
    transform_->SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y});
    transform_->SetLocalRotation(worldRot - parentRot);
    transform_->SetPosition(worldPos);
  }
  for (const auto& c : components_) {
    if (c->isActiveAndEnabled()) c->OnTransformParentChanged();
  }
  // Follows the notices, so those go by the activity from before the move. Moving between two
  // active parents changes no state and runs no activation callbacks.
  RefreshActivation();
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

int GameObject::GetSiblingIndex() const {
  const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  const int from = GetSiblingIndex();
  // The clamp is what lets SetAsLastSibling pass 1 << 30: among four siblings it becomes 3.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to || from < 0) return;
  auto self = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  // The target counts positions after the removal, so moving A from 0 to 2 in A B C D gives B C A
  // D.
  siblings.insert(siblings.begin() + to, std::move(self));
  if (parent_ != nullptr) parent_->NotifyChildrenChanged();
}

// Empty parts are skipped, so "/A//B/" equals "A/B", and an empty path returns this object. Only
// the first sibling with a matching name is followed: if it lacks the next part, the result is
// null even when a later namesake has it.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (child->name_ == part && !child->destroying_) {
        next = child.get();
        break;
      }
    }
    at = next;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
  return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  while (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  // Leading slashes are already gone, so "/Canvas" counts as a plain name and matches at any
  // depth.
  const auto slash = nameOrPath.find('/');
  const std::string_view rootName = nameOrPath.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  for (Scene* scene : SceneManager::Current().LoadedScenes()) {
    for (const auto& root : scene->roots_) {
      if (slash == std::string_view::npos) {
        // A plain name matches any active object, depth-first.
        std::vector<const GameObject*> stack{root.get()};
        while (!stack.empty()) {
          const GameObject* o = stack.back();
          stack.pop_back();
          if (!o->activeInHierarchy_) continue;
          if (o->name_ == rootName) return const_cast<GameObject*>(o);
          // Pushed in reverse so that the first child is popped first, which keeps the search in
          // hierarchy order.
          for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
        }
      } else if (root->name_ == rootName) {
        // FindChild also passes through inactive objects, so the result is tested for activity; on
        // failure, later roots of the same name are still tried.
        GameObject* found = root->FindChild(rest);
        if (found != nullptr && found->activeInHierarchy_) return found;
      }
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

// Results come scene by scene, each parent before its children and siblings in order, so
// FindWithTag returns the first in that order.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* scene : SceneManager::Current().LoadedScenes()) {
    std::vector<GameObject*> stack;
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy_) continue;
      if (o->tag_ == tag) out.push_back(o);
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
  return out;
}

// The casts select the typed overload. A null pointer, or an object of neither kind, fails both
// and nothing happens.
void Destroy(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    Destroy(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    Destroy(c);
  }
}

void Destroy(GameObject* object) {
  if (object == nullptr || object->IsDestroyPending()) return;
  World::Current().lifecycle().RequestDestroy(object);
}

void Destroy(Component* component) {
  if (component == nullptr || component->IsDestroyPending()) return;
  // Refused because transform_ and the first component slot must stay valid for as long as the
  // game object lives.
  if (dynamic_cast<RectTransform*>(component) != nullptr) {
    Log::Error("Can't destroy the transform of '" + component->name() + "'; destroy the game object instead.");
    return;
  }
  World::Current().lifecycle().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object != nullptr) SceneManager::Current().MoveToPersistentScene(object);
}

}  // namespace host
