#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

// Two cubes on the ground, B sent into A; both carry a recorder.
struct TwoCubes : PhysicsScene {
  // B starts `gap` to the right of A; 0 puts the two side by side, touching.
  explicit TwoCubes(float gap = 3.0f) {
    Ground();
    a = Body("A", {0, 0.5f, 0});
    b = Body("B", {1.0f + gap, 0.5f, 0});
    ra = a->AddComponent<ContactRecorder>();
    rb = b->AddComponent<ContactRecorder>();
  }
  // Sends B into A and steps until `done` holds (default: A has heard of B).
  void Collide(const std::function<bool()>& done = nullptr) {
    b->GetComponent<RigidBody>()->SetVelocity({-10, 0, 0});
    for (int i = 0; i < 100; ++i) {
      if (done ? done() : Enters(ra, "B") > 0) return;
      Step();
    }
  }
  int Enters(ContactRecorder* r, const std::string& other) const {
    int n = 0;
    for (const auto& e : r->entries) n += e.kind == "CollisionEnter" && e.other == other;
    return n;
  }
  SceneObject* a;
  SceneObject* b;
  ContactRecorder* ra;
  ContactRecorder* rb;
};

}  // namespace

TEST(ContactReportTest, TouchingCubesBothBeginOnceThenStayThenEndOnSeparation) {
  TwoCubes s;
  s.Step(3);
  EXPECT_EQ(s.Enters(s.ra, "Ground"), 1);
  EXPECT_EQ(s.Enters(s.ra, "B"), 0);
  s.Collide();
  ASSERT_EQ(s.Enters(s.ra, "B"), 1);
  EXPECT_EQ(s.Enters(s.rb, "A"), 1);
  // Both heard of it in the same step, with normals pushing each away from the other.
  const Collision& seenByA = s.ra->lastCollision;
  EXPECT_EQ(seenByA.object, s.b);
  EXPECT_EQ(seenByA.rigidbody, s.b->GetComponent<RigidBody>());
  EXPECT_EQ(seenByA.collider, s.b->GetComponent<BoxCollider>());
  ASSERT_GT(seenByA.contactCount, 0);
  for (const engine::ContactPoint& point : seenByA.GetContacts()) {
    EXPECT_LT(point.normal.x, -0.9f);
    EXPECT_NEAR(point.point.x, 0.5f + (s.a->GetTransform().GetPosition().x), 0.1f) << "on A's +x face";
  }
  EXPECT_GT(seenByA.relativeVelocity.x, 1.0f) << "A sees B coming at it from +x";

  // Pressed together: still one begin each, and stays on the following steps.
  s.b->GetComponent<RigidBody>()->SetVelocity({-2, 0, 0});
  s.Step(5);
  EXPECT_EQ(s.Enters(s.ra, "B"), 1);
  EXPECT_EQ(s.Enters(s.rb, "A"), 1);
  EXPECT_GE(s.rb->Count("CollisionStay"), 4);

  s.b->GetTransform().SetPosition({10, 0.5f, 0});
  s.Step(2);
  int exitsA = 0, exitsB = 0;
  for (const auto& e : s.ra->entries) exitsA += e.kind == "CollisionExit" && e.other == "B";
  for (const auto& e : s.rb->entries) exitsB += e.kind == "CollisionExit" && e.other == "A";
  EXPECT_EQ(exitsA, 1);
  EXPECT_EQ(exitsB, 1);
}

TEST(ContactReportTest, EndArrivesWhenTheOtherSideIsDisabledOrDestroyed) {
  // Destroyed objects go at the end of the frame: still there for the next step's report, gone
  // when the frame had no fixed step (paused).
  for (const std::string how : {"collider off", "deactivated", "destroyed", "destroyed while paused"}) {
    TwoCubes s(0.0f);
    s.Step(5);
    ASSERT_EQ(s.Enters(s.ra, "B"), 1) << how;
    if (how == "collider off") s.b->GetComponent<BoxCollider>()->SetEnabled(false);
    if (how == "deactivated") s.b->SetActive(false);
    if (how == "destroyed") s.scene.Destroy(s.b);
    if (how == "destroyed while paused") {
      s.scene.SetTimeScale(0.0f);
      s.scene.Destroy(s.b);
      s.Step(3);
      EXPECT_EQ(s.scene.Find("B"), nullptr);
      s.scene.SetTimeScale(1.0f);
    }
    s.Step(2);
    int exits = 0;
    bool otherGone = false;
    for (const auto& e : s.ra->entries)
      if (e.kind == "CollisionExit" && (e.other == "B" || e.other.empty())) {
        ++exits;
        otherGone = e.other.empty();
      }
    EXPECT_EQ(exits, 1) << how;
    EXPECT_EQ(otherGone, how == "destroyed while paused") << how;
    EXPECT_EQ(s.Enters(s.ra, "B"), 1) << how;
    const size_t before = s.ra->entries.size();
    s.Step(3);
    for (size_t i = before; i < s.ra->entries.size(); ++i) EXPECT_EQ(s.ra->entries[i].other, "Ground") << how;
  }
}

TEST(ContactReportTest, SwitchingAColliderOffAndOnStartsANewEpisode) {
  TwoCubes s(0.0f);
  s.Step(5);
  ASSERT_EQ(s.Enters(s.ra, "B"), 1);
  auto* collider = s.b->GetComponent<BoxCollider>();
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  s.Step(3);
  EXPECT_EQ(s.Enters(s.ra, "B"), 2);
  EXPECT_EQ(s.Enters(s.rb, "A"), 2);
  EXPECT_EQ(s.ra->Count("CollisionExit"), 1);
}

// The merge: the first side to hear of the contact removes both cubes and brings in another.
TEST(ContactReportTest, DestroyingAndDeactivatingInsideAReportIsSafe) {
  TwoCubes s;
  SceneObject* spare = s.Body("Spare", {0, 0.5f, 8});
  spare->SetActive(false);
  int handled = 0;
  auto merge = [&](SceneObject* self, SceneObject* other) {
    return [&, self, other](const Collision& c) {
      if (c.object != other || !self->IsActiveInHierarchy()) return;
      ++handled;
      other->SetActive(false);
      self->SetActive(false);
      s.scene.Destroy(other);
      s.scene.Destroy(self);
      spare->GetTransform().SetPosition({0, 0.5f, 0});
      spare->SetActive(true);
      spare->GetComponent<RigidBody>()->AddImpulse({0, 6.5f, 0});
    };
  };
  s.ra->onCollisionEnter = merge(s.a, s.b);
  s.rb->onCollisionEnter = merge(s.b, s.a);
  s.Collide([&] { return handled > 0; });
  EXPECT_EQ(handled, 1) << "the second side finds the pair gone";
  s.Step(30);
  EXPECT_EQ(s.scene.Find("A"), nullptr);
  EXPECT_EQ(s.scene.Find("B"), nullptr);
  EXPECT_EQ(s.world.GetObjectCount(), 2u) << "ground and spare";
  EXPECT_GT(spare->GetTransform().GetPosition().y, 0.6f) << "the spare was thrown up from the old place";
}

TEST(ContactReportTest, RestingCubeInATriggerGetsStayEveryStepAlsoAsleep) {
  PhysicsScene s;
  s.Ground();
  SceneObject* zone = s.Trigger("GaneOverTrigger", {0, 1, 0}, {4, 2, 4});
  auto* zoneRecorder = zone->AddComponent<ContactRecorder>();
  SceneObject* cube = s.Body("Cube", {0, 0.6f, 0});
  auto* recorder = cube->AddComponent<ContactRecorder>();
  auto* rb = cube->GetComponent<RigidBody>();
  SceneObject* held = s.Body("Held", {1.5f, 1.5f, 1.5f}, glm::vec3(0.5f));
  held->GetComponent<RigidBody>()->SetKinematic(true);
  s.Step(1);
  EXPECT_EQ(recorder->Count("TriggerEnter"), 1);
  EXPECT_EQ(zoneRecorder->Count("TriggerEnter"), 2) << "the cube and the kinematic box; a static trigger never "
                                                        "pairs with the static ground";
  for (int i = 0; i < 400 && !rb->IsSleeping(); ++i) s.Step();
  ASSERT_TRUE(rb->IsSleeping());
  const int before = recorder->Count("TriggerStay");
  s.Step(50);
  EXPECT_EQ(recorder->Count("TriggerStay"), before + 50);
  EXPECT_TRUE(rb->IsSleeping()) << "reports do not keep the body awake";
  EXPECT_TRUE(rb->IsResting());
  EXPECT_EQ(recorder->Count("TriggerEnter"), 1);
  EXPECT_EQ(recorder->Count("TriggerExit"), 0);
  EXPECT_EQ(recorder->Count("CollisionEnter"), 1) << "the ground, not the trigger";

  // Frozen: the collider goes off and the trigger reports end.
  cube->GetComponent<BoxCollider>()->SetEnabled(false);
  s.Step(2);
  EXPECT_EQ(recorder->Count("TriggerExit"), 1);
  EXPECT_EQ(zoneRecorder->Count("TriggerExit"), 1);
  const int stays = recorder->Count("TriggerStay");
  s.Step(5);
  EXPECT_EQ(recorder->Count("TriggerStay"), stays);
}

TEST(ContactReportTest, LayerMatrixBlocksAPair) {
  PhysicsScene s;
  const int cubeLayer = engine::Layers::NameToLayer("Cube");
  const int fragmentLayer = engine::Layers::NameToLayer("Fragment");
  const int triggerLayer = engine::Layers::NameToLayer("Trigger");
  ASSERT_GE(cubeLayer, 0);
  s.world.SetLayerCollision("Cube", "Fragment", false);
  s.world.SetLayerCollision(cubeLayer, triggerLayer, false);
  EXPECT_FALSE(s.world.GetLayerCollision(fragmentLayer, cubeLayer));
  EXPECT_TRUE(s.world.GetLayerCollision(cubeLayer, cubeLayer));
  SceneObject* fragment = s.Static("Fragment", {0, 0, 0}, {4, 1, 4});
  fragment->SetLayer("Fragment");
  SceneObject* zone = s.Trigger("Zone", {0, 3, 0}, {4, 1, 4});
  zone->SetLayer("Trigger");
  SceneObject* cube = s.Body("Cube", {0, 5, 0});
  cube->SetLayer(cubeLayer);
  auto* recorder = cube->AddComponent<ContactRecorder>();
  s.Step(100);
  EXPECT_LT(cube->GetTransform().GetPosition().y, -5.0f) << "fell through the fragment";
  EXPECT_TRUE(recorder->entries.empty());

  // Back on the default layer it lands on the slab.
  cube->SetLayer(engine::Layers::kDefault);
  cube->GetTransform().SetPosition({0, 5, 0});
  cube->GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
  s.Step(100);
  EXPECT_NEAR(cube->GetTransform().GetPosition().y, 1.0f, 0.05f);
  EXPECT_EQ(recorder->Count("TriggerEnter"), 1);
  EXPECT_EQ(recorder->Count("CollisionEnter"), 1);
}

namespace {
// Hears only the start and end of a contact.
class EnterExitOnly : public engine::Component, public engine::CollisionListener {
 public:
  void OnCollisionEnter(const Collision&) override { ++enters; }
  void OnCollisionExit(const Collision&) override { ++exits; }
  int enters = 0, exits = 0;
};
}  // namespace

// Stay goes only to types that override it; a listener switched on while a body rests (asleep)
// hears the Stays from then on, and switched off hears none.
TEST(ContactReportTest, StayReachesOnlyItsListenersAlsoWhenTheyAreSwitchedOnLater) {
  PhysicsScene s;
  s.Ground();
  SceneObject* cube = s.Body("Cube", {0, 0.6f, 0});
  auto* edges = cube->AddComponent<EnterExitOnly>();
  auto* recorder = cube->AddComponent<ContactRecorder>();
  recorder->SetEnabled(false);
  auto* rb = cube->GetComponent<RigidBody>();
  for (int i = 0; i < 400 && !rb->IsSleeping(); ++i) s.Step();
  ASSERT_TRUE(rb->IsSleeping());
  EXPECT_EQ(edges->enters, 1);
  EXPECT_EQ(recorder->Count("CollisionStay"), 0);

  recorder->SetEnabled(true);
  s.Step(10);
  EXPECT_EQ(recorder->Count("CollisionStay"), 10) << "every step, the body asleep";
  recorder->SetEnabled(false);
  s.Step(5);
  EXPECT_EQ(recorder->Count("CollisionStay"), 10);
  EXPECT_TRUE(rb->IsSleeping());

  cube->GetTransform().SetPosition({0, 5, 0});
  s.Step(2);
  EXPECT_EQ(edges->exits, 1) << "the end still reaches the type that never listened for Stay";
}

// On a still board the reports of resting pairs come from the last step's records; a listener that
// switches a collider off in one of those reports still gets the pair's exit, on the next step.
TEST(ContactReportTest, ColliderSwitchedOffInAStayOfAStillBoardEndsItsPair) {
  PhysicsScene s;
  s.Ground();
  SceneObject* cube = s.Body("Cube", {0, 0.6f, 0});
  auto* recorder = cube->AddComponent<ContactRecorder>();
  auto* rb = cube->GetComponent<RigidBody>();
  for (int i = 0; i < 400 && !rb->IsSleeping(); ++i) s.Step();
  ASSERT_TRUE(rb->IsSleeping());
  s.Step(5);
  int staysSeen = 0;
  recorder->onCollisionStay = [&](const Collision&) {
    if (++staysSeen == 3) cube->GetComponent<BoxCollider>()->SetEnabled(false);
  };
  s.Step(3);
  ASSERT_EQ(staysSeen, 3);
  EXPECT_EQ(recorder->Count("CollisionExit"), 0);
  s.Step(1);
  EXPECT_EQ(recorder->Count("CollisionExit"), 1) << "the ground pair ends the step after";
  s.Step(5);
  EXPECT_EQ(staysSeen, 3) << "no more reports of a pair that ended";
  EXPECT_EQ(recorder->Count("CollisionExit"), 1);
}
