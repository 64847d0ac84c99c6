/*
 * Converts points between world and screen for a perspective and an orthographic camera, and turns
 * pixels into rays that can be met with a horizontal plane. Both conversions carry depth in z, so
 * a WorldToScreen result can be passed back to ScreenToWorld. Matrices are rebuilt on each call,
 * so changes to camera fields need no update step.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

bool Ray::IntersectPlaneY(float height, glm::vec3& hit) const {
  // A nearly level ray would divide by almost zero. On either false return, hit is left unchanged.
  if (std::fabs(direction.y) < 1e-6f) return false;
  float t = (height - origin.y) / direction.y;
  if (t < 0.0f) return false;
  hit = origin + direction * t;
  return true;
}

void PerspectiveCamera::LookAt(const glm::vec3& eye, const glm::vec3& target) {
  position = eye;
  glm::vec3 f = glm::normalize(target - eye);
  glm::vec3 up(0, 1, 0);
  // Looking almost straight up or down makes up and forward nearly parallel, and their cross
  // product would vanish, so +z takes over. The eye and target must differ, or the direction
  // cannot be normalized.
  if (std::fabs(glm::dot(f, up)) > 0.999f) up = glm::vec3(0, 0, 1);
  // Left-handed basis: right = up x forward.
  glm::vec3 r = glm::normalize(glm::cross(up, f));
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  rotation = glm::normalize(glm::quat_cast(m));
}

glm::mat4 PerspectiveCamera::View() const {
  glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::inverse(world);
}

glm::mat4 PerspectiveCamera::Projection(const Viewport& vp) const {
  return glm::perspectiveLH_NO(glm::radians(fovY), vp.Aspect(), nearZ, farZ);
}

glm::vec3 PerspectiveCamera::WorldToScreen(const glm::vec3& world, const Viewport& vp) const {
  glm::vec4 viewPos = View() * glm::vec4(world, 1.0f);
  glm::vec4 clip = Projection(vp) * viewPos;
  // Clip w is the forward distance, near zero in the camera's own plane, where this avoids
  // dividing by zero. Behind the camera it stays negative and mirrors x and y, so callers should
  // check the returned z.
  float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  glm::vec3 ndc = glm::vec3(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * vp.width, (1.0f - (ndc.y * 0.5f + 0.5f)) * vp.height, viewPos.z};
}

glm::vec3 PerspectiveCamera::ScreenToWorld(const glm::vec3& screen, const Viewport& vp) const {
  // Half the view's height at distance 1; multiplying by depth scales it, and the aspect ratio
  // widens it for x.
  const float tanHalf = std::tan(glm::radians(fovY) * 0.5f);
  float nx = screen.x / vp.width * 2.0f - 1.0f;
  float ny = 1.0f - screen.y / vp.height * 2.0f;
  glm::vec3 local(nx * tanHalf * vp.Aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
  return position + rotation * local;
}

Ray PerspectiveCamera::ScreenPointToRay(const glm::vec2& screen, const Viewport& vp) const {
  glm::vec3 p = ScreenToWorld(glm::vec3(screen, 1.0f), vp);
  return Ray{position, glm::normalize(p - position)};
}

glm::vec3 OrthoCamera::WorldToScreen(const glm::vec3& world, const Viewport& vp) const {
  // With halfHeight 480 and a 960-pixel viewport, k is 1, so a point 100 units above the camera
  // centre lands at y = 380.
  float k = PixelsPerUnit(vp);
  return {vp.width * 0.5f + (world.x - position.x) * k, vp.height * 0.5f - (world.y - position.y) * k, world.z};
}

glm::vec3 OrthoCamera::ScreenToWorld(const glm::vec3& screen, const Viewport& vp) const {
  float k = PixelsPerUnit(vp);
  return {position.x + (screen.x - vp.width * 0.5f) / k, position.y - (screen.y - vp.height * 0.5f) / k, screen.z};
}

}  // namespace engine
