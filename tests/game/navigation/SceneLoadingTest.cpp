// Changing screens: at once, in the background, and behind the black fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/navigation/SceneLoadingManager.h"
#include "game/navigation/ScreenFader.h"
#include "host/scene/GameObject.h"
#include "host/scene/Scene.h"
#include "host/scene/World.h"
#include "host/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using game::SceneLoadingManager;
using game::ScreenFader;

// Gives each test a world with four registered, nearly empty scenes, so the name of the active
// scene tells which load went through. Background loads and fades take several frames, so the
// tests move time on with Step before they look at the result.
class SceneLoadingTest : public qvtest::WorldTest {
 protected:
  SceneLoadingTest() {
    for (const char* name : {"SplashScene", "MainMenu", "Settings", "ScenarioSelection"}) {
      // The order of registration matters: a test below loads by build index and expects "0" to be
      // SplashScene and "3" to be ScenarioSelection. The name is captured by value because the
      // callback runs after the loop variable is gone.
      world.scenes().Register(name, [name](host::Scene&) { host::GameObject::Create(std::string(name) + "Root"); });
    }
  }
  std::string Active() {
    const host::Scene* scene = world.scenes().GetActiveScene();
    return scene != nullptr ? scene->name() : "";
  }
  // The black picture's opacity; -1 while it is switched off.
  float Black() const {
    const host::Image* image = ScreenFader::Instance()->blackImage.Get();
    // -1 lies outside the opacity range, so a picture that is switched off can't be mistaken for
    // one shown at opacity 0.
    return image->gameObject()->activeInHierarchy() ? image->color().a : -1;
  }
  SceneLoadingManager* MakeServices(bool withFader) {
    if (withFader) ScreenFader::Create();
    SceneLoadingManager* manager = SceneLoadingManager::Create();
    // One frame lets the new services start before a test calls them.
    Step(1);
    return manager;
  }
};

TEST_F(SceneLoadingTest, BackgroundLoadsTakeABuildIndexOrAName) {
  SceneLoadingManager* manager = MakeServices(false);
  std::vector<std::string> completed;
  manager->OnSceneLoadingCompleted += [&](const std::string& id) { completed.push_back(id); };
  struct Case {
    const char* identifier;
    const char* scene;
  };
  // Each case leads to a different scene from the one before, so a load that did nothing would
  // fail. The event carries the identifier as it was given: "3" stays "3", while the "Scene
  // loaded" line names ScenarioSelection.
  for (const Case& c : {Case{"3", "ScenarioSelection"}, Case{"MainMenu", "MainMenu"}, Case{"0", "SplashScene"}}) {
    manager->LoadSceneAsync(std::string(c.identifier));
    Step(3);
    EXPECT_EQ(Active(), c.scene) << c.identifier;
    EXPECT_EQ(completed.back(), c.identifier);
    EXPECT_TRUE(log.Contains(host::Log::Level::Information, std::string("Scene loading completed: ") + c.identifier));
    EXPECT_TRUE(log.Contains(host::Log::Level::Information, std::string("Scene loaded: ") + c.scene));
  }
  EXPECT_EQ(completed.size(), 3u);
}

TEST_F(SceneLoadingTest, WithoutAFaderTheFadedLoadHappensAtOnce) {
  SceneLoadingManager* manager = MakeServices(false);
  manager->LoadSceneWithFade("MainMenu");
  Step(1);
  EXPECT_EQ(Active(), "MainMenu");
}

TEST_F(SceneLoadingTest, TheFadedLoadSwapsTheSceneWhileBlackAndClearsAfterwards) {
  SceneLoadingManager* manager = MakeServices(true);
  ASSERT_FLOAT_EQ(Black(), -1);  // off when it starts
  manager->LoadScene("MainMenu");
  Step(1);
  manager->LoadSceneWithFade("ScenarioSelection");
  EXPECT_TRUE(ScreenFader::isAnimating());
  // 0.2 s to black at 60 frames a second: the old screen stays under the darkening picture.
  Step(6);
  EXPECT_EQ(Active(), "MainMenu");
  EXPECT_GT(Black(), 0.3f);
  EXPECT_LT(Black(), 1.0f);
  // 0.2 s is 12 frames, and 6 + 7 = 13 lies just past that, so the swap has happened by now. The
  // 14 frames that follow leave room for the fade back.
  Step(7);
  EXPECT_EQ(Active(), "ScenarioSelection");
  Step(14);
  EXPECT_FLOAT_EQ(Black(), -1);
  EXPECT_FALSE(ScreenFader::isAnimating());
  // The fader and the manager are kept across the change.
  EXPECT_EQ(SceneLoadingManager::Instance(), manager);
}

TEST_F(SceneLoadingTest, TheBlackPictureTakesThePointerWhileShown) {
  MakeServices(true);
  ScreenFader::FadeInToBlack(nullptr);
  Step(20);
  const host::Image* image = ScreenFader::Instance()->blackImage.Get();
  EXPECT_TRUE(image->gameObject()->activeInHierarchy());
  EXPECT_TRUE(image->raycastTarget());
  EXPECT_FLOAT_EQ(image->color().a, 1.0f);
  bool done = false;
  ScreenFader::FadeOutFromBlack([&] { done = true; });
  Step(20);
  EXPECT_TRUE(done);
  // The picture is switched off rather than destroyed, so the pointer taken before the fade can
  // still be read here.
  EXPECT_FALSE(image->gameObject()->activeInHierarchy());
}

TEST_F(SceneLoadingTest, ASecondServiceDestroysItself) {
  SceneLoadingManager* first = MakeServices(true);
  ScreenFader* fader = ScreenFader::Instance();
  host::GameObject::Create("Extra")->AddComponent<SceneLoadingManager>();
  host::GameObject::Create("ExtraFader")->AddComponent<ScreenFader>();
  // The lookups by name come after a frame, which gives both extra objects time to be removed.
  Step(1);
  EXPECT_EQ(SceneLoadingManager::Instance(), first);
  EXPECT_EQ(ScreenFader::Instance(), fader);
  EXPECT_EQ(host::GameObject::Find("Extra"), nullptr);
  EXPECT_EQ(host::GameObject::Find("ExtraFader"), nullptr);
}

}  // namespace
