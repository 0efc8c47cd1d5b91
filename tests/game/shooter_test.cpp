// The shooter's target outlines, its touch strip and the drag-to-turn controller.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/outline.h"
#include "objects/bomb.h"
#include "objects/enemy_ctl.h"
#include "objects/wall.h"
#include "shooting/bottom_input_ctl.h"
#include "shooting/input_controller_new.h"
#include "shooting/player_ctl.h"
#include "tests/game/objects_fixture.h"

namespace {

using engine::Vector3;
using ricochet::ObjRoot;
using ricochet::PlayerCtl;

// Checks which objects the shooter outlines along an aim, which shooter answers the touch strip,
// and how a drag becomes a yaw. The outline tests place objects on the +Z line, run a frame so
// that outlines exist, then call FindHighlighter directly. The InputControllerNew tests skip this
// fixture and build their own engine with a bare object. The two drag tests there queue a pointer
// event, run a frame to deliver it and only then call UpdatePerform, and that order has to be
// kept.
class ShooterTest : public testing_support::ObjectsTest {
 protected:
  PlayerCtl* PlaceShooter(Vector3 pos = Vector3(0.0f)) {
    auto* shooter = Place<PlayerCtl>("Person/Player", Record("Player", pos));
    shooter->rigidbody->SetIsKinematic(true);  // no floor here
    return shooter;
  }
  // A level object in the aim line, by kind.
  ObjRoot* PlaceAt(char kind, float z) {
    // A letter outside the three kinds gives null, which the callers would dereference, so a new
    // kind needs its own case.
    switch (kind) {
      case 'E': {
        auto* e = Place<ricochet::EnemyCtl>("Person/EnemyA", Record<ricochet::LevelEnemyItemInfo>("EnemyA", Vector3(0.0f, 0.0f, z)));
        e->rigidbody->SetIsKinematic(true);
        return e;
      }
      case 'W':
        // A unit cube scaled to 3 by 2 by 1 and centred at height 1 reaches from the floor to 2,
        // across the aim line.
        return Place<ricochet::Wall>("Item/WallA", Record("WallA", Vector3(0.0f, 1.0f, z), Vector3(0.0f), Vector3(3.0f, 2.0f, 1.0f)));
      case 'B': {
        // At the muzzle's height of 1.2, so a level aim meets the middle of the bomb.
        auto info = Record<ricochet::LevelItemBombInfo>("BombA", Vector3(0.0f, 1.2f, z));
        info.mass = 1.0f;
        auto* b = Place<ricochet::Bomb>("Item/BombA", info);
        // Kinematic, so gravity does not pull it out of the line during the frame.
        b->rigidbody->SetIsKinematic(true);
        return b;
      }
    }
    return nullptr;
  }
};

TEST_F(ShooterTest, OutlinesMarkTheEnemiesInLineAndTheFirstOtherObject) {
  struct Case {
    const char* line;  // kinds along the aim, 3 units apart: E enemy, W wall, B bomb
    const char* lit;   // which of them are outlined ('1') or not ('0'); walls have none
  };
  // Enemies let the aim through and the first other object ends it: in EEBE both enemies and the
  // bomb light up and the last enemy stays dark. A wall ends it too but has no outline of its own.
  const Case cases[] = {
      {"EEWE", "11-0"},
      {"EEBE", "1110"},
      {"BE", "10"},
      {"WE", "-0"},
  };
  for (const Case& c : cases) {
    // The reference points into the array, so the subtraction gives the case's index: the third
    // case stands at z = -200.
    PlayerCtl* shooter = PlaceShooter(Vector3(0.0f, 0.0f, -100.0f * static_cast<float>(&c - cases)));
    const float base = shooter->transform()->position().z;
    std::vector<ObjRoot*> line;
    // The string's closing zero ends the loop; objects land 3, 6, 9 and 12 units ahead of the
    // shooter.
    for (int i = 0; c.line[i] != 0; ++i) line.push_back(PlaceAt(c.line[i], base + 3.0f + 3.0f * i));
    Frames(1);  // objects start: outlines attached
    shooter->FindHighlighter(Vector3(0.0f, 0.0f, 1.0f));
    for (size_t i = 0; i < line.size(); ++i) {
      if (c.lit[i] == '-') {
        EXPECT_EQ(line[i]->highlighter, nullptr) << c.line << " #" << i;
        continue;
      }
      ASSERT_NE(line[i]->highlighter, nullptr) << c.line << " #" << i;
      EXPECT_EQ(line[i]->highlighter->isOn(), c.lit[i] == '1') << c.line << " #" << i;
    }
    // Turning away switches them off again.
    shooter->FindHighlighter(Vector3(1.0f, 0.0f, 0.0f));
    for (ObjRoot* o : line) {
      if (engine::Outline* outline = o->highlighter.Get()) {
        EXPECT_FALSE(outline->isOn()) << c.line;
      }
    }
    // Later cases stand further back and aim the same way, so objects left active here would still
    // lie ahead of them.
    for (ObjRoot* o : line) o->gameObject()->SetActive(false);
  }
}

TEST_F(ShooterTest, AnOutlinedTargetDestroyedMeanwhileReadsAsGoneInsteadOfDangling) {
  // A pool beyond its capacity destroys what comes back to it; the shooter may still
  // hold that object's outline from the last aim.
  PlayerCtl* shooter = PlaceShooter();
  // The nearer enemy fills entry 0 of the list and the farther one entry 1, as the checks after
  // the destruction rely on.
  ObjRoot* doomed = PlaceAt('E', 3.0f);
  ObjRoot* kept = PlaceAt('E', 6.0f);
  Frames(1);
  shooter->FindHighlighter(Vector3(0.0f, 0.0f, 1.0f));
  ASSERT_EQ(shooter->currentHighlighters.size(), 2u);
  engine::Outline* keptOutline = kept->highlighter.Get();
  ASSERT_TRUE(keptOutline != nullptr && keptOutline->isOn());

  engine::DestroyImmediate(doomed->gameObject());
  // The entry stays in its place and reads as empty; the list shrinks only when the next aim
  // rebuilds it.
  EXPECT_FALSE(shooter->currentHighlighters[0]);
  EXPECT_EQ(shooter->currentHighlighters[1].Get(), keptOutline);
  // Aiming again and lifting the finger pass over the empty entry and still switch off the rest.
  shooter->FindHighlighter(Vector3(0.0f, 0.0f, 1.0f));
  ASSERT_EQ(shooter->currentHighlighters.size(), 1u);
  shooter->ResetHighlight();
  EXPECT_FALSE(keptOutline->isOn());
  EXPECT_TRUE(shooter->currentHighlighters.empty());
}

TEST_F(ShooterTest, TheShooterAndWallsNeverGetAnOutline) {
  PlayerCtl* shooter = PlaceShooter();
  ObjRoot* wall = PlaceAt('W', 3.0f);
  // Outlines are attached at start, so without this frame the null checks would pass for any
  // object.
  Frames(1);
  EXPECT_EQ(shooter->highlighter, nullptr);
  EXPECT_EQ(wall->highlighter, nullptr);
}

TEST_F(ShooterTest, TheLatestShooterTakesOverTheTouchStrip) {
  engine::GameObject* stripObject = engine::GameObject::Create("BottomInput");
  auto* strip = stripObject->AddComponent<ricochet::BottomInputCtl>();
  PlayerCtl* first = PlaceShooter();
  Frames(1);
  PlayerCtl* second = PlaceShooter(Vector3(5.0f, 0.0f, 0.0f));
  Frames(1);
  // The count stays at one because the second shooter replaces the first one's listener; with both
  // attached, one touch would press both.
  EXPECT_EQ(strip->OnBegin.Count(), 1u);
  EXPECT_EQ(strip->OnEnd.Count(), 1u);
  strip->OnTouchBegin(ricochet::TouchContext{});
  EXPECT_FALSE(first->isPressBtm);
  EXPECT_TRUE(second->isPressBtm);
}

// A step is 0.5625 degrees. Ties show the rounding rule: 18.5 steps go down to 18, where rounding
// halves up would give 19, while 19.5 go up to 20.
TEST(InputControllerNewTest, YawSnapsToWholeStepsHalvesToEven) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("Shooter");
  auto* drag = object->AddComponent<ricochet::InputControllerNew>();
  struct Case {
    float yaw;
    float snapped;
  };
  const Case cases[] = {
      {10.25f, 10.125f},             // 18.2 steps
      {18.5f * 0.5625f, 10.125f},    // 18.5 steps: to 18
      {19.5f * 0.5625f, 11.25f},     // 19.5 steps: to 20
      {-0.25f, 0.0f},
  };
  for (const Case& c : cases) {
    object->transform()->SetLocalEulerAngles(Vector3(0.0f, c.yaw, 0.0f));
    drag->ClampRotation();
    float y = object->transform()->localEulerAngles().y;
    // Brings angles above 180 back to negative ones, so a tiny left turn read as 359.9 compares as
    // -0.1.
    if (y > 180.0f) y -= 360.0f;
    EXPECT_NEAR(y, c.snapped, 1e-3f) << c.yaw;
  }
}

TEST(InputControllerNewTest, ShortDragsDoNotTurnButOncePastTheThresholdEveryMoveCounts) {
  engine::Engine engine;
  auto* input = engine.AddModule(std::make_unique<engine::Input>());
  // The width of 720 sets the scale: the threshold is 6.3 px, and a drag of d px asks for 500 * d
  // / 720 degrees.
  engine::Screen::Set(720, 1280, 320.0f);
  auto* object = engine::GameObject::Create("Shooter");
  auto* drag = object->AddComponent<ricochet::InputControllerNew>();
  drag->Initialize();
  auto press = [&](engine::TouchPhase phase, float x) {
    input->QueuePointer(phase, engine::Vector2(x, 600.0f));
    engine.Frame(1.0f / 60.0f);
  };
  auto yaw = [&] {
    float y = object->transform()->localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  };
  press(engine::TouchPhase::Began, 360.0f);
  // Called by hand with the point of the queued press, since no touch strip is here to pass it on.
  drag->OnTouchBeginListener(360.0f, 600.0f, true);
  press(engine::TouchPhase::Moved, 366.0f);  // 6 px: under 0.875 % of 720
  drag->UpdatePerform();
  EXPECT_NEAR(yaw(), 0.0f, 1e-4f);
  press(engine::TouchPhase::Moved, 367.0f);  // 7 px: 4.86 degrees, 9 steps
  drag->UpdatePerform();
  EXPECT_NEAR(yaw(), 9 * 0.5625f, 1e-3f);
  // 3 px ask for 2.08 degrees, or 3.7 steps, which snap to 4.
  press(engine::TouchPhase::Moved, 363.0f);  // back inside the threshold: 3 px still count
  drag->UpdatePerform();
  EXPECT_NEAR(yaw(), 4 * 0.5625f, 1e-3f);
}

TEST(InputControllerNewTest, AfterThreeFramesTheFacingMovesOnlyEveryThirdFrame) {
  engine::Engine engine;
  auto* input = engine.AddModule(std::make_unique<engine::Input>());
  engine::Screen::Set(720, 1280, 320.0f);
  auto* object = engine::GameObject::Create("Shooter");
  auto* drag = object->AddComponent<ricochet::InputControllerNew>();
  drag->Initialize();
  input->QueuePointer(engine::TouchPhase::Began, engine::Vector2(100.0f, 600.0f));
  engine.Frame(1.0f / 60.0f);
  drag->OnTouchBeginListener(100.0f, 600.0f, true);
  std::vector<float> seen;
  for (int frame = 1; frame <= 9; ++frame) {
    // 20 px a frame is past the 6.3 px threshold from the first move, so frame 1 already turns.
    input->QueuePointer(engine::TouchPhase::Moved, engine::Vector2(100.0f + 20.0f * frame, 600.0f));
    engine.Frame(1.0f / 60.0f);
    drag->UpdatePerform();
    // The raw angle will do: the largest drag, 180 px, asks for 125 degrees, so nothing passes
    // 180.
    seen.push_back(object->transform()->localEulerAngles().y);
  }
  // The yaw the drag asks for at frame n, snapped.
  auto asked = [](int n) { return std::nearbyint(500.0f * 20.0f * n / 720.0f / 0.5625f) * 0.5625f; };
  // The frame whose drag each frame shows: 1 to 3 follow at once, 4 and 5 still hold frame 3, and
  // 6 and 9 catch up.
  const int shownFrom[] = {1, 2, 3, 3, 3, 6, 6, 6, 9};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(seen[static_cast<size_t>(i)], asked(shownFrom[i]), 1e-2f) << "frame " << i + 1;
}

}  // namespace
