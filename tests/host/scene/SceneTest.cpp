// Scene loading: what survives, what is destroyed, and on which frame loads complete.
#include <gtest/gtest.h>

#include "host/scene/GameObject.h"
#include "host/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {

// Scene changes are requested here and then observed frame by frame. The fixture registers two
// scenes whose builders each make a root with a Counter and a plain sibling; a test asks for a
// load or unload, calls Step to let it happen, and looks for the objects by name. The Counter
// totals are static and so shared by all instances, which is why the fixture resets them before
// each test.
class Counter : public host::Component {
 public:
  static inline int destroyed = 0;
  static inline int awoken = 0;

 protected:
  void Awake() override { ++awoken; }
  void OnDestroy() override { ++destroyed; }
};

class Scenes : public qvtest::WorldTest {
 protected:
  Scenes() {
    Counter::destroyed = 0;
    Counter::awoken = 0;
    auto build = [](const char* root) {
      return [root](host::Scene&) {
        auto* go = host::GameObject::Create(root);
        go->AddComponent<Counter>();
        // Awake must see the whole scene: the sibling made after this component exists.
        host::GameObject::Create(std::string(root) + "Sibling");
      };
    };
    // The order of registration sets the build index: SplashScene gets 0, which LoadScene(0) and
    // the buildIndex check rely on, and MainMenu follows with 1.
    world.scenes().Register("SplashScene", build("Splash"));
    world.scenes().Register("MainMenu", build("Menu"));
  }
  host::SceneManager& scenes() { return world.scenes(); }
};

TEST_F(Scenes, LoadTakesEffectAtTheStartOfTheNextFrame) {
  ASSERT_TRUE(scenes().LoadScene("SplashScene"));
  // The request has been accepted, but nothing is built until the next frame begins.
  EXPECT_EQ(host::GameObject::Find("Splash"), nullptr);
  Step();
  EXPECT_NE(host::GameObject::Find("Splash"), nullptr);
  EXPECT_EQ(scenes().GetActiveScene()->name(), "SplashScene");
  EXPECT_EQ(scenes().GetActiveScene()->buildIndex(), 0);
  EXPECT_EQ(Counter::awoken, 1);
}

TEST_F(Scenes, SingleLoadKeepsPersistentObjectsAndDestroysTheRest) {
  scenes().LoadScene(0);
  Step();
  auto* keeper = host::GameObject::Create("Keeper");
  // Keeper carries a Counter so that the total can show whether it was wrongly destroyed.
  keeper->AddComponent<Counter>();
  host::GameObject* child = host::GameObject::Create("Child", keeper);
  host::DontDestroyOnLoad(child);  // the whole root comes along
  host::Ref<host::GameObject> splash(host::GameObject::Find("Splash"));

  scenes().LoadScene("MainMenu");
  Step();
  EXPECT_FALSE(splash);
  // Two Counters existed before the load, on Splash and on Keeper. A total of 1 means that only
  // the one on Splash went.
  EXPECT_EQ(Counter::destroyed, 1);
  // The path lookup shows that Child still hangs below Keeper, and the pointer comparison that it
  // is the same object and not a copy.
  EXPECT_EQ(host::GameObject::Find("Keeper/Child"), child);
  EXPECT_NE(host::GameObject::Find("Menu"), nullptr);
  EXPECT_EQ(scenes().GetActiveScene()->name(), "MainMenu");
}

TEST_F(Scenes, BackgroundLoadCompletesOnALaterFrameWithItsNotice) {
  int notices = 0;
  std::int64_t loadedOnFrame = -1;
  scenes().sceneLoaded.Add([&](host::Scene& s, host::SceneManager::LoadMode) {
    if (s.name() == "MainMenu") loadedOnFrame = host::Time::frameCount();
  });
  Step();  // frame 1
  auto op = scenes().LoadSceneAsync("MainMenu");
  // The operation is dereferenced below, so a null one has to end the test here.
  ASSERT_TRUE(op);
  op->completed.Add([&](host::AsyncOperation& o) {
    ++notices;
    EXPECT_TRUE(o.isDone());
  });
  Step();  // frame 2: still loading
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(host::GameObject::Find("Menu"), nullptr);
  Step();  // frame 3
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(loadedOnFrame, 3);
  // One more frame shows that the completion notice is not sent again.
  Step();
  EXPECT_EQ(notices, 1);
}

TEST_F(Scenes, UnknownSceneIsRefusedWithAnError) {
  EXPECT_FALSE(scenes().LoadScene("Nowhere"));
  // A refused background load gives a null operation, so callers must check it before adding a
  // completed handler.
  EXPECT_EQ(scenes().LoadSceneAsync(7), nullptr);
  EXPECT_TRUE(log.Contains(host::Log::Level::Error,
                           "Scene 'Nowhere' couldn't be loaded because it has not been registered."));
  EXPECT_TRUE(log.Contains(host::Log::Level::Error,
                           "Scene with build index 7 couldn't be loaded: no such build index."));
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveScene) {
  scenes().LoadScene("SplashScene");
  Step();
  scenes().LoadScene("MainMenu", host::SceneManager::LoadMode::Additive);
  Step();
  EXPECT_EQ(scenes().GetActiveScene()->name(), "SplashScene");
  EXPECT_NE(host::GameObject::Find("Splash"), nullptr);
  EXPECT_NE(host::GameObject::Find("Menu"), nullptr);
  auto op = scenes().UnloadSceneAsync("MainMenu");
  // Two frames are allowed for the unload, which like a background load need not finish on the
  // next one.
  Step(2);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(host::GameObject::Find("Menu"), nullptr);
}

}  // namespace
