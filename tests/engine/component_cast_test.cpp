// Component casts answered from the per-class cache agree with dynamic_cast, also for a
// base that does not start the object and for classes seen for the first time.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

using engine::Component;
using engine::ComponentCast;

struct Shape : Component {};
struct Round : Shape {};
// A second polymorphic base ahead of the component, so that the component does not start
// the object and every cast from it moves the pointer.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
struct Marker : Tagged, Component {};
struct Flag : Tagged, Shape {};
struct Unrelated : Component {};

template <typename T>
void ExpectAgrees(Component* c, const char* what) {
  for (int pass = 0; pass < 3; ++pass) {  // the first asks dynamic_cast, the others the cache
    EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << what << " pass " << pass;
  }
}

TEST(ComponentCast, AgreesWithDynamicCastForEveryPairOfClasses) {
  Shape shape;
  Round round;
  Marker marker;
  Flag flag;
  Unrelated unrelated;
  Component* all[] = {&shape, &round, &marker, &flag, &unrelated};
  for (Component* c : all) {
    const char* name = typeid(*c).name();
    ExpectAgrees<Shape>(c, name);
    ExpectAgrees<Round>(c, name);
    ExpectAgrees<Marker>(c, name);
    ExpectAgrees<Flag>(c, name);
    ExpectAgrees<Tagged>(c, name);
    ExpectAgrees<Unrelated>(c, name);
  }
  ASSERT_NE(ComponentCast<Tagged>(static_cast<Component*>(&flag)), nullptr);
  EXPECT_EQ(ComponentCast<Tagged>(static_cast<Component*>(&flag))->tag, 7);
  EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, GetComponentFindsTheFirstOfAKindOnAnObject) {
  engine::Engine engine;
  engine::GameObject* object = engine::GameObject::Create("Holder");
  object->AddComponent<Marker>();
  Flag* flag = object->AddComponent<Flag>();
  Round* round = object->AddComponent<Round>();
  EXPECT_EQ(object->GetComponent<Shape>(), flag);
  EXPECT_EQ(object->GetComponent<Round>(), round);
  EXPECT_EQ(object->GetComponent<Unrelated>(), nullptr);
  std::vector<Tagged*> tagged;
  object->GetComponents(tagged);
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[1], static_cast<Tagged*>(flag));
}

}  // namespace
