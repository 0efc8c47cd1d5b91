// Cost of our physics layer over raw Bullet: the same scene of 50 loose boxes dropped
// onto a floor, stepped at 0.02 s, once through PhysicsWorld (inside the engine's loop or
// alone) and once as plain Bullet objects. BM_PhysicsOverhead reports the median ratio of
// the two, awake and asleep apart (goal: at most 1.05 in both). Also: ray casts and
// sphere overlaps into fixed buffers.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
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
  RawScene() {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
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

// Raw Bullet holding the very objects our world filed, one by one in the same order,
// with the same shapes, masses, damping, friction, sleeping thresholds and continuous
// detection, and the same gravity: like for like, the two worlds move alike, so the
// difference in time is what our layer adds.
struct MirrorScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit MirrorScene(btDiscreteDynamicsWorld& ours) {
    world.setGravity(ours.getGravity());
    world.setForceUpdateAllAabbs(ours.getForceUpdateAllAabbs());
    const btCollisionObjectArray& from = ours.getCollisionObjectArray();
    for (int i = 0; i < from.size(); ++i) {
      const btCollisionObject* source = from[i];
      if (const btRigidBody* body = btRigidBody::upcast(source)) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f / body->getInvMass(), nullptr,
                                                      const_cast<btCollisionShape*>(body->getCollisionShape()));
        info.m_startWorldTransform = body->getWorldTransform();
        info.m_linearDamping = body->getLinearDamping();
        info.m_angularDamping = body->getAngularDamping();
        info.m_friction = body->getFriction();
        info.m_restitution = body->getRestitution();
        info.m_linearSleepingThreshold = body->getLinearSleepingThreshold();
        info.m_angularSleepingThreshold = body->getAngularSleepingThreshold();
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setInvInertiaDiagLocal(body->getInvInertiaDiagLocal());
        copy->updateInertiaTensor();
        copy->setCcdMotionThreshold(body->getCcdMotionThreshold());
        copy->setCcdSweptSphereRadius(body->getCcdSweptSphereRadius());
        copy->setLinearFactor(body->getLinearFactor());
        copy->setAngularFactor(body->getAngularFactor());
        copy->setCollisionFlags(body->getCollisionFlags());
        world.addRigidBody(copy.get());
        copy->setGravity(body->getGravity());
        copy->forceActivationState(body->getActivationState());
        objects.push_back(std::move(copy));
      } else {
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(const_cast<btCollisionShape*>(source->getCollisionShape()));
        copy->setWorldTransform(source->getWorldTransform());
        copy->setInterpolationWorldTransform(source->getWorldTransform());
        copy->setCollisionFlags(source->getCollisionFlags());
        copy->setFriction(source->getFriction());
        copy->setRestitution(source->getRestitution());
        world.addCollisionObject(copy.get());
        copy->forceActivationState(source->getActivationState());
        objects.push_back(std::move(copy));
      }
    }
  }
  ~MirrorScene() {
    for (auto& object : objects) {
      if (auto* body = btRigidBody::upcast(object.get())) {
        world.removeRigidBody(body);
      } else {
        world.removeCollisionObject(object.get());
      }
    }
  }
  void Step() { world.stepSimulation(kStep, 0, kStep); }
  int Awake() const {
    int awake = 0;
    for (const auto& object : objects) awake += object->isActive() && !object->isStaticObject() ? 1 : 0;
    return awake;
  }
};

int AwakeOurs(const OurScene& scene) {
  int awake = 0;
  for (Rigidbody* box : scene.boxes) awake += box->IsSleeping() ? 0 : 1;
  return awake;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 != 0 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

// Our layer against raw Bullet holding the same objects (MirrorScene), in the same run,
// by this thread's CPU time. Two phases, since they cost differently: the boxes falling
// and settling (the first 100 steps, every body awake), then 2,000 steps with every body
// asleep (after 1,500 steps to come to rest). Ours is stepped either through the
// engine's whole frame loop (`via_frame` 1: what a game pays, one fixed step a frame) or
// by PhysicsWorld::Step alone (0). Each repetition builds both worlds and times them in
// short turns (which goes first alternates); "ratio" is the median of the repetitions'
// ours / raw, goal at most 1.05. Run it pinned to cores (`taskset -c 0-8`) and note the load printed above.
void BM_PhysicsOverhead(benchmark::State& state) {
  const bool asleep = state.range(0) != 0;
  const bool viaFrame = state.range(1) != 0;
  constexpr int kAwakeSteps = 100;
  constexpr int kSettleSteps = 1500;
  constexpr int kAsleepSteps = 2000;
  const int steps = asleep ? kAsleepSteps : kAwakeSteps;
  std::vector<double> ratios, oursPerStep, rawPerStep;
  int awakeOurs = 0, awakeRaw = 0, repetition = 0;
  for (auto _ : state) {
    OurScene ours;
    PhysicsWorld* world = PhysicsWorld::Current();
    world->SyncTransforms();
    MirrorScene raw(world->bulletWorld());
    auto stepOurs = [&] {
      if (viaFrame) {
        ours.engine.Frame(kStep);
      } else {
        world->Step(kStep);
      }
    };
    if (asleep) {
      for (int i = 0; i < kSettleSteps; ++i) stepOurs();
      for (int i = 0; i < kSettleSteps; ++i) raw.Step();
    }
    // Short turns, so that both worlds run under the same load and clock.
    constexpr int kTurns = 10;
    double oursSeconds = 0.0, rawSeconds = 0.0;
    for (int turn = 0; turn < kTurns; ++turn) {
      const bool oursFirst = (turn + repetition) % 2 == 0;
      for (int side = 0; side < 2; ++side) {
        const bool timingOurs = (side == 0) == oursFirst;
        const double start = bench_support::ThreadSeconds();
        for (int i = 0; i < steps / kTurns; ++i) {
          if (timingOurs) {
            stepOurs();
          } else {
            raw.Step();
          }
        }
        (timingOurs ? oursSeconds : rawSeconds) += bench_support::ThreadSeconds() - start;
      }
    }
    ++repetition;
    ratios.push_back(oursSeconds / rawSeconds);
    oursPerStep.push_back(oursSeconds / steps * 1e6);
    rawPerStep.push_back(rawSeconds / steps * 1e6);
    awakeOurs = AwakeOurs(ours);
    awakeRaw = raw.Awake();
  }
  state.counters["ours_us_per_step"] = Median(oursPerStep);
  state.counters["raw_us_per_step"] = Median(rawPerStep);
  state.counters["ratio"] = Median(ratios);
  state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["goal_ratio"] = 1.05;
  // Bodies still awake at the end in each world: equal when the worlds move alike (0
  // and 0 after the asleep phase).
  state.counters["awake_ours"] = awakeOurs;
  state.counters["awake_raw"] = awakeRaw;
}
BENCHMARK(BM_PhysicsOverhead)
    ->ArgNames({"asleep", "via_frame"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(31);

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

int main(int argc, char** argv) { return bench_support::RunWithLoadContext(argc, argv); }
