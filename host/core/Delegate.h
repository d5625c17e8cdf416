#pragma once
// Callbacks with identity.
//
// A Delegate bound to (object, member function) compares equal to every other delegate bound
// to the same object and the same member function, however and whenever it was made: a
// component unsubscribes by passing a freshly made delegate. When the target is an Object its
// liveness is checked through the registry; a delegate whose target is gone is never called.
//
// A delegate made from any other callable (a lambda) is equal only to copies of itself.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "host/core/Object.h"

namespace host {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <class C>
  Delegate(C* target, R (C::*method)(Args...)) {
    Bind(target, method);
  }
  template <class C>
  Delegate(C* target, R (C::*method)(Args...) const) {
    Bind(target, method);
  }

  // Any callable; identity is the delegate itself (and its copies).
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              std::is_invocable_r_v<R, F&, Args...>>>
  Delegate(F&& function)  // NOLINT: implicit so lambdas can be passed where delegates are taken
      : function_(std::forward<F>(function)), token_(NextToken()) {}

  // Calls the target. A dead target or an empty delegate does nothing (returns R{}).
  R operator()(Args... args) const {
    if (thunk_ != nullptr) {
      void* target = ResolveTarget();
      if (target == nullptr) {
        if constexpr (!std::is_void_v<R>) return R{};
        else return;
      }
      return thunk_(target, method_, std::forward<Args>(args)...);
    }
    if (function_) return function_(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

  bool IsEmpty() const { return thunk_ == nullptr && !function_; }
  // True when calling it would reach a target.
  bool IsAlive() const { return thunk_ != nullptr ? ResolveTarget() != nullptr : bool(function_); }
  explicit operator bool() const { return IsAlive(); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.thunk_ != nullptr || b.thunk_ != nullptr) {
      return a.thunk_ == b.thunk_ && a.targetId_ == b.targetId_ && a.rawTarget_ == b.rawTarget_ &&
             a.method_ == b.method_;
    }
    return a.token_ == b.token_;
  }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  using Thunk = R (*)(void*, const MethodBytes&, Args&&...);

  template <class C, class M>
  void Bind(C* target, M method) {
    static_assert(sizeof(M) <= sizeof(MethodBytes), "member pointer too large");
    std::memcpy(method_.data(), &method, sizeof(M));
    if constexpr (std::is_base_of_v<Object, C>) {
      targetId_ = target != nullptr ? static_cast<Object*>(target)->Id() : 0;
      // The registry gives back the Object; the thunk turns it into C again.
      thunk_ = [](void* t, const MethodBytes& bytes, Args&&... args) -> R {
        M m;
        std::memcpy(&m, bytes.data(), sizeof(M));
        return (static_cast<C*>(static_cast<Object*>(t))->*m)(std::forward<Args>(args)...);
      };
    } else {
      // A plain object: identity by address, no liveness check (the owner must unsubscribe).
      rawTarget_ = const_cast<std::remove_const_t<C>*>(target);
      thunk_ = [](void* t, const MethodBytes& bytes, Args&&... args) -> R {
        M m;
        std::memcpy(&m, bytes.data(), sizeof(M));
        return (static_cast<C*>(t)->*m)(std::forward<Args>(args)...);
      };
    }
  }

  void* ResolveTarget() const {
    if (rawTarget_ != nullptr) return rawTarget_;
    return ObjectRegistry::Resolve(targetId_);
  }

  static std::uint64_t NextToken() {
    static std::uint64_t next = 0;
    return ++next;
  }

  Thunk thunk_ = nullptr;
  ObjectId targetId_ = 0;
  void* rawTarget_ = nullptr;
  MethodBytes method_{};
  std::function<R(Args...)> function_;
  std::uint64_t token_ = 0;
};

}  // namespace host
