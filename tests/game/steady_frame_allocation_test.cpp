// A running level allocates nothing on the heap frame after frame once its pools and
// buffers have their running size: not while it waits for the player, not while a bullet
// flies, ricochets and throws up impact effects. Every allocation of the test program is
// counted, so the figure is exact, not a timing.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "game/game_flow_fixture.h"
#include "game/headless_play.h"
#include "shooting/player_boom_ctl.h"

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

// A finger held down and moved every frame: each move turns the shooter (or the thrower)
// towards it over a short time and redraws the aim. Once a first sweep has sized the aim's
// buffers, sweeping again allocates nothing.
TEST_F(SteadyFrames, AFingerMovingEveryFrameAimsWithoutAllocating) {
  for (GAME_TYPE mode : {GAME_TYPE::CLASSIC, GAME_TYPE::BOOM}) {
    GameManager* gm = StartGame();
    ASSERT_TRUE(game->EnterLevel(mode, 1));
    RunSeconds(2.0f);
    // The stage points of the touch: where it goes down, then one per frame, across and back.
    std::vector<engine::Vector2> touches;
    for (int i = 0; i <= 40; ++i) {
      const float across = static_cast<float>(i <= 20 ? i : 40 - i) / 20.0f;  // 0 .. 1 .. 0
      std::optional<engine::Vector2> stage;
      if (mode == GAME_TYPE::BOOM) {
        engine::Vector3 pullBegin, pullEnd;
        ASSERT_TRUE(gm->playerBoom()->PlanThrow(-3.0f + 6.0f * across, 5.0f, pullBegin, pullEnd));
        if (touches.empty()) touches.push_back(*ricochet::HeadlessPlay::FloorStagePoint(pullBegin));
        stage = ricochet::HeadlessPlay::FloorStagePoint(pullEnd);
      } else {
        stage = ricochet::HeadlessPlay::AimStagePoint(-3.0f + 6.0f * across, 2.0f);
      }
      ASSERT_TRUE(stage) << "nothing under the aim at step " << i;
      touches.push_back(*stage);
    }
    engine::Input* input = engine::Input::Get();
    input->QueuePointer(engine::TouchPhase::Began, engine::Screen::StageToScreen(touches.front()));
    game->Frame();
    for (int sweep = 0; sweep < 2; ++sweep) {
      const int64_t before = gAllocations.load();
      for (size_t i = 1; i < touches.size(); ++i) {
        input->QueuePointer(engine::TouchPhase::Moved, engine::Screen::StageToScreen(touches[i]));
        game->Frame();
      }
      if (sweep == 1) {
        EXPECT_EQ(gAllocations.load() - before, 0) << "frames of aiming in mode " << static_cast<int>(mode);
      }
    }
    input->QueuePointer(engine::TouchPhase::Ended, engine::Screen::StageToScreen(touches.back()));
    game->Frame();
  }
}

}  // namespace
