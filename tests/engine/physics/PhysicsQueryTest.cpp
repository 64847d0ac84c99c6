/*
 * Checks ray casts and box overlaps against one small lane whose distances can be worked out by
 * hand. The lane is built and stepped once, then queried with different masks, trigger settings
 * and shapes. The overlap test also changes the lane partway through, so its later checks depend
 * on the earlier lines.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {
// Along z the boxes lie in a row with gaps between them: Near from 2.5 to 3.5, Zone from 5 to 6,
// Far from 7.5 to 8.5. The expected distances below follow from these faces.
struct Lane : PhysicsScene {
  Lane() {
    ground = Ground();
    ground->SetLayer("Ground");
    near = Static("Near", {0, 0.5f, 3}, glm::vec3(1.0f));
    far = Body("Far", {0, 0.5f, 8});
    far->SetLayer("Cube");
    zone = Trigger("Zone", {0, 0.5f, 5.5f}, glm::vec3(1.0f));
    Step();
  }
  SceneObject* ground;
  SceneObject* near;
  SceneObject* far;
  SceneObject* zone;
};
}  // namespace

TEST(PhysicsQueryTest, RaycastFindsTheClosestColliderOnTheMask) {
  Lane s;
  const uint32_t cubeOnly = engine::Layers::Mask(engine::Layers::NameToLayer("Cube"));
  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    float maxDistance;
    uint32_t mask;
    bool hitTriggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  // From z = -5 the near face at 2.5 is 7.5 away, so a reach of 7 falls short. The first direction
  // has length 2 and still expects 7.5: distance is in world units, not in multiples of the
  // direction.
  const Case cases[] = {
      {"closest first", {0, 0.5f, -5}, {0, 0, 2}, 100.0f, engine::PhysicsWorld::kAllLayers, false, "Near", 7.5f},
      {"mask skips the nearer box", {0, 0.5f, -5}, {0, 0, 1}, 100.0f, cubeOnly, false, "Far", 12.5f},
      {"triggers only when asked",
       {0, 0.5f, 4},
       {0, 0, 1},
       100.0f,
       engine::PhysicsWorld::kAllLayers,
       true,
       "Zone",
       1.0f},
      {"triggers skipped by default",
       {0, 0.5f, 4},
       {0, 0, 1},
       100.0f,
       engine::PhysicsWorld::kAllLayers,
       false,
       "Far",
       3.5f},
      {"too short", {0, 0.5f, -5}, {0, 0, 1}, 7.0f, engine::PhysicsWorld::kAllLayers, false, nullptr, 0.0f},
      {"down onto the ground", {10, 5, 10}, {0, -1, 0}, 10.0f, engine::PhysicsWorld::kAllLayers, false, "Ground", 5.0f},
      {"zero direction", {0, 0.5f, -5}, {0, 0, 0}, 100.0f, engine::PhysicsWorld::kAllLayers, false, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    auto hit = s.world.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.hitTriggers);
    // Leaving here also keeps the zero direction away from the normalize calls below, which would
    // divide by zero.
    if (!c.expected) {
      EXPECT_FALSE(hit) << c.what;
      continue;
    }
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->object->GetName(), c.expected) << c.what;
    EXPECT_EQ(hit->collider, hit->object->GetComponent<BoxCollider>()) << c.what;
    EXPECT_EQ(hit->rigidbody, hit->object->GetComponent<RigidBody>()) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-3f) << c.what;
    // Each ray that hits meets a face head on, so the normal must point straight back along it.
    EXPECT_NEAR(glm::dot(hit->normal, -glm::normalize(c.direction)), 1.0f, 1e-4f) << c.what;
  }
}

TEST(PhysicsQueryTest, OverlapBoxReturnsEachOverlappingColliderOnce) {
  Lane s;
  const glm::quat none(1, 0, 0, 0);
  // Sorting makes the check independent of the order of the results, while a collider returned
  // twice would still show up as a repeated name.
  auto names = [](const std::vector<BoxCollider*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->GetObject().GetName());
    std::sort(out.begin(), out.end());
    return out;
  };
  using V = std::vector<std::string>;
  // The query box spans y from 0.1 to 0.9, just clear of the ground's top at 0, so Ground is not
  // expected. With a half height of 2 further down it is.
  EXPECT_EQ(names(s.world.OverlapBox({0, 0.5f, 5.5f}, {0.5f, 0.4f, 3.0f}, none)), (V{"Far", "Near"}));
  EXPECT_EQ(
      names(s.world.OverlapBox({0, 0.5f, 5.5f}, {0.5f, 0.4f, 3.0f}, none, engine::PhysicsWorld::kAllLayers, true)),
      (V{"Far", "Near", "Zone"}));
  EXPECT_EQ(names(s.world.OverlapBox({0, 0.5f, 5.5f}, {2, 2, 6}, none)), (V{"Far", "Ground", "Near"}));
  const uint32_t groundMask = engine::Layers::Mask(engine::Layers::NameToLayer("Ground"));
  EXPECT_EQ(names(s.world.OverlapBox({0, 0.5f, 5.5f}, {2, 2, 6}, none, groundMask)), (V{"Ground"}));
  EXPECT_TRUE(s.world.OverlapBox({20, 5, 20}, {1, 1, 1}, none).empty());
  // Rotated 45 degrees about y, a thin bar reaches the box at x = 1.2 only when turned.
  const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  // Turning moves the bar's end by 1.5 * 0.707 = 1.06 on both axes, to about x = 0.14, z = 3.14,
  // inside Near. Unturned it stays between x = 1.15 and 1.25, past Near's side at 0.5.
  EXPECT_EQ(names(s.world.OverlapBox({1.2f, 0.5f, 4.2f}, {0.05f, 0.2f, 1.5f}, turned)), (V{"Near"}));
  EXPECT_TRUE(s.world.OverlapBox({1.2f, 0.5f, 4.2f}, {0.05f, 0.2f, 1.5f}, none).empty());

  // No step follows: the next query must already miss the disabled collider.
  s.near->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(names(s.world.OverlapBox({0, 0.5f, 5.5f}, {0.5f, 0.4f, 3.0f}, none)), (V{"Far"}));
  // The vector starts with one element to show that it is kept: the call returns 1 for what it
  // found, while the size becomes 2.
  std::vector<BoxCollider*> reused{nullptr};
  EXPECT_EQ(s.world.OverlapBox({0, 0.5f, 8}, {0.5f, 0.4f, 0.4f}, none, engine::PhysicsWorld::kAllLayers, reused), 1u);
  EXPECT_EQ(reused.size(), 2u) << "appends";
}
