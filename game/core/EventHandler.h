#pragma once
// The game's event bus.
//
// Subscribers are kept per exact event type (there is no dispatch by base class: a
// subscriber to EventBase<> receives nothing when a derived event is published). Callbacks
// are host::Delegates, so unsubscribing with a newly made delegate for the same object and
// method removes the subscribed one.
//
// Publish calls the callbacks of a snapshot of the list, in subscription order: a callback
// removed during the dispatch is still called in it, one added is not. A callback may publish
// further events; the inner dispatch finishes before the outer one goes on. The bus catches
// nothing: an exception thrown by a callback ends the dispatch and propagates to the caller
// of Publish.
//
// The bus is created by the first Instance() call and is never cleared while the game runs;
// lists once created stay, even when empty. Everything runs on the game thread.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/core/Delegate.h"

namespace game {

class EventHandler {
 public:
  template <class T>
  using Callback = host::Delegate<void(const T&)>;

  static EventHandler& Instance();
  // Drops every subscription. Only tests call this, between tests (ResetProcessState does).
  static void ResetForTests();

  // Appends `callback` to the list of T. The same callback subscribed twice runs twice.
  template <class T>
  void SubscribeTo(Callback<T> callback) {
    ListFor<T>(true)->callbacks.push_back(std::move(callback));
  }

  // Shorthand for a component's method: SubscribeTo(this, &Panel::OnHintFound).
  template <class C, class T>
  void SubscribeTo(C* target, void (C::*method)(const T&)) {
    SubscribeTo<T>(Callback<T>(target, method));
  }
  template <class C, class T>
  void UnsubscribeFrom(C* target, void (C::*method)(const T&)) {
    UnsubscribeFrom<T>(Callback<T>(target, method));
  }

  // Removes the first callback of T equal to `callback`; nothing when there is none.
  template <class T>
  void UnsubscribeFrom(const Callback<T>& callback) {
    List<T>* list = ListFor<T>(false);
    if (list == nullptr) return;
    for (auto it = list->callbacks.begin(); it != list->callbacks.end(); ++it) {
      if (*it == callback) {
        list->callbacks.erase(it);
        return;
      }
    }
  }

  template <class T>
  void Publish(const T& message) {
    List<T>* list = ListFor<T>(false);
    if (list == nullptr || list->callbacks.empty()) return;
    // The snapshot keeps this dispatch stable while callbacks (un)subscribe or publish.
    const std::vector<Callback<T>> snapshot = list->callbacks;
    for (const Callback<T>& callback : snapshot) callback(message);  // a dead target is skipped
  }

  // Publishes a default-made T: the form used for events without payload.
  template <class T>
  void Publish() {
    Publish<T>(T{});
  }

  // Number of callbacks subscribed to T (for diagnostics and tests).
  template <class T>
  std::size_t SubscriberCount() const {
    auto it = subscribers_.find(std::type_index(typeid(T)));
    return it == subscribers_.end() ? 0 : static_cast<const List<T>&>(*it->second).callbacks.size();
  }

 private:
  struct ListBase {
    virtual ~ListBase() = default;
  };
  template <class T>
  struct List final : ListBase {
    std::vector<Callback<T>> callbacks;
  };

  template <class T>
  List<T>* ListFor(bool create) {
    const std::type_index key(typeid(T));
    auto it = subscribers_.find(key);
    if (it == subscribers_.end()) {
      if (!create) return nullptr;
      it = subscribers_.emplace(key, std::make_unique<List<T>>()).first;
    }
    return static_cast<List<T>*>(it->second.get());
  }

  std::unordered_map<std::type_index, std::unique_ptr<ListBase>> subscribers_;
};

}  // namespace game
