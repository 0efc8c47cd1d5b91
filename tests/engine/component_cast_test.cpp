// Component casts answered from the per-class cache agree with dynamic_cast, also for a
// base that does not start the object, for classes seen for the first time, and for many
// classes asked about in turn, more than the cache has room for.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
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

// Classes of their own by number: even ones carry Tagged ahead of the component.
template <int N>
struct Numbered : std::conditional_t<N % 2 == 0, Flag, Round> {};

// Classes First … First + count - 1; made a hundred at a time to keep each fold short
// enough for every compiler's nesting limit.
template <int First, int... N>
void AddNumbered(std::vector<std::unique_ptr<Component>>& all, std::integer_sequence<int, N...>) {
  (all.push_back(std::make_unique<Numbered<First + N>>()), ...);
}

std::vector<std::unique_ptr<Component>> MakeNumbered300() {
  std::vector<std::unique_ptr<Component>> all;
  AddNumbered<0>(all, std::make_integer_sequence<int, 100>{});
  AddNumbered<100>(all, std::make_integer_sequence<int, 100>{});
  AddNumbered<200>(all, std::make_integer_sequence<int, 100>{});
  return all;
}

TEST(ComponentCast, AgreesWhileMoreClassesThanSlotsTakeTurns) {
  // 300 classes over the cache's slots: every slot is shared, by two classes or more, and
  // each round asks in another order, so answers come from either place in a slot, after
  // evictions, and from dynamic_cast again.
  std::vector<std::unique_ptr<Component>> all = MakeNumbered300();
  const size_t strides[] = {1, 7, 11, 13};  // prime to 300: each round meets every class
  for (int round = 0; round < 4; ++round) {
    for (size_t k = 0; k < all.size(); ++k) {
      Component* c = all[(k * strides[round] + round) % all.size()].get();
      ASSERT_EQ(ComponentCast<Tagged>(c), dynamic_cast<Tagged*>(c)) << typeid(*c).name() << " round " << round;
      ASSERT_EQ(ComponentCast<Round>(c), dynamic_cast<Round*>(c)) << typeid(*c).name() << " round " << round;
      ASSERT_EQ(ComponentCast<Tagged>(c), dynamic_cast<Tagged*>(c)) << typeid(*c).name() << " again, round " << round;
    }
  }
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
