/*
 * Emits, moves and retires particles, and keeps the time-stamped points of a trail. Emit copies a
 * burst's settings into its particles, so a later change to the burst doesn't reach them; Update
 * then ages them until their life is over. Trail works on absolute time instead of steps and
 * relies on its points being oldest first.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Particle::GetColor() const {
  float t = std::clamp(T(), 0.0f, 1.0f);
  return Color(colorStart.r + (colorEnd.r - colorStart.r) * t, colorStart.g + (colorEnd.g - colorStart.g) * t,
               colorStart.b + (colorEnd.b - colorStart.b) * t, colorStart.a + (colorEnd.a - colorStart.a) * t);
}

ParticleSystem::ParticleSystem(uint64_t seed, size_t capacity) : m_capacity(capacity), m_random(seed) {
  m_particles.reserve(capacity);
}

void ParticleSystem::Emit(const ParticleBurst& b) {
  glm::vec3 dir = glm::length(b.direction) > 1e-6f ? glm::normalize(b.direction) : glm::vec3(0, 1, 0);
  // A helper nearly parallel to dir would make the cross product vanish, so steep directions use
  // the x axis.
  glm::vec3 helper = std::fabs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 t1 = glm::normalize(glm::cross(helper, dir));
  glm::vec3 t2 = glm::cross(dir, t1);
  const float maxAngle = glm::radians(std::clamp(b.coneDegrees, 0.0f, 360.0f) * 0.5f);
  for (int i = 0; i < b.count; ++i) {
    // At capacity the oldest particle gives way; removals keep emission order, so it is at the
    // front.
    if (m_particles.size() >= m_capacity) m_particles.erase(m_particles.begin());
    // Uniform over the spherical cap of the cone.
    float cosMax = std::cos(maxAngle);
    // Equal steps in z cover equal areas of a sphere. A 180 degree cone draws z from 0 to 1, the
    // half around dir.
    float z = m_random.Range(cosMax, 1.0f);
    float phi = m_random.Range(0.0f, 2.0f * float(M_PI));
    float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 d = dir * z + t1 * (s * std::cos(phi)) + t2 * (s * std::sin(phi));
    Particle p;
    p.position = b.position;
    p.velocity = d * m_random.Range(b.speedMin, b.speedMax);
    p.gravity = b.gravity;
    p.life = std::max(0.01f, m_random.Range(b.lifeMin, b.lifeMax));
    p.sizeStart = b.sizeStart;
    p.sizeEnd = b.sizeEnd;
    p.rotation = m_random.Range(0.0f, 360.0f);
    p.spin = m_random.Range(-b.spinMax, b.spinMax);
    p.drag = b.drag;
    p.colorStart = b.colorStart;
    p.colorEnd = b.colorEnd;
    p.sprite = b.sprite;
    p.additive = b.additive;
    m_particles.push_back(p);
  }
}

void ParticleSystem::Update(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : m_particles) {
    p.age += dt;
    p.velocity += p.gravity * dt;
    // The floor stops a large step from reversing the motion: drag 1.5 and dt 1 would give -0.5.
    p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                   [](const Particle& p) { return p.age >= p.life; }),
                    m_particles.end());
}

void Trail::AddPoint(const glm::vec3& position, double now) {
  m_now = now;
  if (!emitting) return;
  if (!m_points.empty() && glm::distance(m_points.back().position, position) < minDistance) {
    // With two or more points the newest follows the object; a lone point stays put as the
    // ribbon's start.
    if (m_points.size() >= 2) {
      m_points.back().position = position;
      m_points.back().time = now;
    }
    Update(now);
    return;
  }
  m_points.push_back(Point{position, now});
  Update(now);
}

void Trail::Update(double now) {
  m_now = now;
  size_t drop = 0;
  while (drop < m_points.size() && now - m_points[drop].time > lifetime) ++drop;
  if (drop > 0) m_points.erase(m_points.begin(), m_points.begin() + long(drop));
}

}  // namespace engine
