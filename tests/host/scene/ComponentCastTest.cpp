// GetComponent and its relatives cast through a per-type cache of pointer adjustments, and
// each object remembers which kinds of component it holds. The faults they could bring: a
// pointer adjusted for one concrete type reused for another, which shows when an interface
// sits at different offsets in different classes, and a remembered answer outliving a change
// of the object's components.
#include <gtest/gtest.h>

#include "host/core/Verify.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

struct IPing {
  virtual ~IPing() = default;
  virtual int Ping() const = 0;
};
struct Base : host::Component {
  int baseValue = 1;
};
// IPing second: the interface lies past the component part.
struct Late : Base, IPing {
  int Ping() const override { return 10; }
};
// IPing first, with a larger part in front of the component: a different offset.
struct Padding {
  virtual ~Padding() = default;
  double pad[4] = {};
};
struct Early : Padding, IPing, host::Component {
  int Ping() const override { return 20; }
};
struct Plain : host::Component {};
// Casts itself in its constructor, where the object is still only a SelfCasting.
struct SelfCasting : host::Component {
  SelfCasting() { pingInConstructor = host::ComponentCast<IPing>(this) != nullptr; }
  bool pingInConstructor = true;
};
struct PingingSelfCasting : SelfCasting, IPing {
  int Ping() const override { return 30; }
};

class ComponentCast : public qvtest::WorldTest {};

TEST_F(ComponentCast, EachConcreteTypeGetsItsOwnAdjustment) {
  auto* go = host::GameObject::Create("Thing");
  auto* plain = go->AddComponent<Plain>();
  auto* late = go->AddComponent<Late>();
  auto* early = go->AddComponent<Early>();
  // Asked in turns, so that a remembered adjustment of one type would be tried on the other.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(go->GetComponent<IPing>(), static_cast<IPing*>(late));
    EXPECT_EQ(go->GetComponents<IPing>(), (std::vector<IPing*>{late, early}));
    EXPECT_EQ(go->GetComponents<IPing>()[1]->Ping(), 20);
    EXPECT_EQ(go->GetComponent<Base>(), static_cast<Base*>(late));
    EXPECT_EQ(go->GetComponent<Early>(), early);
    EXPECT_EQ(go->GetComponent<Plain>(), plain);
    EXPECT_EQ(go->GetComponent<host::RectTransform>(), go->transform());
  }
  host::Destroy(static_cast<host::Component*>(late));
  world.FlushDestroyed();
  EXPECT_EQ(go->GetComponent<IPing>(), static_cast<IPing*>(early));
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);
}

TEST_F(ComponentCast, WhatAnObjectHoldsIsAskedAgainOnceItsComponentsChange) {
  // An object remembers which kinds it was found to hold; a remembered "none" must not hide a
  // component added later, nor a remembered "some" one that is gone.
  auto* go = host::GameObject::Create("Thing");
  EXPECT_EQ(go->GetComponent<IPing>(), nullptr);
  EXPECT_FALSE(go->MayHave<IPing>());
  auto* late = go->AddComponent<Late>();
  EXPECT_TRUE(go->MayHave<IPing>());
  EXPECT_EQ(go->GetComponent<IPing>(), static_cast<IPing*>(late));
  // Another object of the same types keeps its own answers.
  auto* other = host::GameObject::Create("Other");
  EXPECT_EQ(other->GetComponent<IPing>(), nullptr);
  host::Destroy(static_cast<host::Component*>(late));
  world.FlushDestroyed();
  EXPECT_FALSE(go->MayHave<IPing>());
  EXPECT_EQ(go->GetComponent<Late>(), nullptr);
  auto* early = other->AddComponent<Early>();
  EXPECT_EQ(other->GetComponent<IPing>(), static_cast<IPing*>(early));
}

TEST_F(ComponentCast, ComponentCastInItsBaseConstructorIsFoundByItsWholeTypeOnceAdded) {
  auto* go = host::GameObject::Create("Thing");
  auto* c = go->AddComponent<PingingSelfCasting>();
  EXPECT_FALSE(c->pingInConstructor);  // as dynamic_cast answers there
  EXPECT_EQ(go->GetComponent<IPing>(), static_cast<IPing*>(c));
  EXPECT_EQ(go->GetComponent<PingingSelfCasting>(), c);
  EXPECT_EQ(go->GetComponent<SelfCasting>(), static_cast<SelfCasting*>(c));
}

TEST_F(ComponentCast, WrongTableEntryStopsADebugBuildAtTheCast) {
  if (!QV_VERIFY_ENABLED) GTEST_SKIP() << "release builds compile the checks out";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto* go = host::GameObject::Create("Thing");
  auto* late = go->AddComponent<Late>();
  ASSERT_EQ(go->GetComponent<IPing>(), static_cast<IPing*>(late));
  const std::uint32_t type = host::cast_detail::TypeNumber(late);
  EXPECT_DEATH(
      {
        host::cast_detail::table<IPing>[type] = 1;  // "not an IPing"
        go->GetComponent<IPing>();
      },
      "verify failed: the cast table disagrees with dynamic_cast");
}

}  // namespace
