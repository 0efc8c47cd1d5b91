// A running level allocates nothing on the heap frame after frame once its pools and
// buffers have their running size: not while it waits for the player, not while a bullet
// flies, ricochets and throws up impact effects. Every allocation of the test program is
// counted, so the figure is exact, not a timing.
#include <gtest/gtest.h>

#include <cstdint>

#include "bench/allocation_counter.h"
#include "engine/core/game_object.h"
#include "game/game_flow_fixture.h"

namespace {

using ricochet::GAME_TYPE;
using ricochet::GameManager;
using ricochet::MAT_TYPE;

class SteadyFrames : public testing_support::GameFlowTest {
 protected:
  int64_t AllocationsOver(int frames) {
    const int64_t before = gAllocations.load();
    game->RunFrames(frames);
    return gAllocations.load() - before;
  }
};

TEST_F(SteadyFrames, APlayedLevelAllocatesNothingPerFrame) {
  GameManager* gm = StartGame();
  ASSERT_TRUE(game->EnterLevel(GAME_TYPE::CLASSIC, 1));
  RunSeconds(2.0f);  // everything has landed and the HUD shows
  EXPECT_EQ(AllocationsOver(120), 0) << "frames of a level waiting for the player";

  // Impact effects are made on demand up to each surface's pool size, then reused: a long
  // session has them all, so the test makes them up front.
  for (MAT_TYPE type : {MAT_TYPE::SAND, MAT_TYPE::METAL, MAT_TYPE::WOOD, MAT_TYPE::GLASS})
    for (int i = 0; i < GameManager::kBulletEffectPoolCount; ++i) ASSERT_NE(gm->GetBulletEffect(type), nullptr);
  // A first shot brings the bullet and whatever it meets to their running size; the frames
  // of the same shot again allocate nothing.
  for (int shot = 0; shot < 2; ++shot) {
    ShootAt(-3.0f, 0.5f);
    ASSERT_NE(engine::GameObject::Find("Bullet"), nullptr) << "shot " << shot << " flies";
    const int64_t allocations = AllocationsOver(120);
    if (shot == 1) {
      EXPECT_EQ(allocations, 0) << "frames of a bullet in flight";
    }
  }
}

}  // namespace
