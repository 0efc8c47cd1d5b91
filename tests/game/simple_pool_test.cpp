/*
 * Checks how a pool lends, takes back and destroys objects, and how a group spreads that work over
 * one pool per key. A fake factory supplies the callbacks and records what it made and destroyed,
 * so a test can tell reuse from creation by comparing pointers and counts. Objects move between a
 * handed-out list and an idle list, and the order of both is part of what is checked. The group
 * keeps its own record of handed-out objects, which can hold more than its pools do when objects
 * are requested beyond capacity.
 */
#include "util/simple_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "util/simple_pool_group.h"

namespace {

using ricochet::SimplePool;
using ricochet::SimplePoolGroup;

// The fields keep the arguments of the create call, so a test can see which data and which
// template object the pool passed.
struct Thing {
  int serial;
  std::string madeFrom;
  const Thing* copiedFrom;
};

// Makes and destroys Things, remembering what it was asked to do.
struct Factory {
  // A deque keeps its elements in place when push_back adds more. The pools and tests hold
  // pointers into it, which a growing vector would leave dangling.
  std::deque<Thing> storage;
  // Destroying is merely noted here, in call order. The Thing stays in storage, so its pointer can
  // still be compared afterwards.
  std::vector<const Thing*> destroyed;
  bool refuse = false;

  // The callbacks capture this, so a factory has to outlive the pool that uses it. The tests
  // declare the factory first, which makes the pool go first at the end of scope.
  SimplePool<Thing*>::CreateFunc Create() {
    return [this](const std::string& data, Thing* templateObject) -> Thing* {
      // Read at each call, so the flag also affects callbacks that were handed out before it was
      // set.
      if (refuse) return nullptr;
      // The serial is the size before the push: 0 for the first Thing, 1 for the second.
      storage.push_back({static_cast<int>(storage.size()), data, templateObject});
      return &storage.back();
    };
  }
  SimplePool<Thing*>::DestroyFunc Destroy() {
    return [this](Thing* object) { destroyed.push_back(object); };
  }
};

TEST(SimplePool, ForcedRecycleAtCapacityReusesTheOldestObject) {
  Factory factory;
  SimplePool<Thing*> pool;
  pool.Reset(factory.Create(), factory.Destroy(), 6);
  std::vector<Thing*> bullets;
  for (int i = 0; i < 6; ++i) bullets.push_back(pool.Get(true, "Item/Bullet"));

  // All six places are taken and none is idle, so the forced call takes back the object that has
  // been out longest and hands it out again.
  Thing* seventh = pool.Get(true, "Item/Bullet");
  EXPECT_EQ(seventh, bullets[0]);
  EXPECT_EQ(factory.storage.size(), 6u) << "nothing new is made";
  ASSERT_EQ(pool.EnableObjList().size(), 6u);
  // The handed-out list runs from oldest to newest. The reused object counts as newly handed out,
  // which leaves bullets[1] as the next one to be reused.
  EXPECT_EQ(pool.EnableObjList().back(), bullets[0]);
  EXPECT_EQ(pool.EnableObjList().front(), bullets[1]);
  EXPECT_TRUE(pool.DisableObjList().empty());
  EXPECT_TRUE(factory.destroyed.empty());
}

TEST(SimplePool, NewObjectsAreMadeFromTheOldestHandedOut) {
  Factory factory;
  SimplePool<Thing*> pool;
  pool.Reset(factory.Create(), factory.Destroy(), 3);
  Thing* first = pool.Get(false, "Person/Enemy");
  Thing* second = pool.Get(false, "Person/Enemy");
  // Nothing was out at the first call, so there was no object to copy and the template is null.
  EXPECT_EQ(first->copiedFrom, nullptr);
  EXPECT_EQ(second->copiedFrom, first);
  EXPECT_EQ(second->madeFrom, "Person/Enemy");
}

TEST(SimplePool, IdleObjectsAreReusedLongestIdleFirst) {
  Factory factory;
  SimplePool<Thing*> pool;
  pool.Reset(factory.Create(), factory.Destroy(), 5);
  Thing* a = pool.Get(false, "x");
  Thing* b = pool.Get(false, "x");
  Thing* c = pool.Get(false, "x");
  // b goes back before a, against the order they were handed out in, so the test tells idle time
  // from age.
  pool.Recycle(b);
  pool.Recycle(a);
  EXPECT_EQ(pool.Get(false, "x"), b);
  EXPECT_EQ(pool.Get(false, "x"), a);
  // c was never returned and keeps its place at the front; b and a rejoin behind it in the order
  // they were handed out again.
  EXPECT_EQ(pool.EnableObjList(), (std::vector<Thing*>{c, b, a}));
  EXPECT_EQ(factory.storage.size(), 3u);
}

TEST(SimplePool, RecyclingTwiceLeavesOneIdleEntry) {
  Factory factory;
  SimplePool<Thing*> pool;
  pool.Reset(factory.Create(), factory.Destroy(), 4);
  Thing* a = pool.Get(false, "x");
  pool.Recycle(a);
  // The object is already idle. A second entry would let two later calls hand the same object to
  // two users.
  pool.Recycle(a);
  EXPECT_EQ(pool.DisableObjList(), std::vector<Thing*>{a});
  EXPECT_TRUE(pool.EnableObjList().empty());
  EXPECT_TRUE(factory.destroyed.empty());
}

TEST(SimplePool, WithoutCreateCallbackOrWhenCreationFailsNothingIsRecorded) {
  SimplePool<Thing*> bare;
  bare.Reset(nullptr, nullptr, 4);
  EXPECT_EQ(bare.Get(false, "x"), nullptr);
  // The forced call has nothing to take back and nothing to create with, and still has to return.
  EXPECT_EQ(bare.Get(true, "x"), nullptr);
  EXPECT_TRUE(bare.EnableObjList().empty());
  EXPECT_TRUE(bare.DisableObjList().empty());

  Factory factory;
  factory.refuse = true;
  SimplePool<Thing*> refusing;
  refusing.Reset(factory.Create(), factory.Destroy(), 4);
  EXPECT_EQ(refusing.Get(false, "x"), nullptr);
  // A null from the factory must not enter the list, where it would take up capacity and later be
  // handed out or used as a template.
  EXPECT_TRUE(refusing.EnableObjList().empty());
}

TEST(SimplePool, ResetForgetsWithoutDestroyingAndClearDestroysEverything) {
  Factory factory;
  SimplePool<Thing*> pool;
  pool.Reset(factory.Create(), factory.Destroy(), 4);
  pool.Get(false, "x");
  // One object is out and one idle before the Reset, so both lists have something to forget.
  pool.Recycle(pool.Get(false, "x"));
  pool.Reset(factory.Create(), factory.Destroy(), 2);
  EXPECT_TRUE(pool.EnableObjList().empty());
  EXPECT_TRUE(pool.DisableObjList().empty());
  EXPECT_TRUE(factory.destroyed.empty());
  EXPECT_EQ(pool.PoolCount(), 2);

  Thing* out = pool.Get(false, "x");
  Thing* idle = pool.Get(false, "x");
  pool.Recycle(idle);
  // Both objects here were made after the second Reset. The two forgotten earlier are no longer
  // known to the pool, so they do not show up among the destroyed.
  pool.Clear();
  EXPECT_EQ(factory.destroyed, (std::vector<const Thing*>{out, idle})) << "handed-out first, then idle";
  EXPECT_TRUE(pool.EnableObjList().empty());
  EXPECT_TRUE(pool.DisableObjList().empty());
}

TEST(SimplePool, RecycleAllTakesBackNewestFirst) {
  Factory factory;
  SimplePool<Thing*> pool;
  pool.Reset(factory.Create(), factory.Destroy(), 3);
  Thing* a = pool.Get(false, "x");
  Thing* b = pool.Get(false, "x");
  Thing* c = pool.Get(false, "x");
  // Taking back starts at the end of the handed-out list, so c becomes the longest idle and is the
  // first to be handed out next time.
  pool.RecycleAll();
  EXPECT_EQ(pool.DisableObjList(), (std::vector<Thing*>{c, b, a}));
  EXPECT_TRUE(pool.EnableObjList().empty());
}

TEST(SimplePool, ForcedRecycleWithZeroCapacityMakesAnUntrackedObjectInsteadOfLooping) {
  Factory factory;
  SimplePool<Thing*> pool;
  pool.Reset(factory.Create(), factory.Destroy(), 0);
  // With capacity 0 the pool is full while empty: there is no oldest object to take back, and
  // waiting for a free place would not end.
  Thing* object = pool.Get(true, "x");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(pool.EnableObjList().empty());
  // The pool holds 0 objects, which is not above its capacity of 0, so the returned one is kept
  // and serves the next call.
  pool.Recycle(object);
  EXPECT_EQ(pool.DisableObjList(), std::vector<Thing*>{object});
  EXPECT_EQ(pool.Get(true, "x"), object);
}

TEST(SimplePoolGroup, ObjectBeyondCapacityIsRecordedByTheGroupOnly) {
  Factory factory;
  SimplePoolGroup<std::string, Thing*> group;
  group.Reset(factory.Create(), factory.Destroy(), 4);
  for (int i = 0; i < 4; ++i) group.Get("Item/Box", false, "Item/Box");
  // Without force a full pool still makes a new object and leaves the existing ones with their
  // users. The caller gets it, and it appears in the group's list alone.
  Thing* fifth = group.Get("Item/Box", false, "Item/Box");
  Thing* sixth = group.Get("Item/Box", false, "Item/Box");
  ASSERT_NE(fifth, nullptr);
  const auto& pool = group.ObjPoolDic().at("Item/Box");
  EXPECT_EQ(group.EnableList().size(), 6u);
  EXPECT_EQ(group.EnableList()[4], fifth);
  EXPECT_EQ(pool.EnableObjList().size(), 4u);
  EXPECT_EQ(std::count(pool.EnableObjList().begin(), pool.EnableObjList().end(), fifth), 0);
  EXPECT_TRUE(pool.DisableObjList().empty());

  // The pool then holds 4 objects: not above its capacity, so the fifth is kept idle.
  group.Recycle(fifth, "Item/Box");
  EXPECT_EQ(pool.DisableObjList(), std::vector<Thing*>{fifth});
  EXPECT_TRUE(factory.destroyed.empty());
  // Now it holds 5, above capacity: the sixth is destroyed.
  group.Recycle(sixth, "Item/Box");
  EXPECT_EQ(factory.destroyed, std::vector<const Thing*>{sixth});
  EXPECT_EQ(pool.DisableObjList(), std::vector<Thing*>{fifth});
  EXPECT_EQ(group.EnableList().size(), 4u);
}

TEST(SimplePoolGroup, KeepingAllHandsBackEveryObjectAndBuildsTheSameSetAgain) {
  Factory factory;
  SimplePoolGroup<std::string, Thing*> group;
  group.Reset(factory.Create(), factory.Destroy(), 4);
  std::vector<Thing*> first;
  // Capacity is 4, so the last two of the six are beyond it and would not both be kept without
  // KeepAll.
  for (int i = 0; i < 6; ++i) first.push_back(group.Get("Item/Box", false, "Item/Box"));
  group.Get("Item/Can", false, "Item/Can");  // a pool made before KeepAll follows it too
  const size_t made = factory.storage.size();
  group.KeepAll(true);
  // Each Recycle removes the object from the group's list, which is what ends the loop. The data
  // string doubles as the key here, so madeFrom names the right pool.
  while (!group.EnableList().empty()) {
    Thing* last = group.EnableList().back();
    group.Recycle(last, last->madeFrom);
  }
  group.KeepAll(false);
  EXPECT_TRUE(factory.destroyed.empty());
  EXPECT_EQ(group.ObjPoolDic().at("Item/Box").DisableObjList().size(), 6u);
  // The same six come back, and nothing new is made.
  std::vector<Thing*> again;
  for (int i = 0; i < 6; ++i) again.push_back(group.Get("Item/Box", false, "Item/Box"));
  EXPECT_EQ(factory.storage.size(), made);
  // The objects may come back in another order, so both lists are sorted by address and compared
  // as sets.
  std::sort(first.begin(), first.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, first);
  // Without KeepAll the pool is back to its capacity.
  for (int i = 5; i >= 0; --i) group.Recycle(group.EnableList()[static_cast<size_t>(i)], "Item/Box");
  // One is destroyed, not two: the count is compared with the capacity before the returned object
  // is added, so a pool of capacity 4 can end up with five.
  EXPECT_EQ(factory.destroyed.size(), 1u);
}

TEST(SimplePoolGroup, KeepsOnePoolPerKeyAndRecordsForcedReuseOnceAtTheEnd) {
  Factory factory;
  SimplePoolGroup<int, Thing*, std::string> effects;
  // With a capacity of 1, the second forced call for a key already has to reuse that key's object.
  // Key and creation data are separate types here, an int and a string.
  effects.Reset(factory.Create(), factory.Destroy(), 1);
  Thing* metal = effects.Get(1, true, "Effect/Metal");
  Thing* wood = effects.Get(2, true, "Effect/Wood");
  EXPECT_NE(metal, wood);
  EXPECT_EQ(effects.ObjPoolDic().size(), 2u);
  EXPECT_EQ(effects.Get(1, true, "Effect/Metal"), metal);
  EXPECT_EQ(effects.EnableList(), (std::vector<Thing*>{wood, metal})) << "reused: moved to the end, listed once";
  for (int i = 0; i < 100; ++i) effects.Get(1, true, "Effect/Metal");
  EXPECT_EQ(effects.EnableList().size(), 2u) << "endless reuse keeps the record bounded";

  effects.Recycle(wood, 7);  // no pool for that key: only the record changes
  EXPECT_EQ(effects.EnableList(), std::vector<Thing*>{metal});
  effects.Recycle(metal, 1);
  EXPECT_TRUE(effects.EnableList().empty());

  effects.Clear();
  EXPECT_TRUE(effects.EnableList().empty());
  // The group no longer listed wood, but its pool under key 2 still held it, so Clear reaches it
  // through the pool.
  EXPECT_EQ(factory.destroyed.size(), 2u);
}

TEST(SimplePoolGroup, ResetAppliesOnlyToPoolsMadeAfterwards) {
  Factory factory;
  SimplePoolGroup<std::string, Thing*> group;
  group.Reset(factory.Create(), factory.Destroy(), 2);
  group.Get("a", false, "a");
  group.Reset(factory.Create(), factory.Destroy(), 9);
  group.Get("b", false, "b");
  // The pool for "a" survives the group's Reset and keeps the capacity it was made with.
  EXPECT_EQ(group.ObjPoolDic().at("a").PoolCount(), 2);
  EXPECT_EQ(group.ObjPoolDic().at("b").PoolCount(), 9);
}

}  // namespace
