#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ParticleSystemTest, BurstsFlyFadeAndEndOnGameTime) {
  ParticleSystem ps(3);
  ParticleBurst b;
  b.count = 10;
  b.lifeMin = b.lifeMax = 0.5f;
  b.gravity = glm::vec3(0);
  b.drag = 0;
  b.direction = glm::vec3(0, 1, 0);
  b.coneDegrees = 0;  // straight up
  b.speedMin = b.speedMax = 2;
  ps.Emit(b);
  ASSERT_EQ(ps.Count(), 10u);
  for (int i = 0; i < 10; ++i) ps.Update(0.02f);  // 0.2 s
  for (const Particle& p : ps.GetParticles()) {
    EXPECT_NEAR(p.position.y, 0.4f, 1e-3f);
    EXPECT_NEAR(p.GetColor().a, 1.0f - 0.4f, 1e-3f);
  }
  ps.Update(0.0f);  // paused time moves nothing
  EXPECT_EQ(ps.Count(), 10u);
  for (int i = 0; i < 16; ++i) ps.Update(0.02f);
  EXPECT_EQ(ps.Count(), 0u);
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameBurst) {
  ParticleSystem a(42), b(42);
  ParticleBurst burst;
  a.Emit(burst);
  b.Emit(burst);
  a.Update(0.1f);
  b.Update(0.1f);
  ASSERT_EQ(a.Count(), b.Count());
  for (size_t i = 0; i < a.Count(); ++i)
    EXPECT_EQ(a.GetParticles()[i].position, b.GetParticles()[i].position);
}

TEST(ParticleSystemTest, TrailDropsPointsOlderThanItsLifetime) {
  Trail t;
  t.lifetime = 0.3f;
  t.minDistance = 0.01f;
  for (int i = 0; i < 10; ++i) t.AddPoint(glm::vec3(float(i), 0, 0), 0.1 * i);
  // At t = 0.9 only points from 0.6 on remain.
  EXPECT_EQ(t.GetPoints().size(), 4u);
  t.Update(2.0);
  EXPECT_TRUE(t.GetPoints().empty());
}

}  // namespace
}  // namespace engine
