/*
 * Checks how two kinds of single instance are created, found again and dropped. The MonoSingletion
 * kind is a component: Instance returns an active one from the scene, or creates an object for it
 * and runs Init. The Singletion kind is a plain object kept until ResetInstance. The fixture makes
 * its own scene current and resets the static counters first, as those outlast a test.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/core/MonoSingletion.h"
#include "game/core/Singletion.h"

namespace demo {
class Manager : public MonoSingletion<Manager> {
 public:
  static inline int inits = 0;
  void Init() override { ++inits; }
};
}  // namespace demo

namespace {
class Holder : public Singletion<Holder> {
 public:
  static inline int inits = 0;
  void Init() override { ++inits; }
};

class SingletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    demo::Manager::inits = 0;
    Holder::inits = 0;
    // A Holder left by an earlier test would make HasInstance true and keep Init from running.
    Holder::ResetInstance();
    scene.MakeCurrent();
  }
  engine::Scene scene;
};
}  // namespace

TEST_F(SingletionTest, MonoSingletionCreatesAnObjectNamedAfterTheTypeAndInitsOnce) {
  demo::Manager* m = demo::Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetObject().GetName(), "Manager");
  EXPECT_EQ(demo::Manager::Instance(), m);
  EXPECT_EQ(demo::Manager::Instance(scene), m);
  EXPECT_EQ(demo::Manager::inits, 1);
  EXPECT_EQ(scene.GetObjectCount(), 1u);
}

TEST_F(SingletionTest, MonoSingletionReturnsOneAlreadyInTheSceneWithoutInit) {
  engine::SceneObject* placed = scene.CreateObject("Placed");
  placed->SetActive(false);
  placed->AddComponent<demo::Manager>();  // inactive: not found
  demo::Manager* live = scene.CreateObject("Live")->AddComponent<demo::Manager>();
  EXPECT_EQ(demo::Manager::Instance(), live);
  EXPECT_EQ(demo::Manager::inits, 0);
}

TEST_F(SingletionTest, ADestroyedInstanceCountsAsAbsent) {
  demo::Manager* first = demo::Manager::Instance();
  scene.Destroy(&first->GetObject());
  // Both objects are allocated at this point, so the addresses are sure to differ.
  demo::Manager* second = demo::Manager::Instance();  // still in memory until the frame ends
  EXPECT_NE(second, first);
  EXPECT_EQ(demo::Manager::inits, 2);
  scene.Step(0.02f);
  EXPECT_EQ(demo::Manager::Instance(), second);
  scene.Clear();
  // Existing looks without creating; the Instance call after it makes the third object, hence
  // three Init runs.
  EXPECT_EQ(demo::Manager::Existing(), nullptr);
  EXPECT_NE(demo::Manager::Instance(), nullptr);
  EXPECT_EQ(demo::Manager::inits, 3);
}

TEST_F(SingletionTest, SingletionIsMadeOnceAndCanBeReset) {
  EXPECT_FALSE(Holder::HasInstance());
  Holder& a = Holder::Instance();
  EXPECT_EQ(&Holder::Instance(), &a);
  EXPECT_EQ(Holder::inits, 1);
  Holder::ResetInstance();
  Holder::Instance();
  EXPECT_EQ(Holder::inits, 2);
}
