/*
 * Checks how a rigid body responds to impulses, forces, teleports, sleep, freezing and material
 * settings. The tests set a body up, advance the scene in steps of 0.02 seconds and compare the
 * pose or velocity with values worked out by hand. Several also read state straight after a
 * setter, before any step, so those setters must act at once. Where a whole path is predicted,
 * tolerances leave room for the error of stepping.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace physics_test;
using engine::RigidBodyConstraints;

TEST(RigidBodyTest, ImpulseChangesVelocityByImpulseOverMass) {
  struct Case {
    float mass;
    glm::vec3 impulse;
    glm::vec3 velocity;
  };
  const Case cases[] = {
      {1.0f, {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 20.0f}},
      {2.0f, {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 10.0f}},
      {0.5f, {3.0f, 0.0f, -1.0f}, {6.0f, 0.0f, -2.0f}},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    SceneObject* cube = s.Body("Cube", {0, 5, 0});
    auto* rb = cube->GetComponent<RigidBody>();
    rb->SetUseGravity(false);
    rb->SetMass(c.mass);  // before and after the body is in the world alike
    // The velocity is read before the first step, so the impulse must show at once: 20 on a mass
    // of 2 gives 10.
    rb->AddImpulse(c.impulse);
    EXPECT_NEAR(glm::length(rb->GetVelocity() - c.velocity), 0.0f, 1e-5f) << c.mass;
    s.Step(10);
    EXPECT_NEAR(glm::length(rb->GetVelocity() - c.velocity), 0.0f, 1e-4f) << "no drag, no gravity";
    // Ten steps are 0.2 seconds, so a speed of 10 carries the cube 2 units.
    EXPECT_NEAR(glm::length(cube->GetTransform().GetPosition() - (glm::vec3(0, 5, 0) + c.velocity * 0.2f)), 0.0f,
                1e-3f);
  }
}

TEST(RigidBodyTest, GravityDragAndConstraintsShapeTheMotion) {
  PhysicsScene s;
  // There is no ground and the bodies start 5 apart, so none touches another: Dragged drifts less
  // than 2 units and Locked about 1.
  auto* falling = s.Body("Falling", {0, 50, 0})->GetComponent<RigidBody>();
  auto* floating = s.Body("Floating", {5, 50, 0})->GetComponent<RigidBody>();
  floating->SetUseGravity(false);
  auto* dragged = s.Body("Dragged", {10, 50, 0})->GetComponent<RigidBody>();
  dragged->SetUseGravity(false);
  dragged->SetLinearDrag(5.0f);
  dragged->SetVelocity({10, 0, 0});
  auto* locked = s.Body("Locked", {15, 50, 0})->GetComponent<RigidBody>();
  locked->SetConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation);
  locked->AddImpulse({1, 5, 0});
  locked->AddTorqueImpulse({3, 3, 3});

  s.Step(50);  // one second
  // Gravity adds 9.81 * 0.02 per step, which after 50 steps makes 9.81.
  EXPECT_NEAR(falling->GetVelocity().y, -9.81f, 0.05f);
  EXPECT_LT(falling->GetObject().GetTransform().GetPosition().y, 46.0f);
  EXPECT_EQ(floating->GetObject().GetTransform().GetPosition(), glm::vec3(5, 50, 0));
  // (1 - 5 * 0.02)^50 of the speed is left.
  EXPECT_NEAR(dragged->GetVelocity().x, 10.0f * std::pow(0.9f, 50.0f), 0.01f);
  const auto& lockedPose = locked->GetObject().GetTransform();
  // Neither gravity nor the upward part of the impulse may move it, while x stays free and covers
  // about 1 unit.
  EXPECT_FLOAT_EQ(lockedPose.GetPosition().y, 50.0f);
  EXPECT_GT(lockedPose.GetPosition().x, 15.5f);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(glm::abs(glm::dot(lockedPose.GetRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);

  // Changed with the bodies already in the world: the falling one must keep its speed but gain no
  // more.
  s.world.SetGravity({0, 0, 0});
  const glm::vec3 before = falling->GetVelocity();
  s.Step(10);
  EXPECT_NEAR(glm::length(falling->GetVelocity() - before), 0.0f, 1e-4f);
}

TEST(RigidBodyTest, MovingTheTransformTeleportsTheBody) {
  PhysicsScene s;
  s.Ground();
  SceneObject* cube = s.Body("Cube", {0, 0.5f, 0});
  auto* kinematic = s.Body("Kinematic", {5, 3, 0})->GetComponent<RigidBody>();
  kinematic->SetKinematic(true);
  s.Step(5);
  cube->GetTransform().SetPosition({3, 10, -2});
  kinematic->GetObject().GetTransform().SetPosition({-5, 3, 0});
  s.Step(1);
  const glm::vec3 p = cube->GetTransform().GetPosition();
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.z, -2.0f, 1e-4f);
  // One step of falling costs only about 0.004, so a limit of 9.9 still proves that the body
  // started from the new height.
  EXPECT_GT(p.y, 9.9f);
  EXPECT_EQ(kinematic->GetObject().GetTransform().GetPosition(), glm::vec3(-5, 3, 0));
  // The jump is 10 units in one step; a velocity taken from that motion would be 500.
  EXPECT_NEAR(glm::length(kinematic->GetVelocity()), 0.0f, 1e-5f) << "a teleport gives no velocity";
  // The ray shows that the collider moved along with the transform. The ground lies under this
  // spot too, so the kinematic box has to be the closer hit.
  auto hit = s.world.Raycast({-5, 10, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &kinematic->GetObject());
}

TEST(RigidBodyTest, SettledBodySleepsAndRestsUntilWoken) {
  PhysicsScene s;
  s.Ground();
  auto* rb = s.Body("Cube", {0, 1.0f, 0})->GetComponent<RigidBody>();
  // The cube starts half a unit above the ground and falls only about 0.2 in these ten steps, so
  // it is still in the air.
  s.Step(10);
  EXPECT_FALSE(rb->IsResting());
  int steps = 0;
  // The cap turns a body that never sleeps into a failed assertion instead of an endless loop.
  while (!rb->IsSleeping() && steps < 500) {
    s.Step();
    ++steps;
  }
  ASSERT_TRUE(rb->IsSleeping()) << "a box on the ground falls asleep";
  EXPECT_TRUE(rb->IsResting());
  EXPECT_NEAR(rb->GetObject().GetTransform().GetPosition().y, 0.5f, 0.02f);
  rb->AddImpulse({0, 4, 0});
  EXPECT_FALSE(rb->IsSleeping());
  s.Step();
  EXPECT_FALSE(rb->IsResting());
  // The cube is off the ground here, yet it counts as resting once put to sleep, without a step in
  // between. So resting is no proof of contact.
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_TRUE(rb->IsResting());
}

// The game's pause: gravity off, kinematic, collider off, velocity kept by the caller; then back.
TEST(RigidBodyTest, FrozenBodyStaysAndThawsWithItsVelocity) {
  PhysicsScene s;
  s.Ground();
  SceneObject* cube = s.Body("Cube", {0, 0.5f, 0});
  SceneObject* other = s.Body("Other", {6, 0.5f, 0});
  auto* rb = cube->GetComponent<RigidBody>();
  auto* collider = cube->GetComponent<BoxCollider>();
  s.Step(5);
  rb->AddImpulse({5, 0, 0});
  s.Step(2);

  // Read before the switches below, because the caller has to hand this velocity back when
  // thawing.
  const glm::vec3 remembered = rb->GetVelocity();
  ASSERT_GT(remembered.x, 3.0f);
  const glm::vec3 frozenAt = cube->GetTransform().GetPosition();
  const glm::quat frozenRotation = cube->GetTransform().GetRotation();
  rb->SetUseGravity(false);
  rb->SetKinematic(true);
  collider->SetEnabled(false);
  s.Step(200);
  EXPECT_EQ(cube->GetTransform().GetPosition(), frozenAt);
  EXPECT_EQ(cube->GetTransform().GetRotation(), frozenRotation);
  // The ray starts 5 above the centre and ends 0.1 above it. An enabled cube would be hit at 4.5,
  // while the ground, at about 5.5, is out of reach.
  EXPECT_FALSE(s.world.Raycast(frozenAt + glm::vec3(0, 5, 0), {0, -1, 0}, 4.9f)) << "a frozen cube is not hit";
  // The other cube slides through the frozen one's place without being stopped.
  other->GetComponent<RigidBody>()->AddImpulse({-8, 0, 0});
  s.Step(100);
  EXPECT_LT(other->GetTransform().GetPosition().x, frozenAt.x - 1.0f);

  rb->SetUseGravity(true);
  rb->SetKinematic(false);
  collider->SetEnabled(true);
  rb->SetVelocity(remembered);
  EXPECT_EQ(rb->GetVelocity(), remembered);
  EXPECT_EQ(cube->GetTransform().GetPosition(), frozenAt);
  s.Step(1);
  const glm::vec3 moved = cube->GetTransform().GetPosition() - frozenAt;
  // At a speed of 5 a step covers 0.1. The speed was above 3, so a cube that thawed without its
  // velocity would miss by more than the tolerance.
  EXPECT_NEAR(moved.x, remembered.x * 0.02f, 0.02f) << "it goes on as before the pause";
  EXPECT_NEAR(cube->GetTransform().GetPosition().y, 0.5f, 0.05f) << "and stands on the ground again";
}

TEST(RigidBodyTest, DeactivatedBodyKeepsItsVelocityAndScaleShapesTheBox) {
  PhysicsScene s;
  SceneObject* cube = s.Body("Cube", {0, 0, 0});
  auto* rb = cube->GetComponent<RigidBody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, 3});
  cube->SetActive(false);
  // Deactivating takes the only body out of the world at once, before any step.
  EXPECT_EQ(s.world.GetObjectCount(), 0u);
  s.Step(10);
  EXPECT_EQ(cube->GetTransform().GetPosition(), glm::vec3(0.0f));
  cube->SetActive(true);
  EXPECT_EQ(rb->GetVelocity(), glm::vec3(0, 0, 3));

  cube->GetTransform().SetLocalScale({4, 1, 1});
  cube->GetComponent<BoxCollider>()->SetCenter({0.5f, 0, 0});  // 2 units right once scaled
  rb->SetVelocity({0, 0, 0});
  s.Step(1);
  auto hit = s.world.Raycast({10, 0, 0}, {-1, 0, 0}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 4.0f, 1e-3f) << "centre 2 + half of the 4-wide box";
  EXPECT_NEAR(cube->GetTransform().GetPosition().x, 0.0f, 1e-5f) << "the centre offset does not move the object";
  // Scaled again on its own, between steps, as a tween would.
  cube->GetTransform().SetLocalScale({2, 1, 1});
  // The new scale is checked only after a step, unlike the setters that are read back at once.
  s.Step(1);
  hit = s.world.Raycast({10, 0, 0}, {-1, 0, 0}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 2.0f, 1e-3f) << "centre 1 + half of the 2-wide box";
  EXPECT_NEAR(cube->GetTransform().GetPosition().x, 0.0f, 1e-5f);
}

TEST(RigidBodyTest, MaterialSetsSlideAndBounce) {
  struct Case {
    float friction;
    float bounciness;
  };
  // Runs one cube in a scene of its own and returns its final x and, as y, its greatest height
  // late in the run. Callers read just the half they need.
  auto run = [](const Case& c, glm::vec3 start, glm::vec3 velocity, int steps) {
    PhysicsScene s;
    // Ground and cube get the same values, so 0 and 1 come out the same whether the two are
    // multiplied or averaged.
    s.Ground()->GetComponent<BoxCollider>()->SetMaterial({c.friction, c.bounciness});
    SceneObject* cube = s.Body("Cube", start);
    cube->GetComponent<BoxCollider>()->SetMaterial({c.friction, c.bounciness});
    cube->GetComponent<RigidBody>()->SetVelocity(velocity);
    float highest = -1e9f;
    for (int i = 0; i < steps; ++i) {
      s.Step();
      // A drop from 3 takes about 0.71 seconds, or 36 steps, to reach the ground. Skipping the
      // steps up to 45 leaves out the fall itself, so only a bounce can raise the result.
      if (i > 45) highest = std::max(highest, cube->GetTransform().GetPosition().y);
    }
    return glm::vec2(cube->GetTransform().GetPosition().x, highest);
  };
  const float iceSlide = run({0.0f, 0.0f}, {0, 0.5f, 0}, {5, 0, 0}, 50).x;
  const float roughSlide = run({1.0f, 0.0f}, {0, 0.5f, 0}, {5, 0, 0}, 50).x;
  EXPECT_NEAR(iceSlide, 5.0f, 0.1f) << "no friction: a full second at 5 m/s";
  EXPECT_LT(roughSlide, 2.0f) << "friction 1 stops it within about 1.3 m";
  // Dropped from 3 m: a dead cube stays down after the first contact, a bouncy one comes back up.
  EXPECT_LT(run({0.6f, 0.0f}, {0, 3, 0}, {0, 0, 0}, 120).y, 0.6f);
  // A lossless bounce would return to 3; asking for 1.5 allows for energy lost in the contact. The
  // 120 steps last 2.4 seconds, long enough to include the top of the first bounce at about 1.43.
  EXPECT_GT(run({0.6f, 1.0f}, {0, 3, 0}, {0, 0, 0}, 120).y, 1.5f);
}
