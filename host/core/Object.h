#pragma once
// Object identity. Every game object and component is an Object with a unique id; the
// registry maps ids to live objects. An id is a slot index plus the slot's generation, so a
// stale id never resolves to a newer object that reuses the slot.
#include <cstdint>
#include <vector>

namespace host {

using ObjectId = std::uint64_t;  // 0 is "no object"

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

// Process-wide registry of live objects. Single-threaded like the rest of the game.
class ObjectRegistry {
 public:
  static Object* Resolve(ObjectId id) {
    const auto index = static_cast<std::uint32_t>(id);
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation == static_cast<std::uint32_t>(id >> 32) ? slot.object : nullptr;
  }
  static std::size_t LiveCount() { return live_; }

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;  // odd while occupied, so id 0 is never valid
  };
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);

  static inline std::vector<Slot> slots_;
  static inline std::vector<std::uint32_t> free_;
  static inline std::size_t live_ = 0;
};

// A reference kept across frames: resolves to the live object or to null once it is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object != nullptr ? object->Id() : 0) {}  // NOLINT: implicit on purpose
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = 0; }

  // Two references are equal when they name the same object; two dead references are equal
  // to each other and to null, like destroyed objects in the host.
  friend bool operator==(const Ref& a, const Ref& b) {
    T* pa = a.Get();
    T* pb = b.Get();
    return pa == pb;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  ObjectId id_ = 0;
};

}  // namespace host
