/*
 * Checks the throw-arc maths as plain function calls, with no game running: the position on a
 * ballistic path, the speed a pull gives, the launch velocity, and the two offsets beside the
 * flight.
 */
#include <gtest/gtest.h>

#include "shooting/throw_arc.h"

using namespace engine;
using namespace ricochet;

namespace {

TEST(BoomThrowArcTest, BallisticPositionFollowsGravity) {
  const Vector3 p = throw_arc::GetPos({1, 2, 3}, {4, 5, 0}, 2.0f, {0, -9.81f, 0});
  EXPECT_NEAR(p.x, 9.0f, 1e-5f);
  // After 2 s the height is 2 + 5 * 2 - 0.5 * 9.81 * 2 * 2 = -7.62; the path knows no floor.
  EXPECT_NEAR(p.y, 2.0f + 10.0f - 19.62f, 1e-4f);
  EXPECT_NEAR(p.z, 3.0f, 1e-5f);
}

TEST(BoomThrowArcTest, PullLengthMapsOntoTheSpeedRange) {
  // The speed is 4 + (8 - 4) * length / 2 with the length held to 0..2, so 1 gives 6, while 2.5
  // stays at 8 and -1 at 4.
  struct Case { float length; float speed; } cases[] = {
      {0.0f, 4.0f}, {1.0f, 6.0f}, {2.0f, 8.0f}, {2.5f, 8.0f}, {-1.0f, 4.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(throw_arc::HorizontalSpeed(4.0f, 8.0f, c.length, 2.0f), c.speed) << c.length;
}

TEST(BoomThrowArcTest, LaunchVelocityKeepsTheVerticalSpeedWhateverTheMuzzlePitch) {
  for (const Vector3& forward : {Vector3(0, 0, 1), Vector3(0.6f, 0.0f, 0.8f), Normalized(Vector3(1, 1, 1)), Normalized(Vector3(0, -2, 1))}) {
    const Vector3 v = throw_arc::LaunchVelocity(forward, 7.0f, 3.0f);
    EXPECT_NEAR(v.y, 3.0f, 1e-5f);
    EXPECT_NEAR(glm::length(Vector3(v.x, 0, v.z)), 7.0f, 1e-4f);
    // Same heading as the muzzle seen from above.
    EXPECT_NEAR(v.x * forward.z - v.z * forward.x, 0.0f, 1e-4f);
    // The cross product above is also zero for a throw straight backwards; the positive dot
    // product rules that out.
    EXPECT_GT(v.x * forward.x + v.z * forward.z, 0.0f);
  }
}

TEST(BoomThrowArcTest, SideOffsetsArePerpendicularToTheFlight) {
  for (const Vector3& s : {Vector3(0.3f, 0.5f, 0.6f), Vector3(0.3f, -0.5f, 0.6f), Vector3(0.0f, 0.2f, 1.0f), Vector3(1.0f, 0.0f, 0.0f)}) {
    const Vector3 down = throw_arc::DownOffset(s);
    const Vector3 side = throw_arc::SideOffset(s);
    EXPECT_NEAR(glm::length(down), 0.18f, 1e-5f);
    EXPECT_NEAR(glm::length(side), 0.18f, 1e-5f);
    EXPECT_NEAR(glm::dot(down, s), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(side, s), 0.0f, 1e-5f);
    EXPECT_LT(down.y, 0.0f);
    EXPECT_FLOAT_EQ(side.y, 0.0f);
  }
}

}  // namespace
