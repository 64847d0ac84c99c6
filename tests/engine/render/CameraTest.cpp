#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CameraTest, PlusXShowsOnTheRightAndPlusYUp) {
  PerspectiveCamera cam;  // at the origin looking down +z
  Viewport vp{540, 960};
  glm::vec3 centre = cam.WorldToScreen({0, 0, 10}, vp);
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  EXPECT_GT(cam.WorldToScreen({1, 0, 10}, vp).x, 270.0f);
  EXPECT_LT(cam.WorldToScreen({0, 1, 10}, vp).y, 480.0f);
  EXPECT_LT(cam.WorldToScreen({0, 0, -5}, vp).z, 0.0f);  // behind
}

TEST(CameraTest, ScreenToWorldInvertsWorldToScreen) {
  PerspectiveCamera cam;
  cam.fovY = 50;
  cam.LookAt({0, 9.5f, -6.5f}, {0, 0, 7.5f});
  Viewport vp{540, 960};
  const glm::vec3 points[] = {{0, 0, 5}, {2.3f, 1.0f, 12.0f}, {-2, 0.5f, 1}};
  for (const glm::vec3& p : points) {
    glm::vec3 s = cam.WorldToScreen(p, vp);
    glm::vec3 back = cam.ScreenToWorld(s, vp);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
  }
  // A ray through the projection of a ground point hits that point.
  glm::vec3 ground(1.5f, 0, 8);
  Ray ray = cam.ScreenPointToRay(glm::vec2(cam.WorldToScreen(ground, vp)), vp);
  glm::vec3 hit;
  ASSERT_TRUE(ray.IntersectPlaneY(0, hit));
  EXPECT_NEAR(glm::distance(hit, ground), 0.0f, 1e-3f);
}

TEST(CameraTest, OrthoCameraMapsPixelsBothWays) {
  OrthoCamera ui;
  ui.halfHeight = 960;  // 1920 reference units over the screen height
  Viewport vp{540, 960};
  glm::vec3 s = ui.WorldToScreen({0, 0, 0}, vp);
  EXPECT_FLOAT_EQ(s.x, 270);
  EXPECT_FLOAT_EQ(s.y, 480);
  s = ui.WorldToScreen({100, 200, 0}, vp);
  EXPECT_FLOAT_EQ(s.x, 320);
  EXPECT_FLOAT_EQ(s.y, 380);
  glm::vec3 w = ui.ScreenToWorld(s, vp);
  EXPECT_FLOAT_EQ(w.x, 100);
  EXPECT_FLOAT_EQ(w.y, 200);
}

}  // namespace
}  // namespace engine
