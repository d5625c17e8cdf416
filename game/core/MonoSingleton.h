#pragma once
// A component base with one process-wide instance that keeps its object alive across scene
// loads. T is the derived component: `class Vibrator : public MonoSingleton<Vibrator>`.
//
// Reading Instance() when there is none makes a new persistent object "<T> Instance" with a
// T on it. When a T is created (Awake) and another one is already recorded, the newcomer
// removes itself: its whole object when `destroyObjectIfDuplicate` is set (the default),
// else only itself. A derived class that overrides Awake or OnDestroy calls the base first.
#include <string>

#include "game/core/TypeName.h"
#include "host/scene/GameObject.h"

namespace game {

template <class T>
class MonoSingleton : public host::Component {
 public:
  static T* Instance() {
    if (T* live = instance_.Get()) return live;
    host::GameObject* object = host::GameObject::Create(TypeName<T>() + " Instance");
    host::DontDestroyOnLoad(object);
    T* made = object->AddComponent<T>();
    instance_ = made;
    return made;
  }
  // The recorded instance, without making one.
  static T* InstanceOrNull() { return instance_.Get(); }

  bool destroyObjectIfDuplicate = true;

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    T* recorded = instance_.Get();
    if (recorded == nullptr) {
      instance_ = self;
      host::DontDestroyOnLoad(gameObject());
      return;
    }
    if (recorded != self) {
      if (destroyObjectIfDuplicate) host::Destroy(gameObject());
      else host::Destroy(static_cast<host::Component*>(this));
    }
  }
  void OnDestroy() override {
    if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
  }

 private:
  // Resolves to null once the recorded component is gone.
  static inline host::Ref<T> instance_;
};

}  // namespace game
