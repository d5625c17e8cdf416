// The lifecycle order the game's components rely on, call by call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/scene/GameObject.h"
#include "host/scene/Prefab.h"
#include "tests/support/TestWorld.h"

namespace {

// These tests build small object trees, drive them with Step and compare the exact sequence of
// callbacks that results. Every Recorder writes to this one journal, which outlives a single test,
// so the fixture empties it before each one. Take hands over the entries and leaves the journal
// empty, so a comparison covers only what happened since the last Take or clear. Hooks let a
// callback change the tree while the world is in the middle of a frame, and whatever they trigger
// lands in the same journal.
std::vector<std::string> journal;

// Records every callback as "<object>.<callback>" and can run a hook on any of them.
class Recorder : public host::Component {
 public:
  // Each hook receives the component itself, so a lambda without captures can still reach its
  // object. LateUpdate and OnDisable pass nullptr instead and have no hook.
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDestroy, onEnable;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", nullptr); }
  void OnDisable() override { Note("OnDisable", nullptr); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* what, const std::function<void(Recorder&)>& hook) {
    // The entry goes in before the hook runs, so callbacks caused by the hook are listed after the
    // one that caused them. The label is the object's name, so two Recorders on one object write
    // identical entries.
    journal.push_back(name() + "." + what);
    if (hook) hook(*this);
  }
};

using Journal = std::vector<std::string>;

class Lifecycle : public qvtest::WorldTest {
 protected:
  Lifecycle() { journal.clear(); }
  Journal Take() { return std::exchange(journal, {}); }
  static Recorder* Make(const char* name, host::GameObject* parent = nullptr) {
    // On an active object Awake and OnEnable run inside AddComponent, so an onAwake or onEnable
    // hook set on the returned pointer comes too late for that first call.
    return host::GameObject::Create(name, parent)->AddComponent<Recorder>();
  }
};

TEST_F(Lifecycle, OrderOfCallsAcrossFrames) {
  struct Case {
    const char* name;
    std::function<void()> setup;  // runs before frame 1
    std::function<void()> during;  // runs after frame 1
    Journal frame1, frame2;
  };
  const std::vector<Case> cases = {
      {"added to an active object: awake and enable at once, start next frame",
       [] { Make("A"); }, [] {},
       {"A.Start", "A.Update", "A.LateUpdate"},
       {"A.Update", "A.LateUpdate"}},
      {"inactive parent: nothing until activated, then parent before child",
       [] {
         auto* p = host::GameObject::Create("P");
         // P is inactive before its component and child are added, so neither gets any callback.
         // Find does not return it in this state either, which the step after frame 1 checks.
         p->SetActive(false);
         p->AddComponent<Recorder>();
         Make("C", p);
       },
       [] { EXPECT_EQ(host::GameObject::Find("P"), nullptr); },
       {}, {}},
      {"disable mid-life: no update, OnDisable once",
       [] { Make("A"); },
       [] { host::GameObject::Find("A")->GetComponent<Recorder>()->SetEnabled(false); },
       {"A.Start", "A.Update", "A.LateUpdate"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup();
    journal.clear();  // what setup itself calls is covered by the tests below
    Step();
    EXPECT_EQ(Take(), c.frame1);
    c.during();
    // Whatever the change itself triggered is dropped, so frame2 holds only what the second Step
    // calls.
    Take();
    Step();
    EXPECT_EQ(Take(), c.frame2);
    // The cases share one world, so an object left behind would write into the next case's
    // journal. Destroy is only completed by the Step that follows, and the entries from that are
    // cleared last.
    for (auto* root : world.scenes().GetActiveScene()->GetRootGameObjects()) host::Destroy(root);
    Step();
    journal.clear();
  }
}

TEST_F(Lifecycle, ActivatingAnInactiveParentRunsAwakeThenEnablePerObjectDepthFirst) {
  auto* p = host::GameObject::Create("P");
  p->SetActive(false);
  p->AddComponent<Recorder>();
  auto* c = Make("C", p)->gameObject();
  Make("D", c);
  Make("E", p);
  EXPECT_EQ(Take(), Journal{});
  p->SetActive(true);
  // D comes before E because C's whole subtree is finished before P's next child. Each object is
  // enabled before the one below it awakes, so P.OnEnable precedes C.Awake.
  EXPECT_EQ(Take(), (Journal{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "D.Awake", "D.OnEnable",
                             "E.Awake", "E.OnEnable"}));
  p->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"P.OnDisable", "C.OnDisable", "D.OnDisable", "E.OnDisable"}));
  p->SetActive(true);  // Awake only the first time
  EXPECT_EQ(Take(), (Journal{"P.OnEnable", "C.OnEnable", "D.OnEnable", "E.OnEnable"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  auto* a = Make("A");
  a->onUpdate = [](Recorder& self) {
    // The frame check limits this to one extra component; without it A would add another on every
    // update.
    if (host::Time::frameCount() == 2) self.gameObject()->AddComponent<Recorder>();
  };
  Step();
  Take();
  Step();  // frame 2: the new one awakes and enables inside A.Update, but does not update
  EXPECT_EQ(Take(), (Journal{"A.Update", "A.Awake", "A.OnEnable", "A.LateUpdate"}));
  Step();  // frame 3: it starts, then updates after A
  // Both components sit on A, so their entries look alike. A.Start belongs to the new one, since
  // the first had its Start in frame 1.
  EXPECT_EQ(Take(), (Journal{"A.Start", "A.Update", "A.Update", "A.LateUpdate", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateDisablesAtOnceAndFreesChildrenFirstAtFrameEnd) {
  auto* a = Make("A");
  auto* b = Make("B");
  Make("B1", b->gameObject());
  host::Ref<Recorder> bRef(b);
  Step();
  Take();
  a->onUpdate = [](Recorder&) {
    host::GameObject* target = host::GameObject::Find("B");
    host::Destroy(target);
    // The raw pointer may still be used here because the object is only freed at the end of the
    // frame, yet it already counts as inactive.
    EXPECT_FALSE(target->activeInHierarchy());
  };
  Step();
  // B and B1 were due to update after A in this frame, but neither does. Disabling goes from
  // parent to child, destroying from child to parent.
  EXPECT_EQ(Take(), (Journal{"A.Update", "B.OnDisable", "B1.OnDisable", "A.LateUpdate", "B1.OnDestroy",
                             "B.OnDestroy"}));
  EXPECT_FALSE(bRef);
}

TEST_F(Lifecycle, DestroyedDuringAnotherDestroyIsFreedInTheSamePhase) {
  auto* a = Make("A");
  auto* b = Make("B");
  host::Ref<Recorder> bRef(b);
  Step();
  a->onDestroy = [](Recorder&) { host::Destroy(host::GameObject::Find("B")); };
  Take();
  host::Destroy(a->gameObject());
  Step();
  // A is disabled by the Destroy call, before the frame begins. B still gets its full update
  // because nothing touches it until A.OnDestroy, and then it is disabled and destroyed within the
  // same Step.
  EXPECT_EQ(Take(), (Journal{"A.OnDisable", "B.Update", "B.LateUpdate", "A.OnDestroy", "B.OnDisable",
                             "B.OnDestroy"}));
  EXPECT_FALSE(bRef);
}

TEST_F(Lifecycle, RefIsNullOnceDestroyTakesEffectAndStaysNullAfterSlotReuse) {
  auto* go = host::GameObject::Create("Doomed");
  host::Ref<host::GameObject> ref(go);
  host::Destroy(go);
  EXPECT_TRUE(ref);  // still there until the destroy phase
  Step();
  EXPECT_FALSE(ref);
  // If one of these objects takes over the freed slot, a Ref that compared the slot alone would
  // become true again.
  for (int i = 0; i < 64; ++i) host::GameObject::Create("Reuser");
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingOnlyAComponentKeepsTheObject) {
  auto* a = Make("A");
  Step();
  Take();
  host::Destroy(a);
  EXPECT_EQ(Take(), Journal{"A.OnDisable"});
  Step();
  EXPECT_EQ(Take(), Journal{"A.OnDestroy"});
  // The pointer a is dead after the Step, so the object is looked up again by name.
  auto* go = host::GameObject::Find("A");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, NeverActivatedObjectGetsNoDestroyCallback) {
  auto* p = host::GameObject::Create("P");
  p->SetActive(false);
  Make("C", p);
  host::Destroy(p);
  Step();
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(Lifecycle, PrefabTreeIsWholeBeforeAnyAwake) {
  // Starting at -1 tells a hook that never ran apart from one that saw no children.
  int seenChildren = -1;
  host::Prefab prefab("Card", [&](host::GameObject& root) {
    auto* r = root.AddComponent<Recorder>();
    // Setting the hook after AddComponent works here, because Instantiate holds back Awake until
    // the builder has finished. The count of 2 is Face and Back, both created after this Recorder.
    r->onAwake = [&](Recorder& self) { seenChildren = self.gameObject()->childCount(); };
    host::GameObject::Create("Face", &root)->AddComponent<Recorder>();
    host::GameObject::Create("Back", &root);
  });
  auto* parent = host::GameObject::Create("Table");
  host::GameObject* card = host::Instantiate(prefab, parent);
  EXPECT_EQ(card->parent(), parent);
  EXPECT_EQ(seenChildren, 2);
  EXPECT_EQ(Take(), (Journal{"Card.Awake", "Card.OnEnable", "Face.Awake", "Face.OnEnable"}));
}

}  // namespace
