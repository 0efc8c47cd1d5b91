// Cost of our physics layer over raw Bullet: the same scene of 50 loose boxes dropped
// onto a floor, stepped 1,000 times at 0.02 s, once through PhysicsWorld inside the
// engine's loop and once as plain Bullet objects. BM_PhysicsOverhead reports the ratio
// of the two, awake and asleep apart (goal: at most 1.05 in both). Also: ray casts and
// sphere overlaps into fixed buffers.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "sim_speed.h"

using namespace engine;

namespace {

constexpr int kBoxes = 50;
constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;

// Five by five columns of two boxes each, a little apart, dropped from just above.
Vector3 BoxStart(int i) {
  int column = i % 25;
  int level = i / 25;
  return Vector3(1.1f * (column % 5) - 2.2f, 0.55f + 1.05f * level, 1.1f * (column / 5) - 2.2f);
}

struct OurScene {
  Engine engine;
  std::vector<Rigidbody*> boxes;
  OurScene() {
    engine.AddModule(std::make_unique<PhysicsWorld>());
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(40.0f, 1.0f, 40.0f));
    for (int i = 0; i < kBoxes; ++i) {
      GameObject* box = GameObject::Create("Box");
      box->transform()->SetPosition(BoxStart(i));
      box->AddComponent<BoxCollider>();
      boxes.push_back(box->AddComponent<Rigidbody>());
    }
  }
  void Run() {
    for (int i = 0; i < kSteps; ++i) engine.Frame(kStep);
  }
};

struct RawScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floorShape{btVector3(20.0f, 0.5f, 20.0f)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  // `tuned`: also skip the bounding boxes of sleeping bodies each step, as our world does.
  explicit RawScene(bool tuned = false) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world.setForceUpdateAllAabbs(!tuned);
    btRigidBody::btRigidBodyConstructionInfo floorInfo(0.0f, nullptr, &floorShape);
    floorInfo.m_startWorldTransform.setOrigin(btVector3(0.0f, -0.5f, 0.0f));
    bodies.push_back(std::make_unique<btRigidBody>(floorInfo));
    world.addRigidBody(bodies.back().get());
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < kBoxes; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
      Vector3 p = BoxStart(i);
      info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
      info.m_angularDamping = 0.05f;  // what our default angular drag becomes, near enough
      bodies.push_back(std::make_unique<btRigidBody>(info));
      bodies.back()->setSleepingThresholds(0.1f, 0.1f);  // as our layer sets them
      world.addRigidBody(bodies.back().get());
    }
  }
  ~RawScene() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
  void Run() {
    for (int i = 0; i < kSteps; ++i) world.stepSimulation(kStep, 0, kStep);
  }
};

void BM_OurLayer1000Steps(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<OurScene>();
    scene->engine.Frame(0.0f);
    state.ResumeTiming();
    scene->Run();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OurLayer1000Steps)->Unit(benchmark::kMillisecond);

void BM_RawBullet1000Steps(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<RawScene>();
    state.ResumeTiming();
    scene->Run();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RawBullet1000Steps)->Unit(benchmark::kMillisecond);

int AwakeRaw(const RawScene& scene) {
  int awake = 0;
  for (const auto& body : scene.bodies) awake += body->isActive() && !body->isStaticObject() ? 1 : 0;
  return awake;
}
int AwakeOurs(const OurScene& scene) {
  int awake = 0;
  for (Rigidbody* box : scene.boxes) awake += box->IsSleeping() ? 0 : 1;
  return awake;
}

// Our layer against raw Bullet tuned as our world is (sleeping thresholds, no boxes
// for sleeping bodies), in the same run, alternating, by CPU time. Two phases, since
// they cost differently: the boxes falling and settling (the first 100 steps, every body
// awake), then 2,000 steps of the same scene with every body asleep (after 1,500 steps
// to come to rest). "ratio" is ours / raw; goal: at most 1.05 in both.
void BM_PhysicsOverhead(benchmark::State& state) {
  const bool asleep = state.range(0) != 0;
  constexpr int kAwakeSteps = 100;
  constexpr int kSettleSteps = 1500;
  constexpr int kAsleepSteps = 2000;
  double ours = 0.0, raw = 0.0;
  int awakeOurs = 0, awakeRaw = 0;
  for (auto _ : state) {
    {
      OurScene scene;
      scene.engine.Frame(0.0f);
      if (asleep) {
        for (int i = 0; i < kSettleSteps; ++i) scene.engine.Frame(kStep);
      }
      const double start = bench_support::ThreadSeconds();
      for (int i = 0; i < (asleep ? kAsleepSteps : kAwakeSteps); ++i) scene.engine.Frame(kStep);
      ours += bench_support::ThreadSeconds() - start;
      awakeOurs = AwakeOurs(scene);
    }
    {
      RawScene scene(true);
      if (asleep) {
        for (int i = 0; i < kSettleSteps; ++i) scene.world.stepSimulation(kStep, 0, kStep);
      }
      const double start = bench_support::ThreadSeconds();
      for (int i = 0; i < (asleep ? kAsleepSteps : kAwakeSteps); ++i) scene.world.stepSimulation(kStep, 0, kStep);
      raw += bench_support::ThreadSeconds() - start;
      awakeRaw = AwakeRaw(scene);
    }
  }
  const double runs = static_cast<double>(state.iterations());
  const int steps = asleep ? kAsleepSteps : kAwakeSteps;
  state.counters["ours_us_per_step"] = ours / runs / steps * 1e6;
  state.counters["raw_us_per_step"] = raw / runs / steps * 1e6;
  state.counters["ratio"] = raw > 0.0 ? ours / raw : 0.0;
  state.counters["goal_ratio"] = 1.05;
  // Bodies still awake at the end in each world: 0 and 0 when the asleep phase is like for like.
  state.counters["awake_ours"] = awakeOurs;
  state.counters["awake_raw"] = awakeRaw;
}
BENCHMARK(BM_PhysicsOverhead)->ArgName("asleep")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// Pooled objects: all 50 boxes switched off and on again, then one step that files them.
void BM_ReactivateBoxesAndStep(benchmark::State& state) {
  OurScene scene;
  scene.engine.Frame(kStep);
  for (auto _ : state) {
    for (Rigidbody* box : scene.boxes) box->gameObject()->SetActive(false);
    for (int i = 0; i < kBoxes; ++i) {
      scene.boxes[static_cast<size_t>(i)]->transform()->SetPosition(BoxStart(i));
      scene.boxes[static_cast<size_t>(i)]->gameObject()->SetActive(true);
    }
    scene.engine.Frame(kStep);
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_ReactivateBoxesAndStep);

void BM_RaycastIntoScene(benchmark::State& state) {
  OurScene scene;
  scene.engine.Frame(kStep);
  RaycastHit hit;
  float x = -3.0f;
  for (auto _ : state) {
    x = x > 3.0f ? -3.0f : x + 0.01f;
    benchmark::DoNotOptimize(Physics::Raycast(Vector3(x, 0.5f, -10.0f), vec3::forward, hit, 50.0f));
  }
}
BENCHMARK(BM_RaycastIntoScene);

void BM_OverlapSphereInScene(benchmark::State& state) {
  OurScene scene;
  scene.engine.Frame(kStep);
  Collider* found[20];
  for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc(Vector3(0.0f, 0.5f, 0.0f), 2.0f, found, 20));
}
BENCHMARK(BM_OverlapSphereInScene);

}  // namespace

BENCHMARK_MAIN();
