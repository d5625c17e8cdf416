#pragma once
// Base classes of the game's events.
//
// `EventBase<>` (the empty base) is the base of events without a payload; `EventBase<T>`
// derives from it and carries one read-only payload `Data` of type T, set by its constructor.
// One template with a `void` default stands for both, since C++ cannot have a class and a
// class template of the same name.
//
// Event objects are made by the publisher for each publication and live only for the call:
// a payload that is a pointer to a scene object (a label, a dialog) is valid during dispatch
// only and must not be kept.
#include <type_traits>
#include <utility>

namespace game {

template <class T = void>
class EventBase;

template <>
class EventBase<void> {
 public:
  virtual ~EventBase() = default;
};

template <class T>
class EventBase : public EventBase<void> {
 public:
  EventBase() = default;
  // The payload, or the fields of a payload record, in declaration order.
  template <class... A>
    requires(sizeof...(A) > 1 || (sizeof...(A) == 1 && !(std::is_base_of_v<EventBase<void>, std::remove_cvref_t<A>> && ...)))
  explicit EventBase(A&&... args) : data_{std::forward<A>(args)...} {}

  const T& Data() const { return data_; }

 private:
  T data_{};
};

}  // namespace game
