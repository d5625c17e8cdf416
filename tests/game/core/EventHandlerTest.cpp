// The bus's dispatch rules: exact types, snapshots, identity of callbacks, re-entrancy, failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/EventHandler.h"
#include "game/core/Events.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// The string payload ends up in the recorded calls, which lets a test tell one publication from
// another. Pong carries nothing and can be published by naming its type.
class Ping : public EventBase<std::string> {
  using EventBase::EventBase;
};
class Pong : public EventBase<> {};
// Adds nothing but a new type, which is enough to separate its subscribers from those of Ping.
class DerivedPing : public Ping {
  using Ping::Ping;
};

// One log for the listeners and lambdas of this file, in the order they ran, so comparing it
// checks order as well as number. It outlives a single test, hence the clear in the fixture.
std::vector<std::string> calls;

// Writes entries such as "a:1", the name and then the payload. Its handlers are plain methods, so
// a subscription can be identified by object and method.
struct Listener {
  std::string name;
  void OnPing(const Ping& e) { calls.push_back(name + ":" + e.Data()); }
  void OnPong(const Pong&) { calls.push_back(name + ":pong"); }
  void OnBase(const EventBase<>&) { calls.push_back(name + ":base"); }
};

class EventBus : public ::testing::Test {
 protected:
  EventBus() {
    EventHandler::ResetForTests();
    calls.clear();
  }
  ~EventBus() override { EventHandler::ResetForTests(); }
  // Bound before the constructor body calls ResetForTests, so it relies on the bus keeping its
  // address across a reset; the first test compares the two addresses.
  EventHandler& bus = EventHandler::Instance();
};

TEST_F(EventBus, PublishingWithoutSubscribersDoesNothing) {
  bus.Publish(Ping("x"));
  bus.Publish<Pong>();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(&bus, &EventHandler::Instance());
}

TEST_F(EventBus, DoubleSubscriptionRunsTwiceAndOneUnsubscriptionLeavesOne) {
  Listener a{"a"};
  bus.SubscribeTo(&a, &Listener::OnPing);
  bus.SubscribeTo(&a, &Listener::OnPing);
  bus.Publish(Ping("1"));
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:1"}));

  calls.clear();
  // The list holds one entry per subscription and does not merge equal ones, so each SubscribeTo
  // needs an UnsubscribeFrom of its own.
  bus.UnsubscribeFrom(&a, &Listener::OnPing);
  bus.Publish(Ping("2"));
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventBus, NewlyMadeCallbackForSameObjectAndMethodUnsubscribes) {
  Listener a{"a"}, b{"b"};
  bus.SubscribeTo<Ping>(EventHandler::Callback<Ping>(&a, &Listener::OnPing));
  bus.SubscribeTo<Ping>(EventHandler::Callback<Ping>(&b, &Listener::OnPing));
  // A fresh delegate for another object, or for a lambda, matches nothing.
  bus.UnsubscribeFrom<Ping>([](const Ping&) {});
  // Built separately from the callback that was subscribed, yet equal to it, because the
  // comparison goes by object and method. That is why b, with the same method on another object,
  // stays.
  bus.UnsubscribeFrom<Ping>(EventHandler::Callback<Ping>(&a, &Listener::OnPing));
  bus.Publish(Ping("x"));
  EXPECT_EQ(calls, (std::vector<std::string>{"b:x"}));
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 1u);
  // Unsubscribing from a type without a list is harmless.
  bus.UnsubscribeFrom(&a, &Listener::OnPong);
}

TEST_F(EventBus, DispatchRunsOverASnapshotOfTheList) {
  Listener b{"b"}, late{"late"};
  bool first = true;
  // The first callback removes b and adds `late` while the dispatch is running.
  bus.SubscribeTo<Ping>([&](const Ping& e) {
    calls.push_back("remover:" + e.Data());
    // Limits the changes to the first publication, so that the second one runs over a settled
    // list.
    if (first) {
      first = false;
      bus.UnsubscribeFrom(&b, &Listener::OnPing);
      bus.SubscribeTo(&late, &Listener::OnPing);
    }
  });
  bus.SubscribeTo(&b, &Listener::OnPing);

  bus.Publish(Ping("1"));
  // The snapshot for "1" is remover and b, so b still runs once after it was unsubscribed, and
  // late has to wait. A callback must therefore cope with one more call after its removal during a
  // dispatch.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover:1", "b:1"}));
  calls.clear();
  bus.Publish(Ping("2"));
  // By now the list itself is remover and late, and the next snapshot is taken from it.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover:2", "late:2"}));
}

TEST_F(EventBus, NestedPublicationCompletesBeforeTheOuterDispatchGoesOn) {
  Listener a{"a"}, b{"b"};
  bus.SubscribeTo<Ping>([&](const Ping& e) {
    calls.push_back("outer1:" + e.Data());
    bus.Publish<Pong>();
    // Publishes again for "x" alone; without the condition "inner" would publish itself without
    // end.
    if (e.Data() == "x") bus.Publish(Ping("inner"));
  });
  bus.SubscribeTo(&a, &Listener::OnPing);
  bus.SubscribeTo(&b, &Listener::OnPong);
  bus.Publish(Ping("x"));
  // The inner Ping goes through the whole list while the outer one is still at its first callback.
  // So a hears "inner" before "x", although "x" was published first.
  EXPECT_EQ(calls, (std::vector<std::string>{"outer1:x", "b:pong", "outer1:inner", "b:pong", "a:inner", "a:x"}));
}

TEST_F(EventBus, NoDispatchByBaseOrDerivedClass) {
  Listener a{"a"};
  bus.SubscribeTo(&a, &Listener::OnBase);
  bus.SubscribeTo(&a, &Listener::OnPing);
  bus.Publish<Pong>();
  bus.Publish(DerivedPing("d"));  // published as DerivedPing: neither Ping nor EventBase<> hears it
  EXPECT_TRUE(calls.empty());
  // Published through the base type it reaches the base type's subscribers only.
  const Ping& asBase = DerivedPing("d2");
  // The static type of the argument picks the list: asBase is a const Ping&, so Ping's subscribers
  // run even though the object is a DerivedPing.
  bus.Publish(asBase);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:d2"}));
}

TEST_F(EventBus, AThrowingCallbackEndsTheDispatchAndReachesThePublisher) {
  Listener a{"a"}, c{"c"};
  bus.SubscribeTo(&a, &Listener::OnPing);
  bus.SubscribeTo<Ping>([](const Ping&) { throw std::runtime_error("boom"); });
  // Subscribed after the thrower, so c is never reached, while the call already made to a stands.
  bus.SubscribeTo(&c, &Listener::OnPing);
  EXPECT_THROW(bus.Publish(Ping("1")), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
  // The subscriptions are intact afterwards.
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 3u);
}

class BusComponent : public host::Component {
 public:
  int heard = 0;
  void OnPong(const Pong&) { ++heard; }
};

class EventBusWorld : public qvtest::WorldTest {
 protected:
  EventBusWorld() { EventHandler::ResetForTests(); }
  ~EventBusWorld() override { EventHandler::ResetForTests(); }
};

TEST_F(EventBusWorld, ADestroyedSubscriberIsSkippedAndCanStillUnsubscribe) {
  auto* kept = host::GameObject::Create("Kept")->AddComponent<BusComponent>();
  auto* gone = host::GameObject::Create("Gone")->AddComponent<BusComponent>();
  auto& bus = EventHandler::Instance();
  // Subscribed ahead of kept, so the dispatch meets the destroyed component first and has to get
  // past it to reach the live one.
  bus.SubscribeTo(gone, &BusComponent::OnPong);
  bus.SubscribeTo(kept, &BusComponent::OnPong);
  host::Destroy(gone->gameObject());
  // Without the flush the object would still be waiting for its destruction when Pong is
  // published.
  world.FlushDestroyed();
  bus.Publish<Pong>();
  EXPECT_EQ(kept->heard, 1);
}

TEST(EventCatalogue, PayloadRecordsAndPlainEventsCarryTheirFields) {
  // The record is filled by position, so the order of its fields matters here: the 3 has to arrive
  // as totalNoOfPuzzles.
  const MistakeCheckerEvent check(MistakeCheckerEventData{"Card", 2, 3, {{"pid_a", true}, {"pid_b", false}}});
  EXPECT_EQ(check.Data().thinkingElementName, "Card");
  EXPECT_EQ(check.Data().totalNoOfPuzzles, 3);
  const ThinkingElementCorrectlyCompleted done("Card", true);  // the record's fields in order
  EXPECT_TRUE(done.Data().IsRequiredForSolution);
  // Three strings in a row would compile in any order; reading back the third one pins its place.
  // The same holds for the two numbers of the travel event below.
  const HintspotsCollectedEvent hint("h1", "panel", "room");
  EXPECT_EQ(hint.ExplorationElementId(), "room");
  const QuickTravelMenuButtonPress travel(2, 7);
  EXPECT_EQ(travel.ScenarioNumber(), 7);
  const UIDialogManagerChangeEvent change("");
  EXPECT_EQ(change.Data(), "");
  const ActivityActionEvent activity(ActivityActionData{ActivityActionData::ActivityAction::EndScenario,
                                                        PackageName::DLC1, "scenario_07"});
  EXPECT_EQ(activity.Data().Package, PackageName::DLC1);
  // Pins the number behind the enumerator, which reordering the enumeration would change without a
  // compile error.
  EXPECT_EQ(static_cast<int>(VibrationFrequency::High), 2);
  const HintFoundEvent copy = HintFoundEvent("key");  // events copy as values
  HintFoundEvent again = copy;
  EXPECT_EQ(again.Data(), "key");
}

}  // namespace
}  // namespace game
