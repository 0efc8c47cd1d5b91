/*
 * Checks the geometry helpers of the shooting code against values worked out by hand: reflection,
 * angles, easing, area tests and Bezier curves. The first tests call static functions on plain
 * vectors and need no engine. The later ones keep an engine running, because the area tests read a
 * source's transform and the curve component draws through a line renderer when a frame runs. Many
 * tests go through a table of cases, with the edges of a range or shape among them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shooting/area_check_tool.h"
#include "shooting/bezier.h"
#include "shooting/math_util.h"

namespace {

using ricochet::AreaCheckTool;
using ricochet::Bezier;
using ricochet::MathUtil;

// Compares component by component with an absolute tolerance, which suits the small coordinates
// used here. A failure reports lines in this helper, so loops over cases add a trace to name the
// case.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MathUtil, XZReflectKeepsBouncesLevel) {
  struct Case {
    const char* name;
    glm::vec3 in, normal, expected;
  };
  // Height is removed from both the direction and the normal, and the rest is normalised. The
  // sloped wall's normal (-1, 1, 0) thus acts as (-1, 0, 0), and a floor's normal has nothing
  // left, so the direction passes unchanged.
  const Case cases[] = {
      {"wall", {1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},
      {"floor reflects nothing", {1, 0, 0}, {0, 1, 0}, {1, 0, 0}},
      {"sloped wall", {1, 0, 0}, {-1, 1, 0}, {-1, 0, 0}},
      {"downward shot off a wall comes out level", {1, -1, 0}, {-1, 0, 0}, {-1, 0, 0}},
      {"unnormalised inputs", {3, 0, 3}, {-5, 0, 0}, {-std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
      {"straight down has no horizontal part", {0, -1, 0}, {-1, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(MathUtil::XZReflect(c.in, c.normal), c.expected);
  }
}

TEST(MathUtil, ReflectDoesNotNormaliseTheNormal) {
  // With a normal of length 2 the mirror overshoots: (1,0,0) - 2*(-2)*(-2,0,0) = (-7,0,0).
  ExpectNear(MathUtil::Reflect({1, 0, 0}, {-2, 0, 0}), {-1, 0, 0});
  // The dot product is -2, so x becomes 1 - 2*(-2)*(-2) = -7 while y stays 1. The result, unlike
  // the normal, is normalised, here by the length sqrt(49 + 1).
  ExpectNear(MathUtil::Reflect({1, 1, 0}, {-2, 0, 0}), glm::vec3(-7, 1, 0) / std::sqrt(50.0f));
}

TEST(MathUtil, WrapDegreesAndRotationDir) {
  struct Case {
    float angle, wrapped;
  };
  // Both ends of the range are kept: 540 comes out as 180 but -540 as -180. The last two cases
  // take ten and twenty full turns off.
  const Case cases[] = {{540, 180}, {180, 180}, {181, -179}, {-540, -180}, {-181, 179}, {0, 0}, {3600 + 90, 90}, {-7200 - 45, -45}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(MathUtil::WrapDegrees(c.angle), c.wrapped) << c.angle;
  // Taking 360 from infinity leaves infinity, so a plain loop would never reach the range.
  EXPECT_FLOAT_EQ(MathUtil::WrapDegrees(std::numeric_limits<float>::infinity()), 0.0f) << "does not hang";
  // The signed short way from the first angle to the second: 10 - 350 = -340 wraps to 20.
  EXPECT_FLOAT_EQ(MathUtil::RotationDir(350, 10), 20);
  EXPECT_FLOAT_EQ(MathUtil::RotationDir(10, 350), -20);
}

TEST(MathUtil, HeadingPitchAndBack) {
  EXPECT_FLOAT_EQ(MathUtil::Heading({0, 0, 0}), 0);
  // Heading is measured from +Z towards +X and ignores height, so the 5 in y changes nothing. A
  // zero vector gives 0 rather than an undefined angle.
  EXPECT_FLOAT_EQ(MathUtil::Heading({1, 5, 0}), 90);
  EXPECT_FLOAT_EQ(MathUtil::Heading({0, 0, -1}), 180);
  EXPECT_FLOAT_EQ(MathUtil::Pitch({0, 0, 0}), 0);
  EXPECT_NEAR(MathUtil::Pitch({1, 1, 0}), 45, 1e-4);
  // Pitch is positive upwards, so straight down is -90.
  EXPECT_NEAR(MathUtil::Pitch({0, -2, 0}), -90, 1e-4);
  ExpectNear(MathUtil::HeadingToVector3(90), {1, 0, 0});
  EXPECT_NEAR(MathUtil::HorizontalAngle(MathUtil::HeadingToVector3(-30)), -30, 1e-4);
}

TEST(MathUtil, ClampScaleMapsEitherOrderOfBounds) {
  EXPECT_FLOAT_EQ(MathUtil::ClampScale(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(MathUtil::ClampScale(-5, 0, 10, 100, 200), 100);
  EXPECT_FLOAT_EQ(MathUtil::ClampScale(15, 0, 10, 100, 200), 200);
  // 2 lies eight tenths of the way from 10 to 0, and 100 + 0.8 * 100 = 180.
  EXPECT_FLOAT_EQ(MathUtil::ClampScale(2, 10, 0, 100, 200), 180) << "c1 > c2: 10 maps to 100, 0 to 200";
  EXPECT_FLOAT_EQ(MathUtil::ClampScale(20, 10, 0, 100, 200), 100);
  // An interval of no width would mean dividing by zero. The upper result is returned instead,
  // even though 3 lies below the interval.
  EXPECT_FLOAT_EQ(MathUtil::ClampScale(3, 4, 4, 100, 200), 200) << "empty interval";
}

TEST(MathUtil, SmoothLerpsEaseBetweenTheirEnds) {
  EXPECT_FLOAT_EQ(MathUtil::SmoothLerp(10, 20, -1), 10);
  // The first half follows 2t²: 2 * 0.0625 = 0.125, and 10 + 10 * 0.125 = 11.25. The common 3t² -
  // 2t³ would give 11.5625.
  EXPECT_FLOAT_EQ(MathUtil::SmoothLerp(10, 20, 0.25f), 11.25f);
  EXPECT_FLOAT_EQ(MathUtil::SmoothLerp(10, 20, 0.5f), 15);
  EXPECT_FLOAT_EQ(MathUtil::SmoothLerp(10, 20, 2), 20);
  // Ease-in and ease-out reach their ends and bend the opposite ways at the middle.
  EXPECT_FLOAT_EQ(MathUtil::SmoothLerpForm(0, 10, 0), 0);
  EXPECT_FLOAT_EQ(MathUtil::SmoothLerpForm(0, 10, 1), 10);
  EXPECT_LT(MathUtil::SmoothLerpForm(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(MathUtil::SmoothLerpTo(0, 10, 0), 0);
  EXPECT_FLOAT_EQ(MathUtil::SmoothLerpTo(0, 10, 1), 10);
  EXPECT_GT(MathUtil::SmoothLerpTo(0, 10, 0.5f), 5);
  ExpectNear(MathUtil::SmoothStep({0, 0, 0}, {2, 4, -2}, 0.5f), {1, 2, -1});
  // A t beyond 1 is held at the end instead of running past it.
  ExpectNear(MathUtil::SmoothStep({0, 0, 0}, {2, 4, -2}, 3), {2, 4, -2});
}

TEST(MathUtil, IntegerCrossDotAndSide) {
  EXPECT_EQ(MathUtil::GetVector2Cross(1, 0, 0, 1), 1);
  // 2*5 - 3*4 = -2; the order of the two vectors decides the sign.
  EXPECT_FLOAT_EQ(MathUtil::GetVector2Cross(2.0f, 3.0f, 4.0f, 5.0f), -2.0f);
  EXPECT_EQ(MathUtil::GetVector2Dot(2, 3, 4, 5), 23);
  EXPECT_GT(MathUtil::GetCross(0, 0, 10, 0, 5, 1), 0);
  EXPECT_LT(MathUtil::GetCross(0, 0, 10, 0, 5, -1), 0);
  EXPECT_EQ(MathUtil::GetCross(0, 0, 10, 0, 5, 0), 0);
}

TEST(MathUtil, GetRateAtItsBounds) {
  // The result depends on a random draw, so one call could pass by luck. A comparison that is off
  // by one at either bound would fail on some draws only.
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(MathUtil::GetRate(0));
    EXPECT_TRUE(MathUtil::GetRate(100));
  }
}

TEST(AreaCheckTool, CirclesIgnoreHeightIn3D) {
  // (3, 4) lies exactly 5 away on the ground, so the rim counts as inside, and the height of 100
  // is ignored.
  EXPECT_TRUE(AreaCheckTool::CheckInCircle(glm::vec3(3, 100, 4), glm::vec3(0, 0, 0), 5.0f));
  EXPECT_FALSE(AreaCheckTool::CheckInCircle(glm::vec3(3, 0, 4.1f), glm::vec3(0, 0, 0), 5.0f));
  EXPECT_TRUE(AreaCheckTool::CheckInCircle(glm::vec2(3, 4), glm::vec2(0, 0), 5.0f));
  EXPECT_FALSE(AreaCheckTool::CheckInCircle(glm::vec2(3, 4.1f), glm::vec2(0, 0), 5.0f));
}

TEST(AreaCheckTool, RectangleByCorners) {
  const glm::vec2 leftUp(0, 10), leftDown(0, 0), rightDown(10, 0), rightUp(10, 10);
  struct Case {
    glm::vec2 point;
    bool inside;
  };
  // The last point lies on the left edge and counts as outside, unlike the rim of a circle.
  const Case cases[] = {{{5, 5}, true}, {{0.1f, 9.9f}, true}, {{-1, 5}, false}, {{5, 11}, false}, {{11, -1}, false}, {{0, 5}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(AreaCheckTool::CheckInRectangle(c.point, leftUp, leftDown, rightDown, rightUp), c.inside) << c.point.x << "," << c.point.y;
  }
  // A rotated square (a diamond) works the same.
  EXPECT_TRUE(AreaCheckTool::CheckInRectangle({0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}));
  // The point is within the diamond's bounding box but beyond its upper right edge, where x + y is
  // 1. A test by minimum and maximum would let it in.
  EXPECT_FALSE(AreaCheckTool::CheckInRectangle({0.9f, 0.9f}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}));
}

TEST(Bezier, PointsAndDirection) {
  const glm::vec3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0), p3(3, 3, 3);
  ExpectNear(Bezier::CalculateCubicBezierPoint(0, p0, p1, p2), p0);
  ExpectNear(Bezier::CalculateCubicBezierPoint(1, p0, p1, p2), p2);
  // With three control points the curve is quadratic despite the name: at the middle the weights
  // are 1/4, 1/2 and 1/4, giving (1, 1, 0).
  ExpectNear(Bezier::CalculateCubicBezierPoint(0.5f, p0, p1, p2), {1, 1, 0});
  // Four points use the cubic weights 1/8, 3/8, 3/8 and 1/8, so x is 0.375 + 0.75 + 0.375 = 1.5.
  ExpectNear(Bezier::CalculateCubicBezierPoint(0.5f, p0, p1, p2, p3), {1.5f, 1.125f, 0.375f});
  ExpectNear(Bezier::CalculateCubicBezierPoint(1, p0, p1, p2, p3), p3);
  // The direction is the plain derivative and is not normalised; its length depends on how far
  // apart the control points are.
  ExpectNear(Bezier::CalculateCubicBezierDir(0, p0, p1, p2), 2.0f * (p1 - p0));
  ExpectNear(Bezier::CalculateCubicBezierDir(1, p0, p1, p2), 2.0f * (p2 - p1));

  auto points = Bezier::GetBezierPointList(p0, p1, p2, 4);
  // The count is of segments, so 4 gives five points with both ends included. With 0 segments a
  // single point remains.
  ASSERT_EQ(points.size(), 5u);
  ExpectNear(points.front(), p0);
  ExpectNear(points[2], {1, 1, 0});
  ExpectNear(points.back(), p2);
  EXPECT_EQ(Bezier::GetBezierPointList(p0, p1, p2, 0).size(), 1u);
}

}  // namespace

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"

namespace {

// A source at (10, 0, 10) facing +X (turned 90 degrees about y).
class AreaAroundSource : public ::testing::Test {
 protected:
  void SetUp() override {
    source = engine::GameObject::Create("Source")->transform();
    source->SetPosition({10, 0, 10});
    // An unturned transform faces +Z; 90 degrees about y brings that to +X.
    source->SetEulerAngles({0, 90, 0});
  }
  // Built with the fixture, before SetUp runs, so an engine already exists when the source object
  // is created.
  engine::Engine running;
  engine::Transform* source = nullptr;
};

TEST_F(AreaAroundSource, RectanglesInTheSourcesFrame) {
  struct Case {
    glm::vec3 target;
    bool centre, forward;
  };
  // Forward 4 (centre: 2 each way), side 2 (1 each way). Forward is +X in the world.
  const Case cases[] = {
      {{11, 0, 10}, true, true},      {{9, 0, 10}, true, false},    {{12.1f, 0, 10}, false, true},
      {{13.9f, 5, 10}, false, true},  {{14.1f, 0, 10}, false, false}, {{11, 0, 10.9f}, true, true},
      {{11, 0, 9.1f}, true, true},    {{11, 0, 11.1f}, false, false}, {{10, 0, 10}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target.x << "," << c.target.y << "," << c.target.z);
    EXPECT_EQ(AreaCheckTool::CheckInCenterRectangle(c.target, *source, 4, 2), c.centre);
    EXPECT_EQ(AreaCheckTool::CheckInForwardRectangle(c.target, *source, 4, 2), c.forward);
  }
}

TEST_F(AreaAroundSource, SectorHasOneDegreeOfSlack) {
  const float range = 5, angle = 60;  // 30 degrees each side, 31 with the slack
  // Places a target at an angle from the source's facing, turning from +X towards +Z, so 0 degrees
  // is straight ahead and 180 is behind.
  auto at = [&](float degrees, float distance) {
    float r = glm::radians(degrees);
    return glm::vec3(10 + distance * std::cos(r), 0, 10 + distance * std::sin(r));
  };
  EXPECT_TRUE(AreaCheckTool::CheckInSector(at(0, 4), *source, range, angle));
  EXPECT_TRUE(AreaCheckTool::CheckInSector(at(30.5f, 4), *source, range, angle));
  EXPECT_TRUE(AreaCheckTool::CheckInSector(at(-30.5f, 4), *source, range, angle));
  EXPECT_FALSE(AreaCheckTool::CheckInSector(at(31.5f, 4), *source, range, angle));
  EXPECT_FALSE(AreaCheckTool::CheckInSector(at(0, 5), *source, range, angle)) << "the range is exclusive";
  EXPECT_FALSE(AreaCheckTool::CheckInSector(at(180, 1), *source, range, angle));
}

TEST(BezierCurve, SevenControlPointsDrawTwoCurvesOfFiftyVertices) {
  engine::Engine running;
  engine::GameObject* object = engine::GameObject::Create("Curve");
  auto* line = object->AddComponent<engine::LineRenderer>();
  std::vector<engine::Transform*> points;
  for (int i = 0; i < 7; ++i) {
    engine::Transform* point = engine::GameObject::Create("P" + std::to_string(i))->transform();
    point->SetPosition({static_cast<float>(i), static_cast<float>(i % 2), 0});
    points.push_back(point);
  }
  auto* curve = object->AddComponent<Bezier>();
  curve->controlPoints.assign(points.begin(), points.end());
  curve->layerOrder = 3;
  // The component sets up the line during the frame; before one has run there are no vertices to
  // check.
  running.Frame(1.0f / 60.0f);

  // Each curve takes three points, 0 to 2 and 3 to 5. The seventh does not begin another one.
  EXPECT_EQ(curve->curveCount, 2);
  EXPECT_EQ(line->sortingLayerID, 3);
  ASSERT_EQ(line->positionCount(), 100);
  const glm::vec3 p0 = points[0]->position(), p1 = points[1]->position(), p2 = points[2]->position();
  // t = 0 is not drawn: the first vertex is already one step along.
  ExpectNear(line->GetPosition(0), Bezier::CalculateCubicBezierPoint(1.0f / 50, p0, p1, p2));
  // The steps run from 1/50 to 50/50, so vertex 49 ends the first curve on its last control point
  // and vertex 50 is already one step into the second.
  ExpectNear(line->GetPosition(49), p2);
  ExpectNear(line->GetPosition(50), Bezier::CalculateCubicBezierPoint(1.0f / 50, points[3]->position(), points[4]->position(), points[5]->position()));
  ExpectNear(line->GetPosition(99), points[5]->position());

  // The line follows the control points as they move.
  points[5]->SetPosition({20, 0, 0});
  // The vertices are worked out again in this frame; moving the control point alone does not
  // change the line.
  running.Frame(1.0f / 60.0f);
  ExpectNear(line->GetPosition(99), {20, 0, 0});
}

}  // namespace
