/*
 * Drives MoveItemPass one Advance call at a time and checks the fraction it returns, the direction
 * it keeps and the moving flag it writes back. The cases cover overshoot and undershoot in each
 * wrap mode listed, a clamped pass that is started again and a pass of zero length. No scene is
 * built, so a result depends on the listed time steps alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/move_item_pass.h"

using namespace ricochet;

namespace {

struct PassCase {
  const char* what;
  WRAP_MODE wrapMode;
  std::vector<float> steps;  // dt of each call; the pass lasts 1 second
  float fraction;            // after the last step
  int dir;
  bool moving;
};

TEST(PropsMovePassTest, WrapModesAtTheEndsOfAPass) {
  // The two ends of a ping-pong pass differ. At the far end 0.9 + 0.3 = 1.2 is cut to 1.0 and the
  // direction turns, so 0.25 more gives 0.75. At the start 1.0 - 0.9 - 0.3 = -0.2 is mirrored to
  // 0.2.
  const PassCase cases[] = {
      {"inside the pass", WRAP_MODE::PINGPONG, {0.25f, 0.25f}, 0.5f, 1, true},
      {"ping-pong overshoot is dropped at the end", WRAP_MODE::PINGPONG, {0.9f, 0.3f}, 1.0f, -1, true},
      {"ping-pong runs back after the end", WRAP_MODE::PINGPONG, {0.9f, 0.3f, 0.25f}, 0.75f, -1, true},
      {"ping-pong undershoot is reflected at the start", WRAP_MODE::PINGPONG, {1.0f, 0.9f, 0.3f}, 0.2f, 1, true},
      {"clamp stops exactly at the end", WRAP_MODE::CLAMP, {0.7f, 0.7f}, 1.0f, 1, false},
      {"loop carries the overshoot into the next pass", WRAP_MODE::LOOP, {0.7f, 0.5f}, 0.2f, 1, true},
      {"loop landing exactly on the end restarts", WRAP_MODE::LOOP, {0.5f, 0.5f}, 0.0f, 1, true},
  };
  for (const PassCase& c : cases) {
    MoveItemPass pass;
    bool moving = true;
    // No row expects -1, so a row whose steps never ran could not pass by accident.
    float t = -1.0f;
    for (float dt : c.steps) t = pass.Advance(dt, 1.0f, c.wrapMode, moving);
    EXPECT_NEAR(t, c.fraction, 1e-5f) << c.what;
    EXPECT_EQ(pass.curDir, c.dir) << c.what;
    EXPECT_EQ(moving, c.moving) << c.what;
  }
}

TEST(PropsMovePassTest, AClampedPassStaysAtItsEndWhenAdvancedAgain) {
  MoveItemPass pass;
  bool moving = true;
  pass.Advance(2.0f, 1.0f, WRAP_MODE::CLAMP, moving);
  moving = true;  // a trigger starting it again
  EXPECT_FLOAT_EQ(pass.Advance(0.1f, 1.0f, WRAP_MODE::CLAMP, moving), 1.0f);
  EXPECT_FALSE(moving);
}

TEST(PropsMovePassTest, APassOfNoLengthSitsAtItsEnd) {
  MoveItemPass pass;
  bool moving = true;
  EXPECT_FLOAT_EQ(pass.Advance(0.02f, 0.0f, WRAP_MODE::PINGPONG, moving), 1.0f);
  EXPECT_FLOAT_EQ(pass.Advance(0.02f, 0.0f, WRAP_MODE::LOOP, moving), 1.0f);
}

}  // namespace
