#pragma once
// A multicast callback. Listeners are called in subscription order over a snapshot taken when
// the call starts, so a listener may subscribe or unsubscribe anyone (itself included) while
// it runs: the change applies from the next call. Calls may nest.
#include <algorithm>
#include <vector>

#include "host/core/Delegate.h"

namespace host {

template <class... Args>
class Signal {
 public:
  using Listener = Delegate<void(Args...)>;

  // The same listener may be added twice; it is then called twice.
  void Add(Listener listener) { listeners_.push_back(std::move(listener)); }

  // Removes the most recent subscription equal to `listener`; true when one was found.
  bool Remove(const Listener& listener) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if (*it == listener) {
        listeners_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }

  Signal& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }
  Signal& operator-=(const Listener& listener) {
    Remove(listener);
    return *this;
  }

  void Invoke(Args... args) {
    if (listeners_.empty()) return;
    const std::vector<Listener> snapshot = listeners_;
    bool sawDead = false;
    for (const Listener& listener : snapshot) {
      if (!listener.IsAlive()) {
        sawDead = true;
        continue;
      }
      listener(args...);
    }
    if (sawDead) {
      std::erase_if(listeners_, [](const Listener& l) { return !l.IsAlive(); });
    }
  }
  void operator()(Args... args) { Invoke(args...); }

  bool Contains(const Listener& listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
  }
  std::size_t Count() const { return listeners_.size(); }
  bool IsEmpty() const { return listeners_.empty(); }
  void Clear() { listeners_.clear(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace host
