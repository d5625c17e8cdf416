#pragma once
// A component base with one instance, kept alive across scene loads when `isPersistent`
// (the default). A second T destroys its own object in Awake and does nothing else.
// A derived class that overrides Awake or OnDestroy calls the base first; in its own Awake
// it checks `IsDuplicate()` before doing anything.
#include "host/scene/GameObject.h"

namespace game {

template <class T>
class SceneSingleton : public host::Component {
 public:
  static T* Instance() { return instance_.Get(); }
  static void SetInstance(T* instance) { instance_ = instance; }

  bool isPersistent = true;

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    T* recorded = instance_.Get();
    if (recorded != nullptr && recorded != self) {
      duplicate_ = true;
      host::Destroy(gameObject());
      return;
    }
    instance_ = self;
    if (isPersistent) host::DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
  }
  bool IsDuplicate() const { return duplicate_; }

 private:
  static inline host::Ref<T> instance_;
  bool duplicate_ = false;
};

}  // namespace game
