#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/core/math.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

using namespace engine;

namespace {

void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathConvention, YawTurnsForwardTowardsRightAndPitchLooksDown) {
  // Left-handed, +Y up: a positive yaw turns +Z towards +X; a positive pitch tips +Z down.
  ExpectVec(EulerToRotation({0, 90, 0}) * vec3::forward, vec3::right);
  ExpectVec(EulerToRotation({90, 0, 0}) * vec3::forward, vec3::down);
  ExpectVec(EulerToRotation({0, 0, 90}) * vec3::right, vec3::up);
}

TEST(MathConvention, EulerOrderIsZThenXThenY) {
  Vector3 e{30, 45, 60};
  Quaternion expected = AngleAxis(45, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(60, vec3::forward);
  EXPECT_NEAR(RotationAngle(EulerToRotation(e), expected), 0.0f, 1e-3f);
}

TEST(MathConvention, EulerRoundTrips) {
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 180, 5}, Vector3{0, 270, 0}, Vector3{80, 10, 200}}) {
    Quaternion q = EulerToRotation(e);
    EXPECT_NEAR(RotationAngle(EulerToRotation(RotationToEuler(q)), q), 0.0f, 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectVec(RotationToEuler(EulerToRotation({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

TEST(MathConvention, LookRotationFacesTheDirection) {
  ExpectVec(LookRotation({1, 0, 1}) * vec3::forward, Normalized(Vector3{1, 0, 1}));
  ExpectVec(LookRotation({0, 0, -1}) * vec3::up, vec3::up);
  EXPECT_NEAR(RotationAngle(LookRotation(vec3::zero), IdentityRotation()), 0.0f, 1e-5f);
  ExpectVec(LookRotation({0, -1, 0}) * vec3::forward, vec3::down);  // straight down stays finite
}

TEST(Mathf, AngleHelpers) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);  // the shorter way, through 0
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(RandomTest, RangesAndSeeds) {
  Random a(42), b(42);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(0, 3);
    EXPECT_EQ(v, b.Range(0, 3));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);  // exclusive top
    float f = a.Range(-1.0f, 1.0f);
    b.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    sawTop |= v == 2;
  }
  EXPECT_TRUE(sawTop);
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace

// A transform's local matrix is worked out without glm's matrix products; it must keep
// every bit of them, signed zeros included (they reach Bullet through world poses), over
// zeros of both signs, axis turns, negative, zero and tiny scales, and random poses.
TEST(TransformMatrix, LocalMatrixKeepsTheBitsOfTranslateRotateScale) {
  const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.5f, 1e-30f, -1e-30f, 1e-39f, 3.7e4f, 0.70710677f, -0.70710677f};
  Random random(7);
  // Mostly special values, each component drawn on its own, so zeros meet in every place.
  auto pick = [&]() { return random.Range(0, 10) < 6 ? specials[random.Range(0, 12)] : random.Range(-20.0f, 20.0f); };
  for (int n = 0; n < 40000; ++n) {
    Vector3 p(pick(), pick(), pick());
    const Vector3 s(pick(), pick(), pick());
    Quaternion q(pick(), pick(), pick(), pick());
    if (random.Range(0, 2) == 0 && glm::length(q) > 1e-3f) q = glm::normalize(q);
    if (n == 0) p.x = std::numeric_limits<float>::infinity();  // the products' own answer
    const Matrix4 expected = glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(q) * glm::scale(Matrix4(1.0f), s);
    const Matrix4 got = Transform::LocalMatrix(p, q, s);
    ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << "p " << p.x << " " << p.y << " " << p.z << " q " << q.w << " " << q.x
                                                           << " " << q.y << " " << q.z << " s " << s.x << " " << s.y << " " << s.z;
  }
  // Poses that are not turned, as most parts are, and the turns next to none: signed
  // zeros in the quaternion, mirrored and zero scales.
  const Quaternion unturned[] = {IdentityRotation(), Quaternion(1, -0.0f, 0, 0), Quaternion(1, 0, -0.0f, -0.0f),
                                 Quaternion(-1, 0, 0, 0), Quaternion(1, 1e-30f, 0, 0)};
  for (int n = 0; n < 20000; ++n) {
    const Quaternion q = unturned[random.Range(0, 5)];
    Vector3 p(pick(), pick(), pick());
    Vector3 s(pick(), pick(), pick());
    if (n == 0) p.y = std::numeric_limits<float>::infinity();
    if (n == 1) s.z = std::numeric_limits<float>::infinity();
    const Matrix4 expected = glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(q) * glm::scale(Matrix4(1.0f), s);
    const Matrix4 got = Transform::LocalMatrix(p, q, s);
    ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << "unturned: p " << p.x << " " << p.y << " " << p.z << " q " << q.w
                                                           << " " << q.x << " " << q.y << " " << q.z << " s " << s.x << " "
                                                           << s.y << " " << s.z;
  }
}
