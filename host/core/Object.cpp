#include "host/core/Object.h"

namespace host {

Object::Object() : id_(ObjectRegistry::Add(this)) {}

Object::~Object() { ObjectRegistry::Remove(id_); }

ObjectId ObjectRegistry::Add(Object* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.generation += 1;  // even (free) -> odd (occupied)
  slot.object = object;
  ++live_;
  return (static_cast<ObjectId>(slot.generation) << 32) | index;
}

void ObjectRegistry::Remove(ObjectId id) {
  const auto index = static_cast<std::uint32_t>(id);
  Slot& slot = slots_[index];
  slot.object = nullptr;
  slot.generation += 1;  // odd -> even: every outstanding id of this slot is now stale
  free_.push_back(index);
  --live_;
}

}  // namespace host
