/*
 * Checks two opposite rules for a second instance. The scene singleton hands over to the newest
 * component and drops the older one, while the persistent one keeps the first and removes the
 * newcomer together with its object. Registration changes at once, but the removal is seen after
 * the next engine frame, so the tests run a frame before looking.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "util/persistent_singleton.h"
#include "util/scene_singleton.h"

using namespace engine;
using namespace ricochet;

namespace {

class Manager : public SceneSingleton<Manager> {};
class Music : public PersistentSingleton<Music> {};

TEST(SceneSingletonTest, NewestInstanceWinsAndTheOlderComponentGoes) {
  Engine engine;
  EXPECT_EQ(Manager::Instance(), nullptr);  // before any exists: none, not an error
  EXPECT_FALSE(Manager::IsActive());
  GameObject* first = GameObject::Create("First");
  auto* a = first->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), a);
  EXPECT_TRUE(Manager::IsActive());
  GameObject* second = GameObject::Create("Second");
  auto* b = second->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), b);
  // A Ref turns false once its target is destroyed, which the raw pointer a cannot show.
  Ref<Manager> aRef(a);
  Ref<GameObject> firstRef(first);
  engine.Frame(0.02f);
  EXPECT_FALSE(aRef);     // the older component is destroyed
  EXPECT_TRUE(firstRef);  // its object remains
  EXPECT_TRUE(Manager::Exists());
  second->SetActive(false);
  EXPECT_FALSE(Manager::IsActive());
  Destroy(second);
  engine.Frame(0.02f);
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_FALSE(Manager::Exists());
}

TEST(PersistentSingletonTest, FirstInstanceWinsAndSurvivesSceneLoads) {
  Engine engine;
  GameObject* first = GameObject::Create("Sound");
  auto* a = first->AddComponent<Music>();
  EXPECT_TRUE(a->IsInit());
  EXPECT_TRUE(first->SurvivesLoad());
  // The instance has to come through this because its object is marked to survive loads.
  engine.world().UnloadScene();
  ASSERT_EQ(Music::Instance(), a);
  GameObject* second = GameObject::Create("Sound2");
  Ref<GameObject> secondRef(second);
  second->AddComponent<Music>();
  engine.Frame(0.02f);
  EXPECT_FALSE(secondRef);  // the copy removed its whole object
  EXPECT_EQ(Music::Instance(), a);
  EXPECT_TRUE(a->IsInit());
  EXPECT_TRUE(Music::Exists());  // destroying an unregistered copy changes nothing
  // Takes effect without a frame, so Exists() can be checked straight away.
  DestroyImmediate(first);
  EXPECT_FALSE(Music::Exists());
}

}  // namespace
