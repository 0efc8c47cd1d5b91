// The data-only render components simulate and collect what they draw without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/trail_renderer.h"

using namespace engine;

namespace {

// Checks the three stages after Play with a 0.5 s lifetime and a 0.2 s duration: emitting, no
// longer emitting but with particles alive, and empty. Each wait below is chosen to land inside
// one stage.
TEST(ParticleSystemTest, BurstLivesOutAndStopsPlaying) {
  Engine engine;
  GameObject* go = GameObject::Create("Sparks");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->burstCount = 12;
  ps->startLifetime = {0.5f, 0.5f};
  ps->duration = 0.2f;
  ps->Stop();  // it started on AddComponent (play on awake)
  // Live particles alone keep isPlaying true, so stopping has to go with clearing to give a quiet
  // start.
  ps->Clear();
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  // With the frame above, about 0.32 s have passed: beyond the 0.2 s duration, short of the 0.5 s
  // lifetime.
  engine.RunFor(0.3f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "particles still alive keep it playing";
  // Now about 0.72 s in, so the whole burst has outlived its 0.5 s.
  engine.RunFor(0.4f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

// Play, Stop and Clear are called on the parent's system alone; what the child's system then
// reports shows that the call was passed down.
TEST(ParticleSystemTest, StopClearAndChildrenFollowTheParent) {
  Engine engine;
  GameObject* root = GameObject::Create("Explosion");
  auto* fire = root->AddComponent<ParticleSystem>();
  GameObject* child = GameObject::Create("Smoke", root);
  auto* smoke = child->AddComponent<ParticleSystem>();
  for (ParticleSystem* ps : {fire, smoke}) {
    ps->playOnAwake = false;
    ps->looping = true;
    ps->burstCount = 5;
    ps->maxParticles = 8;
    // Five seconds outlast the whole test, so particles can go only through Clear and the counts
    // stay exact.
    ps->startLifetime = {5, 5};
  }
  fire->Play();
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(smoke->isPlaying());
  EXPECT_EQ(smoke->particleCount(), 5);
  engine.RunFor(1.1f);  // the next loop bursts again, capped by the buffer
  // Two bursts of 5 would make 10, but maxParticles holds the count at 8. The duration is left at
  // its default, so the 1.1 s wait relies on a loop coming round within it.
  EXPECT_EQ(fire->particleCount(), 8);
  fire->Stop();
  EXPECT_FALSE(fire->isEmitting());
  // Stop ends emission only; the particles already out stay until they age or are cleared.
  EXPECT_EQ(fire->particleCount(), 8);
  fire->Clear();
  EXPECT_EQ(smoke->particleCount(), 0);
  EXPECT_TRUE(fire->isStopped());
}

TEST(ParticleSystemTest, GravityPullsParticlesDown) {
  Engine engine;
  GameObject* go = GameObject::Create("Dust");
  go->transform()->SetPosition({0, 5, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  // No starting speed, so gravity is what moves the particle.
  ps->startSpeed = {0, 0};
  ps->gravityModifier = 1.0f;
  ps->startLifetime = {2, 2};
  ps->burstCount = 1;
  ps->Play();
  engine.RunFor(0.5f);
  ASSERT_EQ(ps->particleCount(), 1);
  // Under a gravity of 9.81 the fall in 0.5 s is about 1.2, from 5 to roughly 3.8, which leaves a
  // margin below 4.
  EXPECT_LT(ps->particles()[0].position.y, 4.0f);
}

TEST(TrailRendererTest, KeepsRecentPointsAndClears) {
  Engine engine;
  GameObject* go = GameObject::Create("Bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  // Thirty frames last 0.5 s, twice the trail's time, so the older half must have expired. Moving
  // 0.5 each frame gives every frame a new place to lay a point.
  for (int i = 0; i < 30; ++i) {
    go->transform()->SetPosition({0, 0, i * 0.5f});
    engine.Frame(1.0f / 60);
  }
  // 0.25 s at 60 frames a second leaves about 15 points, the newest at the head.
  EXPECT_GE(trail->pointCount(), 14);
  EXPECT_LE(trail->pointCount(), 17);
  EXPECT_FLOAT_EQ(trail->point(trail->pointCount() - 1).position.z, 29 * 0.5f);
  trail->Clear();
  EXPECT_EQ(trail->pointCount(), 0);
  // Standing still lays no new points.
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  // The first frame after Clear lays a point where the object stands; the second finds it unmoved
  // and adds none.
  EXPECT_EQ(trail->pointCount(), 1);
}

TEST(OutlineTest, TargetsFollowTheChildLayerMask) {
  Engine engine;
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->AddComponent<MeshRenderer>();
  GameObject* body = GameObject::Create("Body", enemy);
  body->SetLayer(9);
  body->AddComponent<MeshRenderer>();
  GameObject* piece = GameObject::Create("Piece", body);
  piece->SetLayer(11);
  piece->AddComponent<MeshRenderer>();
  auto* outline = enemy->AddComponent<Outline>();
  outline->childLayerMask = 1u << 9;
  // The enemy's own renderer counts although it was never put on layer 9; the mask filters
  // children. Body passes and Piece, on layer 11, does not. This first read needs no Refresh, but
  // later changes are followed by one.
  EXPECT_EQ(outline->targets().size(), 2u);
  // Every layer but 13, so layers 9 and 11 both pass and all three renderers are targets.
  outline->childLayerMask = ~(1u << 13);
  outline->Refresh();
  EXPECT_EQ(outline->targets().size(), 3u);
  outline->includeChildren = false;
  outline->Refresh();
  EXPECT_EQ(outline->targets().size(), 1u);
}

// The renderer walks the live renderers in the order they came on, whatever order they go
// off in: switched off from the front, from the back, at random, or a whole level at once
// with part of it back before the list is read.
TEST(RenderRegistryTest, ListsLiveRenderersInTheOrderTheyCameOn) {
  enum class Order { FrontFirst, BackFirst, Shuffled, AllThenSomeBack };
  for (Order order : {Order::FrontFirst, Order::BackFirst, Order::Shuffled, Order::AllThenSomeBack}) {
    SCOPED_TRACE(static_cast<int>(order));
    Engine engine;
    std::vector<MeshRenderer*> expected = RenderRegistry<MeshRenderer>::All();  // anything from before
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
      objects.push_back(GameObject::Create("Prop"));
      expected.push_back(objects.back()->AddComponent<MeshRenderer>());
    }
    // Both helpers change the object and the expected list together, so the list stays a plain
    // model of what the registry should hold.
    auto off = [&](GameObject* object) {
      object->SetActive(false);
      std::erase(expected, object->GetComponent<MeshRenderer>());
    };
    auto on = [&](GameObject* object) {
      object->SetActive(true);
      // A renderer that comes back goes to the end; it does not regain its former place.
      expected.push_back(object->GetComponent<MeshRenderer>());
    };
    std::vector<GameObject*> leaving = objects;
    if (order == Order::BackFirst) std::reverse(leaving.begin(), leaving.end());
    // Fixed seeds here and below repeat the same sequence on each run, so a failure can be
    // reproduced.
    if (order == Order::Shuffled) std::shuffle(leaving.begin(), leaving.end(), std::mt19937(7));
    std::mt19937 pick(11);
    for (size_t i = 0; i < leaving.size(); ++i) {
      off(leaving[i]);
      // Nothing is read or switched back on in this case until all 300 are off.
      if (order == Order::AllThenSomeBack) continue;
      // Some come back at once and some later, as pooled props do between levels.
      if (i % 5 == 0) on(leaving[i]);
      // Picks among those already visited, the current one included. It may be on again, as at i =
      // 0, where the line above has just returned it; the activeSelf check then keeps it from
      // being listed twice.
      GameObject* earlier = leaving[pick() % (i + 1)];
      if (i % 7 == 0 && !earlier->activeSelf()) on(earlier);
      if (i % 50 == 0) {
        ASSERT_EQ(RenderRegistry<MeshRenderer>::All(), expected) << "after " << i;
      }
    }
    if (order == Order::AllThenSomeBack) {
      // Every third object returns, 100 of the 300, in creation order.
      for (size_t i = 0; i < objects.size(); i += 3) on(objects[i]);
    }
    EXPECT_EQ(RenderRegistry<MeshRenderer>::All(), expected);
    // A destroyed renderer leaves too.
    const MeshRenderer* destroyed = objects[0]->GetComponent<MeshRenderer>();
    engine.world().DestroyImmediate(objects[0]);
    // The pointer is only compared here, not followed, since its object is gone. In the back-first
    // order object 0 left at i = 299, a multiple of neither 5 nor 7, so it is already off and
    // nothing is erased.
    std::erase(expected, destroyed);
    EXPECT_EQ(RenderRegistry<MeshRenderer>::All(), expected);
  }
}

TEST(CameraTest, OrthographicRaysAreParallel) {
  Engine engine;
  Screen::Set(400, 400, 160);
  GameObject* go = GameObject::Create("LightCam");
  go->transform()->SetEulerAngles({90, 0, 0});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 2.0f;
  Ray a = cam->ScreenPointToRay({0, 0});
  Ray b = cam->ScreenPointToRay({400, 400});
  EXPECT_NEAR(glm::dot(a.direction, b.direction), 1.0f, 1e-6f);
  // A size of 2 is half the view's height, so the square screen covers 4 by 4 units and opposite
  // corners lie sqrt(16 + 16) apart.
  EXPECT_NEAR(glm::distance(a.origin, b.origin), std::sqrt(32.0f), 1e-4f);
  Vector3 s = cam->WorldToScreenPoint({1, -5, 0});
  // One unit right of the centre is half of the half-width: 200 + 0.5 * 200 = 300.
  EXPECT_NEAR(s.x, 300.0f, 1e-3f);
}

}  // namespace
