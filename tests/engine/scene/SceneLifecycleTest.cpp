/*
 * Checks when components receive their callbacks and how long scene objects live. A probe
 * component writes its one-time callbacks to a shared log and counts its updates, and the tests
 * step the scene by hand to see what happens in which frame. Adding a component or activating an
 * object calls back at once, while start, updates and destruction wait for a step. Other tests
 * cover scheduling, lookup by name, and transforms under a new parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {
// Shared by all probes, so the log shows the order between components. The fixture clears it
// before each test.
std::vector<std::string> g_log;

class Probe : public Component {
 public:
  explicit Probe(std::string name) : m_name(std::move(name)) {}
  // Counted rather than logged, so that the log comparisons see only one-time callbacks.
  int updates = 0, fixed = 0;

 protected:
  void Awake() override { g_log.push_back(m_name + ".Awake"); }
  void OnEnable() override { g_log.push_back(m_name + ".OnEnable"); }
  void Start() override { g_log.push_back(m_name + ".Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
  void OnDisable() override { g_log.push_back(m_name + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(m_name + ".OnDestroy"); }

 private:
  std::string m_name;
};

class SceneLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Scene scene;
};
}  // namespace

TEST_F(SceneLifecycleTest, CallbacksRunInDocumentedOrder) {
  SceneObject* parent = scene.CreateObject("Parent");
  SceneObject* child = scene.CreateObject("Child", parent);
  parent->AddComponent<Probe>("p");
  child->AddComponent<Probe>("c");
  // Awake and OnEnable run inside AddComponent, before the first step, because both objects are
  // already active.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  g_log.clear();
  scene.Step(0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Start", "c.Start"}));
  g_log.clear();
  scene.Destroy(parent);
  EXPECT_TRUE(g_log.empty()) << "destruction waits for the end of the frame";
  scene.Step(0.02f);
  // Destroying the parent takes its child along, and the child is finished completely before the
  // parent's callbacks begin.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(scene.GetObjectCount(), 0u);
}

TEST_F(SceneLifecycleTest, InactiveObjectDefersAwakeAndStopsUpdates) {
  SceneObject* root = scene.CreateObject("Root");
  SceneObject* child = scene.CreateObject("Child", root);
  // The root must be inactive before the component is added, or Awake would run straight away.
  root->SetActive(false);
  auto* probe = child->AddComponent<Probe>("c");
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(child->IsActiveInHierarchy());
  EXPECT_TRUE(child->IsActiveSelf());
  scene.Step(0.02f);
  EXPECT_EQ(probe->updates, 0);
  root->SetActive(true);
  // Activation delivers the postponed callbacks immediately, without waiting for a step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  scene.Step(0.02f);
  EXPECT_EQ(probe->updates, 1);
  probe->SetEnabled(false);
  scene.Step(0.02f);
  EXPECT_EQ(probe->updates, 1);
  EXPECT_EQ(g_log.back(), "c.OnDisable");
}

TEST_F(SceneLifecycleTest, WeakRefReadsEmptyAfterDestruction) {
  SceneObject* o = scene.CreateObject("Target");
  auto* probe = o->AddComponent<Probe>("t");
  WeakRef<SceneObject> objectRef = o;
  WeakRef<Probe> componentRef = probe;
  scene.Destroy(o);
  EXPECT_EQ(objectRef.Get(), o) << "still there until the frame ends";
  scene.Step(0.02f);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
}

TEST_F(SceneLifecycleTest, FixedStepsFollowScaledTime) {
  auto* probe = scene.CreateObject("P")->AddComponent<Probe>("p");
  for (int i = 0; i < 8; ++i) scene.Step(0.0125f);  // 0.1 s
  // Eight steps of 0.0125 s add up to 0.1 s, which holds five fixed steps of 0.02 s. The frame
  // length does not divide evenly, so the remainder has to carry over between frames.
  EXPECT_EQ(probe->fixed, 5);
  scene.SetTimeScale(0.0f);
  for (int i = 0; i < 8; ++i) scene.Step(0.0125f);
  EXPECT_EQ(probe->fixed, 5);
  // Unscaled time keeps running through both loops and reaches 0.2, while scaled time stops at 0.1
  // along with the fixed steps.
  EXPECT_NEAR(scene.GetTime().unscaledTime, 0.2, 1e-6);
  EXPECT_NEAR(scene.GetTime().time, 0.1, 1e-6);
}

TEST_F(SceneLifecycleTest, DelayedActionsDieWithTheirOwner) {
  SceneObject* o = scene.CreateObject("Owner");
  auto* probe = o->AddComponent<Probe>("o");
  int ranOwned = 0, ranFree = 0, ranFrames = 0;
  // With steps of 0.02 s this delay is due in the third step, at 0.06. The owner is gone by the
  // end of the second, so the action is dropped, while the one without an owner still runs.
  scene.GetScheduler().After(probe, 0.05, [&] { ++ranOwned; });
  scene.GetScheduler().After(nullptr, 0.05, [&] { ++ranFree; });
  scene.GetScheduler().AfterFrames(probe, 2, [&] { ++ranFrames; });
  scene.Step(0.02f);
  scene.Destroy(o);
  scene.Step(0.02f);  // the owner lives until the end of this frame
  // Two frames are up in the owner's last frame, so this action still runs.
  EXPECT_EQ(ranFrames, 1);
  scene.Step(0.02f);
  scene.Step(0.02f);
  EXPECT_EQ(ranOwned, 0);
  EXPECT_EQ(ranFree, 1);
}

TEST_F(SceneLifecycleTest, DestroyInsideUpdateIsSafe) {
  class SelfDestroyer : public Component {
   protected:
    void Update() override {
      GetScene().Destroy(&GetObject());
      // The repeated call must not queue the object for a second deletion.
      GetScene().Destroy(&GetObject());
    }
  };
  // Several objects are used so that all of them ask for removal while the scene is still going
  // through its updates.
  for (int i = 0; i < 5; ++i) scene.CreateObject("S")->AddComponent<SelfDestroyer>();
  scene.Step(0.02f);
  scene.Step(0.02f);
  EXPECT_EQ(scene.GetObjectCount(), 0u);
}

TEST_F(SceneLifecycleTest, FindByNamePathAndType) {
  SceneObject* canvas = scene.CreateObject("Canvas");
  SceneObject* main = scene.CreateObject("Main", canvas);
  SceneObject* button = scene.CreateObject("Button", main);
  button->AddComponent<Probe>("b");
  EXPECT_EQ(scene.Find("Canvas/Main/Button"), button);
  EXPECT_EQ(canvas->Find("Main/Button"), button);
  // A bare name matches at any depth, not only among the root objects.
  EXPECT_EQ(scene.Find("Button"), button);
  EXPECT_EQ(button->GetPath(), "Canvas/Main/Button");
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), button->GetComponent<Probe>());
  main->SetActive(false);
  // A scene lookup skips the button because an ancestor is inactive, though the button itself was
  // never switched off.
  EXPECT_EQ(scene.Find("Canvas/Main/Button"), nullptr);
  EXPECT_EQ(canvas->Find("Main/Button"), button) << "child lookup sees inactive children";
}

TEST_F(SceneLifecycleTest, ReparentingKeepsWorldPose) {
  SceneObject* a = scene.CreateObject("A");
  SceneObject* b = scene.CreateObject("B");
  a->GetTransform().SetPosition({1, 2, 3});
  a->GetTransform().SetEulerAngles({0, 90, 0});
  b->GetTransform().SetPosition({5, 0, 0});
  // Passing true recomputes the local pose against the moved and rotated parent, so the world
  // position stays at (5, 0, 0).
  b->SetParent(a, true);
  const glm::vec3 p = b->GetTransform().GetPosition();
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  a->GetTransform().SetPosition({2, 2, 3});
  // The parent moves from x = 1 to 2, and the child shifts by the same 1, from 5 to 6. The
  // parent's rotation does not alter a world-space move.
  EXPECT_NEAR(b->GetTransform().GetPosition().x, 6, 1e-4) << "child follows its parent";
  // The round trip uses three different angles, so swapped axes would show.
  const glm::vec3 e = Transform::QuatToEuler(Transform::EulerToQuat({30, 45, 60}));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 60, 1e-3);
}
