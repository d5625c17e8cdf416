// What the lifecycle transitions rely on (Lifecycle.h): Awake before OnEnable, and nothing
// after OnDestroy, even where game code reaches in at awkward moments; and the check that
// stops a debug build when a transition is asked for out of order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Verify.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string> journal;

// Records each callback as "<label>.<callback>" and can run a hook from Awake or OnDestroy.
class Noter : public host::Component {
 public:
  explicit Noter(std::string label) : label_(std::move(label)) {}
  std::function<void()> onAwake, onDestroy;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", nullptr); }
  void Start() override { Note("Start", nullptr); }
  void Update() override { Note("Update", nullptr); }
  void OnDisable() override { Note("OnDisable", nullptr); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* what, const std::function<void()>& hook) {
    journal.push_back(label_ + "." + what);
    if (hook) hook();
  }
  std::string label_;
};

using Journal = std::vector<std::string>;

class LifecycleInvariants : public qvtest::WorldTest {
 protected:
  LifecycleInvariants() { journal.clear(); }
  Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleInvariants, ComponentEnabledFromAnEarlierAwakeRunsItsOwnAwakeFirst) {
  // A controller that switches on its sibling view in Awake, before the view's own Awake.
  auto* go = host::GameObject::Create("Panel");
  go->SetActive(false);
  auto* controller = go->AddComponent<Noter>("Controller");
  auto* view = go->AddComponent<Noter>("View");
  view->SetEnabled(false);
  controller->onAwake = [view] { view->SetEnabled(true); };
  go->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"Controller.Awake", "View.Awake", "View.OnEnable", "Controller.OnEnable"}));
  Step();  // in the order they were enabled
  EXPECT_EQ(Take(), (Journal{"View.Start", "Controller.Start", "View.Update", "Controller.Update"}));
}

TEST_F(LifecycleInvariants, ComponentWhoseOnDestroyRanStaysQuietWhenItsObjectIsMovedOutOfTheDyingTree) {
  // Children's OnDestroy runs first; the parent's then rescues the child by making it a root,
  // which makes the child active again.
  auto* parent = host::GameObject::Create("Parent");
  auto* child = host::GameObject::Create("Child", parent);
  child->AddComponent<Noter>("Kept");
  auto* rescuer = parent->AddComponent<Noter>("Rescuer");
  rescuer->onDestroy = [child] { child->SetParent(nullptr); };
  host::Ref<host::GameObject> childRef(child);
  Step();
  Take();
  host::Destroy(parent);
  Step();
  EXPECT_EQ(Take(), (Journal{"Rescuer.OnDisable", "Kept.OnDisable", "Kept.OnDestroy", "Rescuer.OnDestroy"}));
  ASSERT_TRUE(childRef);
  EXPECT_TRUE(child->activeInHierarchy());
  Step(2);
  EXPECT_EQ(Take(), Journal{});
  host::Destroy(child);
  Step();
  EXPECT_EQ(Take(), Journal{});  // its OnDestroy ran once already
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleInvariants, TransitionOutOfOrderStopsADebugBuild) {
  if (!QV_VERIFY_ENABLED) GTEST_SKIP() << "release builds compile the checks out";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto* go = host::GameObject::Create("Asleep");
  go->SetActive(false);
  auto* c = go->AddComponent<Noter>("Asleep");
  EXPECT_DEATH(world.lifecycle().Activate(c), "verify failed: Awake on an inactive object");
}

}  // namespace
