/*
 * Replaces the global operator new with a counting one and steps a physics world until its buffers
 * have grown, then requires that further steps allocate nothing. Listeners on the cubes confirm
 * that contacts and triggers were reported.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsTestScene.h"

// Counts every operator new of this test program, so a warm physics step can show it needs none.
namespace {
std::atomic<long> g_news{0};
}

void* operator new(std::size_t size) {
  ++g_news;
  // malloc(0) may return null, which would look like a failure, so a size of 0 asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace physics_test;

namespace {
class CountingListener : public engine::Component, public engine::CollisionListener, public engine::TriggerListener {
 public:
  void OnCollisionStay(const Collision& c) override { points += c.contactCount; }
  void OnTriggerStay(BoxCollider&) override { ++triggers; }
  long points = 0;
  long triggers = 0;
};
}  // namespace

TEST(AllocationTest, WarmFixedStepAllocatesNothing) {
  PhysicsScene s;
  s.Ground();
  s.Trigger("Zone", {0, 1, 0}, {6, 2, 6});
  std::vector<RigidBody*> cubes;
  std::vector<CountingListener*> listeners;
  // Five rows of six cubes, from x -3 to 3 and from y 0.5 to 4.7.
  for (int i = 0; i < 30; ++i) {
    SceneObject* cube =
        s.Body("Cube", {-3.0f + 1.2f * static_cast<float>(i % 6), 0.5f + 1.05f * static_cast<float>(i / 6), 0});
    listeners.push_back(cube->AddComponent<CountingListener>());
    cubes.push_back(cube->GetComponent<RigidBody>());
  }
  auto step = [&](int i) {
    // A push every tenth step keeps contacts changing, each time on the next cube.
    if (i % 10 == 0) cubes[static_cast<size_t>(i / 10) % cubes.size()]->AddImpulse({1, 3, 0});
    s.world.FixedStep(s.scene, 0.02f);
  };
  // These 200 steps push cubes 0 to 19; the measured 100 push cubes 20 to 29.
  for (int i = 0; i < 200; ++i) step(i);
  const long before = g_news.load();
  for (int i = 200; i < 300; ++i) step(i);
  EXPECT_EQ(g_news.load() - before, 0);
  long points = 0, triggers = 0;
  for (auto* l : listeners) {
    points += l->points;
    triggers += l->triggers;
  }
  EXPECT_GT(points, 0) << "the steps did report contacts";
  EXPECT_GT(triggers, 0);
}
