#include "engine/render/SceneComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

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
  EXPECT_EQ(r.GetStats().drawCalls, 2) << "the background, then both cubes in one instanced draw";
  Image img;
  ASSERT_TRUE(r.ReadPixels(img));
  // The cube in front of the camera is red where it faces us.
  Color c = img.GetPixel(32, 32);
  EXPECT_GT(c.r, 0.4f);
  EXPECT_GT(c.r, c.b * 1.5f);
}

// Opaque meshes of one mesh and material kind go out in one draw, each instance with its own
// colour; a blended mesh and another highlight each take a draw of their own.
TEST(SceneComponentsTest, OneDrawPerMeshAndMaterialKindEachInstanceInItsOwnColour) {
  RenderTestContext ctx(96, 32);
  if (!ctx.Ok()) GTEST_SKIP() << "no GLES context: " << ctx.Error();
  PerspectiveCamera camera;
  camera.position = {0, 0, -6};
  auto cube = MakeRoundedBox(glm::vec3(0.9f), 0.1f, 2);
  Renderer& r = ctx.GetRenderer();
  r.BeginFrame(96, 32);
  r.DrawBackground(Color::Black(), Color::Black());
  r.Begin3D(camera, DirectionalLight{});
  const Color colours[3] = {Color::Hex(0xE57373), Color::Hex(0x81C784), Color::Hex(0x4FC3F7)};
  for (int i = 0; i < 3; ++i) {
    Material m;
    m.color = colours[i];
    r.DrawMesh(cube, m, glm::translate(glm::mat4(1.0f), glm::vec3(1.2f * float(1 - i), 0, 0)));
  }
  Material shiny;
  shiny.specular = 0.9f;
  r.DrawMesh(cube, shiny, glm::translate(glm::mat4(1.0f), glm::vec3(0, 3, 0)));  // off screen, still drawn
  Material glass;
  glass.alpha = 0.5f;
  r.DrawMesh(cube, glass, glm::translate(glm::mat4(1.0f), glm::vec3(0, -3, 0)));
  r.End3D();
  r.EndFrame();
  const RenderStats& stats = r.GetStats();
  EXPECT_EQ(stats.meshes, 5);
  EXPECT_EQ(stats.drawCalls, 4) << "background, three cubes, the shiny one, the glass one";
  EXPECT_EQ(stats.indices, 6 + 5 * int(cube->indices.size()));
  EXPECT_EQ(stats.frame, 1);
  EXPECT_GE(stats.cpuMs, 0.0);
  Image img;
  ASSERT_TRUE(r.ReadPixels(img));
  // Each cube shows its own colour where it stands on screen.
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 at = camera.WorldToScreen(glm::vec3(1.2f * float(1 - i), 0, -0.45f), Viewport{96, 32});
    const Color c = img.GetPixel(int(at.x), int(at.y));
    const float want[3] = {colours[i].r, colours[i].g, colours[i].b};
    const float got[3] = {c.r, c.g, c.b};
    const int strongest = int(std::max_element(want, want + 3) - want);
    for (int k = 0; k < 3; ++k) {
      if (k == strongest) continue;
      EXPECT_GT(got[strongest], got[k]) << "cube " << i << " channel " << k;
    }
  }
}

}  // namespace
}  // namespace engine
