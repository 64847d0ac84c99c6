#include "engine/render/SceneComponents.h"

#include <gtest/gtest.h>

#include "RenderTestContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

TEST(SceneComponentsTest, CameraComponentFollowsItsObject) {
  Scene scene;
  SceneObject* o = scene.CreateObject("Main Camera");
  Camera* cam = o->AddComponent<Camera>();
  o->GetTransform().SetPosition({0, 5, -5});
  Viewport vp{540, 960};
  // Straight ahead of the camera is the screen centre.
  glm::vec3 s = cam->WorldToScreenPoint({0, 5, 10}, vp);
  EXPECT_NEAR(s.x, 270, 1e-3);
  EXPECT_NEAR(s.y, 480, 1e-3);
  EXPECT_NEAR(s.z, 15, 1e-3);
  glm::vec3 back = cam->ScreenToWorldPoint(s, vp);
  EXPECT_NEAR(glm::distance(back, glm::vec3(0, 5, 10)), 0, 1e-3);
  cam->orthographic = true;
  cam->orthographicSize = 480;
  o->GetTransform().SetPosition({0, 0, 0});
  s = cam->WorldToScreenPoint({10, 20, 0}, vp);
  EXPECT_FLOAT_EQ(s.x, 280);
  EXPECT_FLOAT_EQ(s.y, 460);
}

TEST(SceneComponentsTest, EffectsStepWithScaledGameTime) {
  Scene scene;
  SceneObject* o = scene.CreateObject("Fx");
  o->GetTransform().SetPosition({1, 2, 3});
  ParticleEffect* fx = o->AddComponent<ParticleEffect>(5u);
  TrailRenderer* trail = o->AddComponent<TrailRenderer>();
  ParticleBurst b;
  b.lifeMin = b.lifeMax = 0.5f;
  fx->Emit(b);
  ASSERT_EQ(fx->GetSystem().Count(), size_t(b.count));
  EXPECT_EQ(fx->GetSystem().GetParticles()[0].position, glm::vec3(1, 2, 3));
  scene.SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) scene.Step(0.02f);
  EXPECT_EQ(fx->GetSystem().Count(), size_t(b.count));  // paused game time
  scene.SetTimeScale(1.0f);
  for (int i = 0; i < 5; ++i) {
    o->GetTransform().SetPosition({1, 2, 3.0f + float(i)});
    scene.Step(0.02f);
  }
  EXPECT_GE(trail->trail.GetPoints().size(), 4u);
  for (int i = 0; i < 40; ++i) scene.Step(0.02f);
  EXPECT_EQ(fx->GetSystem().Count(), 0u);
}

TEST(SceneComponentsTest, DrawSceneDrawsEveryActiveMesh) {
  RenderTestContext ctx(64, 64);
  if (!ctx.Ok()) GTEST_SKIP() << "no GLES context: " << ctx.Error();
  Scene scene;
  SceneObject* camObj = scene.CreateObject("Camera");
  Camera* cam = camObj->AddComponent<Camera>();
  camObj->GetTransform().SetPosition({0, 0, -5});
  auto cube = MakeRoundedBox(glm::vec3(1), 0.1f);
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = scene.CreateObject("Cube");
    MeshRenderer* m = o->AddComponent<MeshRenderer>();
    m->mesh = cube;
    m->material.color = Color::Hex(0xE57373);
    o->GetTransform().SetPosition({float(i) - 1.0f, 0, 0});
    if (i == 2) o->SetActive(false);
  }
  Renderer& r = ctx.GetRenderer();
  r.BeginFrame(64, 64);
  r.DrawBackground(Color::Black(), Color::Black());
  DrawScene(r, scene, *cam, DirectionalLight{});
  r.EndFrame();
  EXPECT_EQ(r.GetStats().meshes, 2);
  Image img;
  ASSERT_TRUE(r.ReadPixels(img));
  // The cube in front of the camera is red where it faces us.
  Color c = img.GetPixel(32, 32);
  EXPECT_GT(c.r, 0.4f);
  EXPECT_GT(c.r, c.b * 1.5f);
}

}  // namespace
}  // namespace engine

#include "engine/render/Lane.h"

namespace engine {
namespace {

TEST(SceneComponentsTest, TheLaneIsASurfaceWithTwoRails) {
  Scene scene;
  LaneDesc d;
  SceneObject* lane = CreateLane(scene, d);
  ASSERT_NE(lane->Find("Surface"), nullptr);
  MeshRenderer* surface = lane->Find("Surface")->GetComponent<MeshRenderer>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->material.color, Color::Hex(0xE8ECF7));
  // The surface's top is at y = 0 and the rails sit outside its width.
  glm::vec3 top = surface->GetTransform().TransformPoint(glm::vec3(0, surface->mesh->boundsMax.y, 0));
  EXPECT_NEAR(top.y, 0.0f, 1e-5f);
  const float left = lane->Find("RailLeft")->GetTransform().GetPosition().x;
  const float right = lane->Find("RailRight")->GetTransform().GetPosition().x;
  EXPECT_LT(left, -d.width * 0.5f);
  EXPECT_GT(right, d.width * 0.5f);
}

}  // namespace
}  // namespace engine
