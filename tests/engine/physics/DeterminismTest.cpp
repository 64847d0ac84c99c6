/*
 * Builds the same pile of cubes in separate scenes, bumps it while it runs and compares the final
 * states bit for bit. Layout and bumps draw from each scene's own seeded random source, so the
 * order of the draws is part of what has to repeat. A run with another seed guards against a
 * comparison that would pass whatever happened.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

// A lane with a pile of cubes, launched and bumped from the scene's seeded random source.
struct Pile : PhysicsScene {
  explicit Pile(uint64_t seed) {
    scene.GetRandom().Seed(seed);
    Static("Lane", {0, -0.5f, 0}, {6, 1, 30});
    Static("WallL", {-3.5f, 1, 0}, {1, 3, 30});
    Static("WallR", {3.5f, 1, 0}, {1, 3, 30});
    for (int i = 0; i < 24; ++i) {
      // Braces evaluate left to right, so x is drawn before z. The heights cycle through 0.5, 1.6,
      // 2.7 and 3.8.
      SceneObject* cube = Body("Cube" + std::to_string(i),
                               {scene.GetRandom().Range(-2.0f, 2.0f), 0.5f + 1.1f * static_cast<float>(i % 4),
                                scene.GetRandom().Range(-10.0f, 10.0f)});
      cubes.push_back(cube->GetComponent<RigidBody>());
    }
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) {
      // The first bump lands before the first step; 1000 steps give ten bumps, at 0, 100 and so on
      // to 900.
      if (i % 100 == 0) {
        RigidBody* rb = cubes[static_cast<size_t>(scene.GetRandom().Range(0, static_cast<int>(cubes.size())))];
        rb->AddImpulse({scene.GetRandom().Range(-3.0f, 3.0f), 4.0f, scene.GetRandom().Range(-15.0f, 15.0f)});
      }
      Step();
    }
  }
  std::vector<RigidBody*> cubes;
};

// Comparing bytes is stricter than ==: 0.0 and -0.0 count as different.
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(DeterminismTest, SameSeedGivesBitIdenticalPosesAfterAThousandSteps) {
  Pile first(7), second(7), other(8);
  first.Run(1000);
  second.Run(1000);
  other.Run(1000);
  bool anyDifferent = false;
  for (size_t i = 0; i < first.cubes.size(); ++i) {
    const auto& a = first.cubes[i]->GetTransform();
    const auto& b = second.cubes[i]->GetTransform();
    EXPECT_TRUE(SameBits(a.GetPosition(), b.GetPosition())) << i;
    EXPECT_TRUE(SameBits(a.GetRotation(), b.GetRotation())) << i;
    EXPECT_TRUE(SameBits(first.cubes[i]->GetVelocity(), second.cubes[i]->GetVelocity())) << i;
    anyDifferent |= !SameBits(a.GetPosition(), other.cubes[i]->GetTransform().GetPosition());
  }
  EXPECT_TRUE(anyDifferent) << "another seed plays differently, so the poses do depend on the run";
}
