#pragma once
// CPU particles for merges and rewards: bursts of sprites (stars, sparks, notes) that fly, fall,
// spin and fade, stepped by game time. Drawn by Renderer::DrawParticles as camera-facing quads.
// The system has its own seeded random source so effects never disturb the game's draws.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Random.h"

namespace engine {

struct ParticleBurst {
  int count = 12;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // centre of the emission cone
  float coneDegrees = 180.0f;             // full cone angle; 360 = every direction
  float speedMin = 2.0f, speedMax = 5.0f;  // units per second
  float lifeMin = 0.5f, lifeMax = 0.9f;    // seconds
  float sizeStart = 0.35f, sizeEnd = 0.0f; // world units (quad side)
  Color colorStart = Color::White();
  Color colorEnd = Color::White().WithAlpha(0.0f);
  glm::vec3 gravity{0.0f, -9.0f, 0.0f};
  float drag = 1.5f;                       // velocity lost per second, as a fraction
  float spinMax = 360.0f;                  // degrees per second, random sign
  SpriteHandle sprite;                     // invalid: a soft round spark
  bool additive = false;
};

struct Particle {
  glm::vec3 position{0.0f}, velocity{0.0f}, gravity{0.0f};
  float age = 0.0f, life = 1.0f;
  float sizeStart = 0.0f, sizeEnd = 0.0f;
  float rotation = 0.0f, spin = 0.0f;  // degrees, degrees per second
  float drag = 0.0f;
  Color colorStart, colorEnd;
  SpriteHandle sprite;
  bool additive = false;

  float T() const { return life > 0 ? age / life : 1.0f; }
  float Size() const { return sizeStart + (sizeEnd - sizeStart) * T(); }
  Color GetColor() const;
};

class ParticleSystem {
 public:
  explicit ParticleSystem(uint64_t seed = 1, size_t capacity = 512);

  void Emit(const ParticleBurst& burst);
  // Advances every particle by dt seconds of game time and drops finished ones.
  void Update(float dt);
  void Clear() { m_particles.clear(); }
  size_t Count() const { return m_particles.size(); }
  const std::vector<Particle>& GetParticles() const { return m_particles; }

 private:
  std::vector<Particle> m_particles;
  size_t m_capacity;
  Random m_random;
};

// A ribbon behind a moving object: points older than `lifetime` seconds fade out and drop.
class Trail {
 public:
  float lifetime = 0.35f;
  float widthStart = 0.5f, widthEnd = 0.0f;
  Color colorStart = Color::White().WithAlpha(0.8f);
  Color colorEnd = Color::White().WithAlpha(0.0f);
  float minDistance = 0.05f;  // closer points are merged
  bool emitting = true;

  // Adds the object's position at game time `now`; call every frame while it moves.
  void AddPoint(const glm::vec3& position, double now);
  // Drops points older than the lifetime at game time `now`.
  void Update(double now);
  void Clear() { m_points.clear(); }

  struct Point {
    glm::vec3 position;
    double time;
  };
  const std::vector<Point>& GetPoints() const { return m_points; }
  double GetNow() const { return m_now; }

 private:
  std::vector<Point> m_points;  // oldest first
  double m_now = 0.0;
};

}  // namespace engine
