#pragma once
// Cameras and the conversions between world and screen. World axes: +x right, +y up, +z
// forward (left-handed). A camera looks down its own +z; +x of the world shows on the right of
// the screen for a camera with the identity rotation. Screen points are pixels, origin top-left,
// +y down; the viewport is the drawable size.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct Viewport {
  float width = 540.0f;
  float height = 960.0f;
  float Aspect() const { return height > 0 ? width / height : 1.0f; }
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  // Where the ray meets the plane y = height; false when parallel or behind the origin.
  bool IntersectPlaneY(float height, glm::vec3& hit) const;
};

// The 3D play camera.
struct PerspectiveCamera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fovY = 60.0f;  // vertical field of view, degrees
  float nearZ = 0.1f;
  float farZ = 200.0f;

  // Looks from `eye` at `target` with world up +y.
  void LookAt(const glm::vec3& eye, const glm::vec3& target);
  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::mat4 View() const;
  glm::mat4 Projection(const Viewport& vp) const;

  // Screen pixel (x, y) of a world point, and in z its distance along the camera's forward axis
  // (negative: behind the camera).
  glm::vec3 WorldToScreen(const glm::vec3& world, const Viewport& vp) const;
  // The world point at screen pixel (x, y) and distance `depth` along the forward axis; the
  // inverse of WorldToScreen.
  glm::vec3 ScreenToWorld(const glm::vec3& screen, const Viewport& vp) const;
  Ray ScreenPointToRay(const glm::vec2& screen, const Viewport& vp) const;
};

// The UI's orthographic camera: world units are pixels of the reference canvas. `halfHeight`
// world units span half the screen height; the camera centre is at the screen centre.
struct OrthoCamera {
  glm::vec2 position{0.0f};  // world point at the screen centre
  float halfHeight = 480.0f;

  // World (x, y up) -> screen pixel (origin top-left, +y down); z passes through.
  glm::vec3 WorldToScreen(const glm::vec3& world, const Viewport& vp) const;
  glm::vec3 ScreenToWorld(const glm::vec3& screen, const Viewport& vp) const;
  float PixelsPerUnit(const Viewport& vp) const { return vp.height / (2.0f * halfHeight); }
};

}  // namespace engine
