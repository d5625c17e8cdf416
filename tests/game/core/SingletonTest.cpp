// The singleton bases: the first instance wins, duplicates remove themselves as configured.
#include <gtest/gtest.h>

#include "game/core/EventHandler.h"
#include "game/core/EventHandlerInitializationManager.h"
#include "game/core/MonoSingleton.h"
#include "game/core/SceneSingleton.h"
#include "host/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

class Service : public MonoSingleton<Service> {};
class SceneService : public SceneSingleton<SceneService> {};

class Singletons : public qvtest::WorldTest {};

TEST_F(Singletons, MonoSingletonInstanceMakesAPersistentObjectOnFirstRead) {
  Service* made = Service::Instance();
  ASSERT_NE(made, nullptr);
  // Reading Instance with no service present builds an object named after the class. It goes into
  // the persistent scene, so unloading another scene does not take it away.
  EXPECT_EQ(made->gameObject()->name(), "Service Instance");
  EXPECT_EQ(made->gameObject()->scene(), &world.scenes().PersistentScene());
  EXPECT_EQ(Service::Instance(), made);
}

TEST_F(Singletons, MonoSingletonDuplicateRemovesItsWholeObjectByDefault) {
  auto* first = host::GameObject::Create("First")->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), first);
  // The duplicate finds the first instance as it is added, but its object goes at the flush, so
  // Find is asked afterwards.
  host::GameObject::Create("Dup")->AddComponent<Service>();
  world.FlushDestroyed();
  EXPECT_EQ(host::GameObject::Find("Dup"), nullptr);
  EXPECT_EQ(Service::Instance(), first);
}

// A duplicate that only removes itself: the flag must be cleared before Awake, so it is set
// on an inactive object and the object is then activated.
TEST_F(Singletons, MonoSingletonDuplicateWithFlagClearedKeepsItsObject) {
  auto* first = host::GameObject::Create("First")->AddComponent<Service>();
  auto* object = host::GameObject::Create("Other");
  object->SetActive(false);
  auto* dup = object->AddComponent<Service>();
  dup->destroyObjectIfDuplicate = false;
  object->SetActive(true);
  world.FlushDestroyed();
  EXPECT_NE(host::GameObject::Find("Other"), nullptr);
  // With the flag cleared just the component is removed; the object and whatever else it carries
  // remain.
  EXPECT_EQ(object->GetComponent<Service>(), nullptr);
  EXPECT_EQ(Service::Instance(), first);
}

TEST_F(Singletons, SceneSingletonSecondOneDestroysItsObject) {
  auto* first = host::GameObject::Create("A")->AddComponent<SceneService>();
  host::GameObject::Create("B")->AddComponent<SceneService>();
  world.FlushDestroyed();
  EXPECT_EQ(SceneService::Instance(), first);
  EXPECT_EQ(host::GameObject::Find("B"), nullptr);
  // Despite its name, this base also moves its object to the persistent scene.
  EXPECT_EQ(first->gameObject()->scene(), &world.scenes().PersistentScene());

  host::Destroy(first->gameObject());
  world.FlushDestroyed();
  // Reading Instance here makes no replacement, unlike MonoSingleton, so callers have to expect
  // null once the object is destroyed.
  EXPECT_EQ(SceneService::Instance(), nullptr);
}

TEST_F(Singletons, InitializationManagerMakesTheBus) {
  EventHandler::ResetForTests();
  host::GameObject::Create("Bus")->AddComponent<EventHandlerInitializationManager>();
  // Asking for a type that nobody subscribed to gives 0 instead of failing.
  EXPECT_EQ(EventHandler::Instance().SubscriberCount<int>(), 0u);
}

}  // namespace
}  // namespace game
