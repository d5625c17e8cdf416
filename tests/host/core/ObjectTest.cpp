// Object identity: references that must never resolve to the wrong object, and callbacks
// whose identity lets a component unsubscribe with a freshly made delegate.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/Delegate.h"
#include "host/core/Object.h"
#include "host/core/Signal.h"

namespace {

struct Thing : host::Object {
  int calls = 0;
  int last = 0;
  void Hit(int v) { ++calls; last = v; }
  void Other(int v) { last = -v; }
};

struct Plain {
  int calls = 0;
  void Hit(int) { ++calls; }
};

TEST(Ref, ResolvesUntilTheObjectIsGoneAndNeverToASlotReuser) {
  auto first = std::make_unique<Thing>();
  host::Ref<Thing> ref(first.get());
  EXPECT_EQ(ref.Get(), first.get());
  first.reset();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(ref == nullptr);
  // The freed slot is handed to the next object; the stale reference must stay null.
  auto second = std::make_unique<Thing>();
  EXPECT_EQ(static_cast<std::uint32_t>(second->Id()), static_cast<std::uint32_t>(ref.Id()));
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_NE(ref.Id(), second->Id());
}

TEST(Delegate, IdentityIsObjectAndMethod) {
  Thing a, b;
  Plain p;
  using D = host::Delegate<void(int)>;
  struct Case {
    const char* name;
    D left, right;
    bool equal;
  };
  auto lambda = [](int) {};
  D sameLambda = lambda;
  const Case cases[] = {
      {"same object and method, made separately", D(&a, &Thing::Hit), D(&a, &Thing::Hit), true},
      {"other object", D(&a, &Thing::Hit), D(&b, &Thing::Hit), false},
      {"other method", D(&a, &Thing::Hit), D(&a, &Thing::Other), false},
      {"plain class by address", D(&p, &Plain::Hit), D(&p, &Plain::Hit), true},
      {"two lambdas", D(lambda), D(lambda), false},
      {"a lambda and its copy", sameLambda, sameLambda, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.left == c.right, c.equal) << c.name;
  }
}

TEST(Delegate, DeadTargetIsSkipped) {
  auto t = std::make_unique<Thing>();
  host::Delegate<void(int)> d(t.get(), &Thing::Hit);
  d(3);
  EXPECT_EQ(t->last, 3);
  t.reset();
  EXPECT_FALSE(d.IsAlive());
  d(4);  // must not touch freed memory (ASan would say so)
}

TEST(Signal, CallsInOrderOverASnapshotAndIsReentrant) {
  host::Signal<int> signal;
  std::vector<std::string> calls;
  Thing t;
  host::Delegate<void(int)> late([&](int) { calls.push_back("late"); });
  host::Delegate<void(int)> second([&](int) { calls.push_back("second"); });
  host::Delegate<void(int)> first([&](int v) {
    calls.push_back("first" + std::to_string(v));
    signal.Remove(second);  // still called in this dispatch: the snapshot holds it
    signal.Add(late);       // not called in this dispatch
    if (v == 1) signal.Invoke(2);  // nested: sees the changed list
  });
  signal.Add(first);
  signal.Add(second);
  signal.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "late", "second"}));
  // Unsubscribing with a newly made delegate for the same object and method works.
  signal.Add(host::Delegate<void(int)>(&t, &Thing::Hit));
  EXPECT_TRUE(signal.Remove(host::Delegate<void(int)>(&t, &Thing::Hit)));
  EXPECT_FALSE(signal.Contains(host::Delegate<void(int)>(&t, &Thing::Hit)));
}

TEST(Signal, DoubleSubscriptionCallsTwiceAndRemoveTakesOne) {
  Thing t;
  host::Signal<int> signal;
  signal += host::Delegate<void(int)>(&t, &Thing::Hit);
  signal += host::Delegate<void(int)>(&t, &Thing::Hit);
  signal.Invoke(1);
  EXPECT_EQ(t.calls, 2);
  signal -= host::Delegate<void(int)>(&t, &Thing::Hit);
  signal.Invoke(1);
  EXPECT_EQ(t.calls, 3);
}

}  // namespace
