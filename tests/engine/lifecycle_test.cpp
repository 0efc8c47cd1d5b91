// The lifecycle order of components: what game rules rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
 public:
  std::string tag = "r";
  int resetValue = 0;
  int startedWith = -1;
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    startedWith = resetValue;
    Log("Start");
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) {
    if (g_events) g_events->push_back(tag + ":" + what);
  }
};

// Counts each tick hook, then hands it to the base hook, which is what a component that
// does not override that hook runs. `busyUpdate` keeps Update its own instead.
class Idle : public Component {
 public:
  bool busyUpdate = false;
  int fixed = 0, update = 0, late = 0;
  void FixedUpdate() override {
    ++fixed;
    Component::FixedUpdate();
  }
  void Update() override {
    ++update;
    if (!busyUpdate) Component::Update();
  }
  void LateUpdate() override {
    ++late;
    Component::LateUpdate();
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> Take() {
    auto out = events;
    events.clear();
    return out;
  }
  Engine engine;
  std::vector<std::string> events;
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenTicks) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  engine.Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, StartSeesAResetMadeBeforeTheFirstFrame) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  r->resetValue = 7;  // like a level assembly resetting a pooled object
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(r->startedWith, 7);
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationEnablesWithoutNewStart) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  child->AddComponent<Recorder>()->tag = "c";
  engine.Frame(0.02f);
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnDisable"}));
  engine.Frame(0.02f);
  EXPECT_TRUE(Take().empty());  // nothing ticks while inactive
  parent->SetActive(true);
  engine.Frame(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnEnable", "c:FixedUpdate", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, ABranchSwitchedOffStaysOffWhileItsParentGoesOffAndOn) {
  // P > A (switched off) > B, and P > C; then B moves under C and back under A.
  GameObject* p = GameObject::Create("P");
  GameObject* a = GameObject::Create("A", p);
  GameObject* b = GameObject::Create("B", a);
  GameObject* c = GameObject::Create("C", p);
  b->AddComponent<Recorder>()->tag = "b";
  c->AddComponent<Recorder>()->tag = "c";
  a->SetActive(false);
  engine.Frame(0.02f);
  Take();
  p->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnDisable"}));
  p->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c:OnEnable"}));
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_FALSE(b->activeInHierarchy());
  b->transform()->SetParent(c->transform());
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(Take(), (std::vector<std::string>{"b:OnEnable"}));
  b->transform()->SetParent(a->transform());
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_EQ(Take(), (std::vector<std::string>{"b:OnDisable"}));
  a->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"b:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsTicksButObjectStaysActive) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  engine.Frame(0.02f);
  Take();
  r->SetEnabled(false);
  engine.Frame(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable"}));
  EXPECT_FALSE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoEmpty) {
  GameObject* go = GameObject::Create("A");
  GameObject* child = GameObject::Create("B", go);
  auto* r = go->AddComponent<Recorder>();
  Ref<GameObject> goRef(go);
  Ref<Recorder> rRef(r);
  Ref<GameObject> childRef(child);
  engine.Frame(0.02f);
  Take();
  Destroy(go);
  EXPECT_TRUE(goRef);  // still there until the frame ends
  EXPECT_TRUE(go->IsDestroying());
  engine.Frame(0.02f);
  auto events = Take();
  EXPECT_EQ(events.back(), "r:OnDestroy");
  EXPECT_EQ(events[events.size() - 2], "r:OnDisable");
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(rRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(goRef.Get(), nullptr);
}

TEST_F(LifecycleTest, ComponentsDestroyedBeforeTheirStartNeverStartAndTheRestStartInOrder) {
  // Five objects made in one frame; some go before the frame's starts, one of them after
  // going live twice (switched off and on again), one with its whole object.
  std::vector<GameObject*> objects;
  std::vector<Recorder*> recorders;
  for (int i = 0; i < 5; ++i) {
    objects.push_back(GameObject::Create("O" + std::to_string(i)));
    recorders.push_back(objects.back()->AddComponent<Recorder>());
    recorders.back()->tag = std::to_string(i);
  }
  objects[1]->SetActive(false);
  objects[1]->SetActive(true);
  objects[3]->SetActive(false);
  objects[3]->SetActive(true);
  DestroyImmediate(recorders[1]);
  DestroyImmediate(objects[4]);
  DestroyImmediate(objects[0]);
  Take();
  engine.Frame(0.02f);
  std::vector<std::string> starts;
  for (const std::string& event : Take()) {
    if (event.ends_with(":Start")) starts.push_back(event);
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"2:Start", "3:Start"}));
  // The objects left are still found and destroyed one by one.
  EXPECT_EQ(engine.world().FindByName("O3"), objects[3]);
  EXPECT_EQ(engine.world().FindByName("O4"), nullptr);
  const size_t before = engine.world().ObjectCount();
  DestroyImmediate(objects[1]);
  DestroyImmediate(objects[3]);
  EXPECT_EQ(engine.world().ObjectCount(), before - 2);
  EXPECT_EQ(engine.world().FindByName("O2"), objects[2]);
}

TEST_F(LifecycleTest, ARefToAReusedSlotStaysEmpty) {
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> old(a);
  DestroyImmediate(a);
  GameObject* b = GameObject::Create("B");  // may take the same slot
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(LifecycleTest, ComponentsWithoutTickHooksLeaveTheTickList) {
  auto* idle = GameObject::Create("Idle")->AddComponent<Idle>();
  auto* busy = GameObject::Create("Busy")->AddComponent<Idle>();
  busy->busyUpdate = true;
  for (int frame = 0; frame < 5; ++frame) engine.Frame(0.02f);
  // The base hooks ran once each and were never called again...
  EXPECT_EQ(idle->fixed, 1);
  EXPECT_EQ(idle->update, 1);
  EXPECT_EQ(idle->late, 1);
  // ...and only for their own pass: an Update of its own still runs every frame.
  EXPECT_EQ(busy->fixed, 1);
  EXPECT_EQ(busy->update, 5);
  EXPECT_EQ(busy->late, 1);
  // Switching the object off and on again does not put the idle hooks back.
  idle->gameObject()->SetActive(false);
  idle->gameObject()->SetActive(true);
  engine.Frame(0.02f);
  EXPECT_EQ(idle->update, 1);
}

TEST_F(LifecycleTest, ReparentingKeepsOrDropsTheWorldPose) {
  GameObject* parent = GameObject::Create("P");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  GameObject* a = GameObject::Create("A");
  a->transform()->SetPosition({1, 2, 3});
  a->transform()->SetParent(parent->transform(), true);
  EXPECT_NEAR(a->transform()->position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(a->transform()->position().z, 3.0f, 1e-5f);
  GameObject* b = GameObject::Create("B");
  b->transform()->SetPosition({1, 0, 0});
  b->transform()->SetParent(parent->transform(), false);
  // Local (1,0,0) under a parent turned 90 degrees about y lands at z = -1.
  EXPECT_NEAR(b->transform()->position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(b->transform()->position().z, -1.0f, 1e-5f);
}

TEST_F(LifecycleTest, FindByNameAndPathAndComponentLookups) {
  GameObject* root = GameObject::Create("Root");
  GameObject* body = GameObject::Create("Body", root);
  GameObject* head = GameObject::Create("Head", body);
  head->AddComponent<Recorder>();
  EXPECT_EQ(root->transform()->Find("Body/Head"), head->transform());
  EXPECT_EQ(root->transform()->Find("Body/Nope"), nullptr);
  EXPECT_EQ(GameObject::Find("Head"), head);
  EXPECT_EQ(GameObject::Find("Root/Body/Head"), head);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(head->GetComponentInParent<Transform>(), head->transform());
  body->SetActive(false);
  EXPECT_EQ(GameObject::Find("Head"), nullptr);  // inactive objects are not found
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, UnloadSceneKeepsSurvivors) {
  GameObject* keep = GameObject::Create("Keep");
  keep->DontDestroyOnLoad();
  GameObject* drop = GameObject::Create("Drop");
  Ref<GameObject> keepRef(keep), dropRef(drop);
  engine.world().UnloadScene();
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
}

}  // namespace
