#pragma once
// A first-in first-out pool of components made from a template. Idle items wait, inactive,
// under `parent`; Get hands out the oldest idle one (or a new copy) under the caller's parent.
// The first pool of a type to wake becomes its Instance.
#include <deque>

#include "game/dynamictext/IPoolableItem.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/scene/Prefab.h"

namespace game {

template <class T>
class ObjectPool : public host::Component {
 public:
  host::Prefab itemTemplate;            // editor-set
  host::Ref<host::GameObject> parent;   // editor-set: where idle items wait (this object when unset)

  static ObjectPool* Instance() { return instance_.Get(); }

  T* Get(host::GameObject* newParent = nullptr) {
    T* item = nullptr;
    while (!pool_.empty() && item == nullptr) {
      item = pool_.front().Get();  // an item destroyed while idle is skipped
      pool_.pop_front();
    }
    if (item == nullptr) {
      host::GameObject* made = host::Instantiate(itemTemplate, Home());
      made->SetActive(false);
      item = made->template GetComponent<T>();
      if (item == nullptr) {
        host::Destroy(made);
        return nullptr;
      }
    }
    item->gameObject()->SetParent(newParent != nullptr ? newParent : Home(), true);
    static_cast<IPoolableItem*>(item)->OnSetup();
    item->gameObject()->SetActive(true);
    return item;
  }

  void Return(T* item) {
    if (item == nullptr) return;
    static_cast<IPoolableItem*>(item)->OnReturn();
    item->gameObject()->SetParent(Home(), true);
    item->gameObject()->SetActive(false);
    pool_.emplace_back(item);
  }

  std::size_t IdleCount() const { return pool_.size(); }

 protected:
  ObjectPool() { receivesFrameCalls_ = false; }
  void Awake() override {
    pool_.clear();
    if (!instance_.IsAlive()) instance_ = this;
  }
  void OnDestroy() override {
    if (instance_.Get() == this) instance_.Reset();
  }

 private:
  host::GameObject* Home() {
    host::GameObject* home = parent.Get();
    return home != nullptr ? home : gameObject();
  }
  std::deque<host::Ref<T>> pool_;
  static inline host::Ref<ObjectPool> instance_;
};

}  // namespace game
