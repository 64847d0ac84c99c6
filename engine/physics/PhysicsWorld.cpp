#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <typeinfo>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerListener.h"
#include "engine/physics/detail/BoxOverlap.h"
#include "engine/physics/detail/PhysicsProxy.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

using detail::PhysicsProxy;
using detail::ProxyOf;
using detail::ToBt;
using detail::ToGlm;

namespace {

constexpr char kTag[] = "PHYSICS";
// Contact points closer than this count as touching, so resting contacts do not flicker.
constexpr float kContactOffset = 0.01f;
constexpr float kMaxBoxMargin = 0.04f;
constexpr float kMinExtent = 1e-3f;
constexpr float kMaxRayDistance = 1e6f;
constexpr size_t kDefaultObjects = 64;
constexpr size_t kDefaultPairs = 256;

using LayerMatrix = std::array<uint32_t, Layers::kCount>;

int ClampLayer(int layer) { return std::clamp(layer, 0, Layers::kCount - 1); }

bool LayersCollide(const LayerMatrix& matrix, int a, int b) {
  return ((matrix[static_cast<size_t>(a)] >> static_cast<uint32_t>(b)) & 1u) != 0;
}

// Our drag removes drag*dt of the velocity per step; Bullet scales it by (1 - damping)^dt.
float DragToDamping(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  const float kept = 1.0f - drag * dt;
  if (kept <= 0.0f) return 1.0f;
  return std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
}

bool Participates(const PhysicsProxy* p) {
  return p && p->alive && !p->object->IsDestroying() && p->collider && !p->collider->IsDestroying();
}

bool Queryable(const PhysicsProxy* p, uint32_t layerMask, bool hitTriggers) {
  if (!p || !p->alive || !(p->solid || (hitTriggers && p->trigger))) return false;
  if (p->object->IsDestroying()) return false;
  return (layerMask & Layers::Mask(p->layer)) != 0;
}

struct PairFilter final : btOverlapFilterCallback {
  const LayerMatrix* matrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const PhysicsProxy* a = ProxyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PhysicsProxy* b = ProxyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    if (a->solid && b->solid) {
      // Static and kinematic colliders never push each other.
      if (!a->dynamic && !b->dynamic) return false;
    } else if ((a->trigger && b->solid) || (a->solid && b->trigger)) {
      // A trigger watches what moves: a static volume over the static lane is never a pair.
      if (!a->dynamic && !a->kinematic && !b->dynamic && !b->kinematic) return false;
    } else {
      return false;
    }
    return LayersCollide(*matrix, a->layer, b->layer);
  }
};

// A pair with a trigger gets no contact points from Bullet: the world tests its two boxes itself
// (CollectTriggerOverlaps), which costs a fraction of the box-box detector and its manifold.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const PhysicsProxy* a = ProxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  const PhysicsProxy* b = ProxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  if ((a && a->trigger) || (b && b->trigger)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

enum class EventKind : uint8_t { Enter, Stay, Exit };

struct ContactRecord {
  uint64_t key = 0;  // lower contact id in the high half
  bool trigger = false;
  uint8_t reached = 0;  // bit per side that has been told about this episode
  uint32_t ids[2] = {0, 0};
  WeakRef<SceneObject> objects[2];
  WeakRef<BoxCollider> colliders[2];
  WeakRef<RigidBody> bodies[2];
  glm::vec3 velocities[2];
  std::array<ContactPoint, Collision::kMaxContacts> points{};  // normals point from side 1 to side 0
  int pointCount = 0;
  detail::PhysicsProxy* proxies[2] = {nullptr, nullptr};  // theirs while their contact ids match
};

struct PendingEvent {
  EventKind kind;
  uint32_t index;  // into the previous records for exits, the current ones otherwise
};

// A pair's key: the lower contact id in the high half, so either order of the sides gives it.
uint64_t PairKey(const PhysicsProxy& a, const PhysicsProxy& b) {
  const uint32_t low = std::min(a.contactId, b.contactId), high = std::max(a.contactId, b.contactId);
  return (static_cast<uint64_t>(low) << 32) | high;
}

struct KeyIndex {
  uint64_t key;
  uint32_t index;
};

// Which listener interfaces a component type implements, found once per type. Whether it
// listens for Stay is learnt from the first Stay it gets: the interfaces' own empty OnXxxStay
// leave a mark (see detail::g_stayUnheard), and the type hears no more Stay reports.
struct ListenerKinds {
  const std::type_info* type;
  bool collision;
  bool trigger;
  bool collisionStay;
  bool triggerStay;
  // Where the listener interfaces sit in an object of this type: a cross-cast costs a walk of the
  // type's bases on every report, and a board reports hundreds a second. Found once with
  // dynamic_cast; an object of a given complete type has one layout.
  std::ptrdiff_t toCollision;
  std::ptrdiff_t toTrigger;
};

template <class Listener>
Listener* ListenerAt(Component* c, std::ptrdiff_t offset) {
  return reinterpret_cast<Listener*>(reinterpret_cast<char*>(c) + offset);
}

template <class Listener>
std::ptrdiff_t OffsetOf(Component& c) {
  Listener* l = dynamic_cast<Listener*>(&c);
  return l ? reinterpret_cast<char*>(l) - reinterpret_cast<char*>(&c) : 0;
}

// Bullet's pools of contact manifolds and pair algorithms. Its defaults (4,096 each) are megabytes
// written through at start-up; a lane holds a few hundred pairs, and past the pool Bullet simply
// allocates, so this changes what start-up costs, not what a step computes.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  PairFilter filter;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  LayerMatrix matrix;
  float fixedDeltaTime = 0.02f;
  uint32_t nextContactId = 1;

  std::vector<std::unique_ptr<PhysicsProxy>> storage;
  std::vector<PhysicsProxy*> freeList;
  std::vector<PhysicsProxy*> active;
  std::vector<PhysicsProxy*> dirty;
  std::vector<PhysicsProxy*> wokenTriggers;

  // Records stay where they were made; the order lists sort them by key for the diff.
  std::vector<ContactRecord> current;
  std::vector<ContactRecord> previous;
  std::vector<KeyIndex> currentOrder;
  std::vector<KeyIndex> previousOrder;
  std::vector<PendingEvent> events;
  std::vector<ListenerKinds> listenerKinds;
  uint64_t kindsEpoch = 0;
  bool recordsInPlace = false;  // this step's records are last step's, each at its old place
  bool moved = false;           // a collider was placed, moved, resized or rebuilt since the last step
  bool anyAwake = false;        // a body or trigger was awake going into this step
  bool reportedSeen = false;    // reportedStructure holds the scene's structure when the records were last made
  uint64_t reportedStructure = 0;
  bool structureSeen = false;    // lastStructure holds the scene's structure after the last step
  uint64_t lastStructure = 0;
  Scene* scene = nullptr;  // the scene of the step being reported

  btBoxShape queryShape{btVector3(0.5f, 0.5f, 0.5f)};
  btCollisionObject queryObject;

  Impl() {
    matrix.fill(0xffffffffu);
    filter.matrix = &matrix;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&NearCallback);
    queryObject.setCollisionShape(&queryShape);
  }

  PhysicsProxy* NewProxy(SceneObject& object) {
    if (freeList.empty()) {
      storage.push_back(std::make_unique<PhysicsProxy>());
      freeList.push_back(storage.back().get());
    }
    PhysicsProxy* p = freeList.back();
    freeList.pop_back();
    p->object = &object;
    p->objectRef.Reset(&object);
    p->alive = true;
    p->contactId = 0;
    p->solid = p->trigger = p->dynamic = p->kinematic = false;
    p->restoreVelocity = false;
    p->stayKnown = false;
    p->rigid.setLinearVelocity(btVector3(0, 0, 0));
    p->rigid.setAngularVelocity(btVector3(0, 0, 0));
    p->rigid.clearForces();
    p->activeIndex = active.size();
    active.push_back(p);
    return p;
  }

  void FreeProxy(PhysicsProxy* p) {
    if (p->inWorld) {
      world.removeRigidBody(&p->rigid);
      p->inWorld = false;
    }
    const size_t index = p->activeIndex;
    active[index] = active.back();
    active[index]->activeIndex = index;
    active.pop_back();
    p->alive = false;
    p->dirty = false;
    p->object = nullptr;
    p->objectRef.Reset();
    p->collider = nullptr;
    p->colliderRef.Reset();
    p->body = nullptr;
    p->bodyRef.Reset();
    freeList.push_back(p);
  }

  static PhysicsProxy* FindProxy(SceneObject& object) {
    for (const auto& c : object.GetComponents()) {
      if (auto* collider = dynamic_cast<BoxCollider*>(c.get()); collider && collider->m_proxy) return collider->m_proxy;
      if (auto* body = dynamic_cast<RigidBody*>(c.get()); body && body->m_proxy) return body->m_proxy;
    }
    return nullptr;
  }

  void MarkDirty(PhysicsProxy* p) {
    moved = true;
    if (!p || p->dirty) return;
    p->dirty = true;
    dirty.push_back(p);
  }

  void FlushDirty() {
    // Rebuild cannot mark more proxies dirty, so the list is stable while it runs.
    for (PhysicsProxy* p : dirty)
      if (p->alive && p->dirty) Rebuild(*p);
    dirty.clear();
  }

  btTransform BodyTransform(const PhysicsProxy& p, const glm::vec3& position, const glm::quat& rotation) const {
    return btTransform(ToBt(rotation), ToBt(position + rotation * p.offset));
  }

  // Box size from the collider and the transform's scale.
  static void ApplyShape(PhysicsProxy& p) {
    const BoxCollider* c = p.collider;
    glm::vec3 extents = glm::abs((c ? c->m_size : glm::vec3(1.0f)) * p.syncedScale);
    extents = glm::max(extents, glm::vec3(kMinExtent));
    p.shape.setLocalScaling(ToBt(extents));
    p.shape.setMargin(std::min(kMaxBoxMargin, 0.1f * std::min({extents.x, extents.y, extents.z})));
    p.offset = c ? c->m_center * p.syncedScale : glm::vec3(0.0f);
  }

  static void ApplyMass(PhysicsProxy& p) {
    btVector3 inertia(0, 0, 0);
    p.shape.calculateLocalInertia(p.body->m_mass, inertia);
    p.rigid.setMassProps(p.body->m_mass, inertia);
  }

  // A scale change (a cube popping in, say) keeps the body in Bullet with its contacts.
  void Rescale(PhysicsProxy& p, const glm::vec3& scale) {
    moved = true;
    p.syncedScale = scale;
    ApplyShape(p);
    if (p.dynamic) ApplyMass(p);
    const Transform& t = p.object->GetTransform();
    Teleport(p, t.GetPosition(), t.GetRotation());
  }

  // Takes the proxy out of Bullet, configures it from its components and transform, and puts it
  // back. Removal drops every pair and contact manifold of the old configuration.
  void Rebuild(PhysicsProxy& p) {
    moved = true;
    p.dirty = false;
    if (p.inWorld) {
      world.removeRigidBody(&p.rigid);
      p.inWorld = false;
    }
    const Transform& t = p.object->GetTransform();
    p.syncedPosition = t.GetPosition();
    p.syncedRotation = t.GetRotation();
    p.syncedScale = t.GetLossyScale();
    p.layer = ClampLayer(p.object->GetLayer());

    const BoxCollider* c = p.collider;
    const RigidBody* b = p.body;
    ApplyShape(p);

    const bool solid = c && !c->m_trigger;
    const bool trigger = c && c->m_trigger;
    if (p.contactId == 0 || solid != p.solid || trigger != p.trigger) p.contactId = nextContactId++;
    p.solid = solid;
    p.trigger = trigger;
    p.kinematic = b && b->m_kinematic;
    p.dynamic = b && !b->m_kinematic;

    int flags =
        p.rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (p.dynamic) {
      ApplyMass(p);
      const RigidBodyConstraints k = b->m_constraints;
      p.rigid.setLinearFactor(btVector3(HasConstraint(k, RigidBodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                        HasConstraint(k, RigidBodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                        HasConstraint(k, RigidBodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
      p.rigid.setAngularFactor(btVector3(HasConstraint(k, RigidBodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                         HasConstraint(k, RigidBodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                         HasConstraint(k, RigidBodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
      p.rigid.setDamping(DragToDamping(b->m_linearDrag, fixedDeltaTime),
                         DragToDamping(b->m_angularDrag, fixedDeltaTime));
    } else {
      p.rigid.setMassProps(0.0f, btVector3(0, 0, 0));
      flags |= p.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
      if (!p.kinematic) {
        p.rigid.setLinearVelocity(btVector3(0, 0, 0));
        p.rigid.setAngularVelocity(btVector3(0, 0, 0));
      }
    }
    p.rigid.setCollisionFlags(flags);
    const int bodyFlags = p.rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    p.rigid.setFlags(b && !b->m_useGravity ? bodyFlags | BT_DISABLE_WORLD_GRAVITY : bodyFlags);
    const btTransform xf = BodyTransform(p, p.syncedPosition, p.syncedRotation);
    p.rigid.setCenterOfMassTransform(xf);
    p.rigid.setInterpolationWorldTransform(xf);
    p.writtenOrigin = xf.getOrigin();
    p.writtenRotation = xf.getRotation();
    const PhysicsMaterial material = c ? c->m_material : PhysicsMaterial{};
    p.rigid.setFriction(material.friction);
    p.rigid.setRestitution(material.bounciness);

    world.addRigidBody(&p.rigid);
    p.inWorld = true;
    p.syncedChanges = t.GetChangeCount();
    if (trigger && !b) WakeTrigger(p);
    if (p.dynamic) {
      p.rigid.setGravity(b->m_useGravity ? world.getGravity() : btVector3(0, 0, 0));
      if (p.restoreVelocity) {
        p.rigid.setLinearVelocity(ToBt(b->m_velocity));
        p.rigid.setAngularVelocity(ToBt(b->m_angularVelocity));
      }
    }
    p.restoreVelocity = false;
    if (!p.dynamic) p.rigid.clearForces();
    if (p.dynamic || p.kinematic) p.rigid.activate(true);
  }

  void Teleport(PhysicsProxy& p, const glm::vec3& position, const glm::quat& rotation) {
    moved = true;
    p.syncedPosition = position;
    p.syncedRotation = rotation;
    const btTransform xf = BodyTransform(p, position, rotation);
    p.rigid.setCenterOfMassTransform(xf);
    // A teleport, not a move: a kinematic body gets no velocity from it.
    p.rigid.setInterpolationWorldTransform(xf);
    p.writtenOrigin = xf.getOrigin();
    p.writtenRotation = xf.getRotation();
    world.updateSingleAabb(&p.rigid);
    if (p.dynamic || p.kinematic) p.rigid.activate(true);
    if (p.trigger && !p.body) WakeTrigger(p);
  }

  // Bullet skips pairs where neither side is awake, and keeps their contact points as they were,
  // which is right while both keep still. A standing trigger that was just placed or moved is
  // awake for one step, so that a body already asleep inside it is found; then it sleeps again
  // and costs nothing while nothing moves.
  void WakeTrigger(PhysicsProxy& p) {
    p.rigid.forceActivationState(ACTIVE_TAG);
    wokenTriggers.push_back(&p);
  }

  void SettleTriggers() {
    for (PhysicsProxy* p : wokenTriggers)
      if (p->alive && p->inWorld && p->trigger && !p->body) p->rigid.forceActivationState(ISLAND_SLEEPING);
    wokenTriggers.clear();
  }

  void SyncIn() {
    FlushDirty();
    for (PhysicsProxy* p : active) {
      const Transform& t = p->object->GetTransform();
      if (ClampLayer(p->object->GetLayer()) != p->layer) {
        Rebuild(*p);
      } else if (t.GetChangeCount() != p->syncedChanges) {
        // Only a transform that was touched since the last exchange is read at all.
        const glm::vec3 scale = t.GetLossyScale();
        if (scale != p->syncedScale) {
          Rescale(*p, scale);
        } else {
          const glm::vec3 position = t.GetPosition();
          const glm::quat rotation = t.GetRotation();
          if (position != p->syncedPosition || rotation != p->syncedRotation) Teleport(*p, position, rotation);
        }
      }
      p->syncedChanges = t.GetChangeCount();
      p->stepVelocity = p->dynamic || p->kinematic ? p->rigid.getLinearVelocity() : btVector3(0, 0, 0);
      if ((p->dynamic || p->kinematic || p->trigger) && p->inWorld && p->rigid.isActive()) anyAwake = true;
    }
  }

  // Nothing is awake and nothing was moved or added since the last step, which was reported in
  // full: Bullet moves nothing and keeps every contact, so last step's records stand as they are.
  bool QuietStep(const Scene& s) const {
    // The structure is compared with what it was before the listeners ran: one that disables an
    // object or a collider makes the next step a full one, which reports the pair's exit.
    return reportedSeen && s.GetStructureVersion() == reportedStructure && !moved && !anyAwake;
  }

  // A quiet step's reports: the Stay of every pair that someone listens to, from last step's
  // records, which go on as this step's.
  void DeliverStays() {
    for (size_t k = 0; k < previousOrder.size(); ++k) {
      ContactRecord& r = previous[previousOrder[k].index];
      if (StayUnheard(r, 0) && StayUnheard(r, 1)) continue;
      for (int side = 0; side < 2; ++side) Deliver(r, EventKind::Stay, side);
    }
  }

  void SyncOut() {
    for (PhysicsProxy* p : active) {
      // A sleeping body has not moved; Bullet leaves its pose alone.
      if (!p->dynamic || !p->inWorld || !p->rigid.isActive()) continue;
      const btTransform& xf = p->rigid.getWorldTransform();
      const btQuaternion q = xf.getRotation();
      if (xf.getOrigin() == p->writtenOrigin && q == p->writtenRotation) continue;
      p->writtenOrigin = xf.getOrigin();
      p->writtenRotation = q;
      const glm::quat rotation = ToGlm(q);
      Transform& t = p->object->GetTransform();
      t.SetPositionAndRotation(ToGlm(xf.getOrigin()) - rotation * p->offset, rotation);
      p->syncedPosition = t.GetPosition();
      p->syncedRotation = t.GetRotation();
      p->syncedChanges = t.GetChangeCount();
    }
  }

  // Moves last step's record of a resting pair into this step's; false when there is none. The
  // pair's manifold outlived the step, so neither side was rebuilt (a rebuild drops manifolds) and
  // the record's references are still the sides'; a proxy handed to another object since has a
  // new contact id, and so a new key.
  bool CarryOver(PhysicsProxy* a, PhysicsProxy* b) {
    if (a->contactId > b->contactId) std::swap(a, b);
    const uint64_t key = PairKey(*a, *b);
    // Bullet keeps its manifolds in order, so a still board meets last step's records in turn.
    const size_t at = current.size();
    const bool inTurn = at < previous.size() && previous[at].key == key;
    ContactRecord* before = inTurn ? &previous[at] : FindPrevious(key);
    if (!before || before->trigger || before->proxies[0] != a || before->proxies[1] != b) return false;
    recordsInPlace = recordsInPlace && inTurn;
    PhysicsProxy* sides[2] = {a, b};
    ContactRecord& r = current.emplace_back(std::move(*before));
    before->proxies[0] = before->proxies[1] = nullptr;  // handed on: never twice
    r.reached = 0;
    for (int i = 0; i < 2; ++i) r.velocities[i] = ToGlm(sides[i]->stepVelocity);
    return true;
  }

  // Last step's record of the pair, if it was one.
  ContactRecord* FindPrevious(uint64_t key) {
    auto it = std::lower_bound(previousOrder.begin(), previousOrder.end(), key,
                               [](const KeyIndex& k, uint64_t value) { return k.key < value; });
    return it != previousOrder.end() && it->key == key ? &previous[it->index] : nullptr;
  }

  ContactRecord& AddRecord(PhysicsProxy* a, PhysicsProxy* b, bool trigger) {
    recordsInPlace = false;
    if (a->contactId > b->contactId) std::swap(a, b);
    ContactRecord& r = current.emplace_back();
    r.key = PairKey(*a, *b);
    r.trigger = trigger;
    r.reached = 0;
    r.pointCount = 0;
    PhysicsProxy* sides[2] = {a, b};
    // A pair that touched last step too hands its references on instead of copying them (a copy
    // of a reference costs two atomic counts, and a resting board keeps hundreds of pairs).
    ContactRecord* before = FindPrevious(r.key);
    for (int i = 0; i < 2; ++i) {
      r.ids[i] = sides[i]->contactId;
      r.proxies[i] = sides[i];
      if (before && before->objects[i].Get() == sides[i]->object && before->colliders[i].Get() == sides[i]->collider &&
          before->bodies[i].Get() == sides[i]->body) {
        r.objects[i] = std::move(before->objects[i]);
        r.colliders[i] = std::move(before->colliders[i]);
        r.bodies[i] = std::move(before->bodies[i]);
      } else {
        r.objects[i] = sides[i]->objectRef;
        r.colliders[i] = sides[i]->colliderRef;
        r.bodies[i] = sides[i]->bodyRef;
      }
      // Before the solver resolved the contact, so an impact reads at its full speed.
      r.velocities[i] = ToGlm(sides[i]->stepVelocity);
    }
    return r;
  }

  void CollectCollisions() {
    recordsInPlace = true;
    const uint64_t structure = scene ? scene->GetStructureVersion() : 0;
    const bool sceneUnchanged = scene && structureSeen && structure == lastStructure;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int count = m->getNumContacts();
      if (count == 0) continue;
      PhysicsProxy* a = ProxyOf(m->getBody0());
      PhysicsProxy* b = ProxyOf(m->getBody1());
      if (!a || !b) continue;
      // Nothing in the scene was destroyed or switched since last step, and the pair took part
      // then: two still bodies' record goes on as Bullet left it, with no further look.
      if (sceneUnchanged && a->solid && b->solid && !a->rigid.isActive() && !b->rigid.isActive() && CarryOver(a, b))
        continue;
      if (!Participates(a) || !Participates(b)) continue;
      if (!a->solid || !b->solid) continue;
      // Bullet leaves the contact of two still bodies as it was: last step's record goes on.
      if (!a->rigid.isActive() && !b->rigid.isActive() && CarryOver(a, b)) continue;
      ContactRecord* r = nullptr;
      for (int k = 0; k < count; ++k) {
        const btManifoldPoint& point = m->getContactPoint(k);
        if (point.getDistance() > kContactOffset) continue;
        if (!r) r = &AddRecord(a, b, false);
        if (r->pointCount == Collision::kMaxContacts) break;
        // Bullet's normal points from body 1 to body 0; the record's from side 1 to side 0.
        const float sign = r->ids[0] == a->contactId ? 1.0f : -1.0f;
        ContactPoint& out = r->points[static_cast<size_t>(r->pointCount++)];
        out.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        out.normal = ToGlm(point.m_normalWorldOnB) * sign;
        out.separation = point.getDistance();
      }
    }
  }

  // A trigger's overlaps come from its broadphase pairs: one record per pair whose boxes overlap
  // or come within the contact offset. Where neither side is awake nothing has moved, and the
  // pair stands as it was last step.
  void CollectTriggerOverlaps() {
    const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      PhysicsProxy* a = ProxyOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject));
      PhysicsProxy* b = ProxyOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
      if (!a || !b || a->trigger == b->trigger) continue;
      if (!Participates(a) || !Participates(b)) continue;
      if (!a->rigid.isActive() && !b->rigid.isActive()) {
        const ContactRecord* before = FindPrevious(PairKey(*a, *b));
        if (before && before->trigger) AddRecord(a, b, true);
        continue;
      }
      if (detail::BoxesOverlap(a->rigid.getWorldTransform(), a->shape.getHalfExtentsWithMargin(),
                               b->rigid.getWorldTransform(), b->shape.getHalfExtentsWithMargin(), kContactOffset))
        AddRecord(a, b, true);
    }
  }

  static bool SideLive(SceneObject* object) {
    return object && object->IsActiveInHierarchy() && !object->IsDestroying();
  }

  // Both colliders are still the ones that were touching when the step found the pair.
  static bool PairStillValid(const ContactRecord& r) {
    for (int i = 0; i < 2; ++i) {
      const BoxCollider* c = r.colliders[i].Get();
      if (!c || !c->IsActiveAndEnabled() || c->IsDestroying() || !c->m_proxy || c->m_proxy->contactId != r.ids[i])
        return false;
      if (!SideLive(r.objects[i].Get())) return false;
    }
    return true;
  }

  static void FillCollision(const ContactRecord& r, int side, Collision& out) {
    const int other = 1 - side;
    out.collider = r.colliders[other].Get();
    out.rigidbody = r.bodies[other].Get();
    out.object = r.objects[other].Get();
    out.relativeVelocity = r.velocities[side] - r.velocities[other];
    out.contactCount = r.pointCount;
    const float sign = side == 0 ? 1.0f : -1.0f;
    for (int k = 0; k < r.pointCount; ++k) {
      out.contacts[static_cast<size_t>(k)] = r.points[static_cast<size_t>(k)];
      out.contacts[static_cast<size_t>(k)].normal *= sign;
    }
  }

  static void Call(EventKind kind, const Collision& collision, CollisionListener& l) {
    switch (kind) {
      case EventKind::Enter:
        l.OnCollisionEnter(collision);
        break;
      case EventKind::Stay:
        l.OnCollisionStay(collision);
        break;
      case EventKind::Exit:
        l.OnCollisionExit(collision);
        break;
    }
  }

  static void Call(EventKind kind, BoxCollider* other, TriggerListener& l) {
    switch (kind) {
      case EventKind::Enter:
        l.OnTriggerEnter(*other);
        break;
      case EventKind::Stay:
        l.OnTriggerStay(*other);
        break;
      case EventKind::Exit:
        l.OnTriggerExit(other);
        break;
    }
  }

  // Tells the live listeners of one side. Anything may be disabled or destroyed by a listener,
  // so every call is preceded by a fresh look through the weak references.
  size_t KindsOf(Component& c) {
    const std::type_info& type = typeid(c);
    for (size_t k = 0; k < listenerKinds.size(); ++k)
      if (listenerKinds[k].type == &type) return k;
    const bool collision = dynamic_cast<CollisionListener*>(&c) != nullptr;
    const bool trigger = dynamic_cast<TriggerListener*>(&c) != nullptr;
    listenerKinds.push_back(
        {&type, collision, trigger, collision, trigger, OffsetOf<CollisionListener>(c), OffsetOf<TriggerListener>(c)});
    return listenerKinds.size() - 1;
  }

  // WantsStay for the proxy's object, kept until the scene's structure (components, their enabled
  // state, active objects) or what is known of the listener types changes.
  bool CachedWantsStay(PhysicsProxy& p, bool trigger) {
    const uint64_t structure = scene ? scene->GetStructureVersion() : 0;
    if (!scene || p.stayStructure != structure || p.stayKinds != kindsEpoch || !p.stayKnown) {
      p.wantsCollisionStay = WantsStay(*p.object, false);
      p.wantsTriggerStay = WantsStay(*p.object, true);
      p.stayStructure = structure;
      p.stayKinds = kindsEpoch;
      p.stayKnown = scene != nullptr;
    }
    return trigger ? p.wantsTriggerStay : p.wantsCollisionStay;
  }

  // Whether any live component of the object still wants this Stay report.
  bool WantsStay(SceneObject& self, bool trigger) {
    for (const auto& component : self.GetComponents()) {
      Component* c = component.get();
      if (!c->IsActiveAndEnabled() || c->IsDestroying()) continue;
      const ListenerKinds& kinds = listenerKinds[KindsOf(*c)];
      if (trigger ? kinds.triggerStay : kinds.collisionStay) return true;
    }
    return false;
  }

  // A side that was told of the episode and has nobody listening for Stay: nothing to tell it,
  // known before any lookup (most resting pairs are this on both sides).
  bool StayUnheard(ContactRecord& r, int side) {
    if (!(r.reached & (1u << side))) return false;
    PhysicsProxy* p = r.proxies[side];
    return p && p->alive && p->contactId == r.ids[side] && p->object && !CachedWantsStay(*p, r.trigger);
  }

  void Deliver(ContactRecord& r, EventKind kind, int side) {
    const bool exit = kind == EventKind::Exit;
    if (kind == EventKind::Stay && StayUnheard(r, side)) return;
    if (exit ? !(r.reached & (1u << side)) : !PairStillValid(r)) return;
    SceneObject* self = r.objects[side].Get();
    if (!SideLive(self)) return;
    r.reached = static_cast<uint8_t>(r.reached | (1u << side));
    const bool stay = kind == EventKind::Stay;
    if (stay && !WantsStay(*self, r.trigger)) return;
    Collision collision;
    bool filled = false;
    bool called = false;
    for (size_t i = 0;; ++i) {
      if (called) {
        // The last listener may have disabled or destroyed anything, this object included.
        called = false;
        self = r.objects[side].Get();
        if (!SideLive(self)) return;
        if (!exit && !PairStillValid(r)) return;
      }
      const auto& components = self->GetComponents();
      if (i >= components.size()) return;
      Component* c = components[i].get();
      if (!c->IsActiveAndEnabled() || c->IsDestroying()) continue;
      const size_t kindIndex = KindsOf(*c);
      const ListenerKinds kinds = listenerKinds[kindIndex];
      if (r.trigger && kinds.trigger) {
        if (stay && !kinds.triggerStay) continue;
        BoxCollider* other = r.colliders[1 - side].Get();
        if (!other && !exit) return;
        detail::g_stayUnheard = false;
        Call(kind, other, *ListenerAt<TriggerListener>(c, kinds.toTrigger));
        if (stay && detail::g_stayUnheard) {
          listenerKinds[kindIndex].triggerStay = false;
          ++kindsEpoch;
        }
        called = true;
      } else if (!r.trigger && kinds.collision) {
        if (stay && !kinds.collisionStay) continue;
        if (!filled) {
          FillCollision(r, side, collision);
          filled = true;
        }
        if (exit) {
          collision.collider = r.colliders[1 - side].Get();
          collision.rigidbody = r.bodies[1 - side].Get();
          collision.object = r.objects[1 - side].Get();
        }
        detail::g_stayUnheard = false;
        Call(kind, collision, *ListenerAt<CollisionListener>(c, kinds.toCollision));
        if (stay && detail::g_stayUnheard) {
          listenerKinds[kindIndex].collisionStay = false;
          ++kindsEpoch;
        }
        called = true;
      }
    }
  }

  void Dispatch() {
    currentOrder.clear();
    if (recordsInPlace && current.size() == previous.size() && previousOrder.size() == previous.size()) {
      // Every record is last step's at the same place: last step's order is this one's.
      currentOrder.assign(previousOrder.begin(), previousOrder.end());
    } else {
      for (size_t k = 0; k < current.size(); ++k) currentOrder.push_back({current[k].key, static_cast<uint32_t>(k)});
      std::sort(currentOrder.begin(), currentOrder.end(),
                [](const KeyIndex& a, const KeyIndex& b) { return a.key < b.key; });
    }
    events.clear();
    size_t i = 0, j = 0;
    while (i < previousOrder.size() || j < currentOrder.size()) {
      if (j == currentOrder.size() || (i < previousOrder.size() && previousOrder[i].key < currentOrder[j].key)) {
        events.push_back({EventKind::Exit, previousOrder[i++].index});
      } else if (i == previousOrder.size() || currentOrder[j].key < previousOrder[i].key) {
        events.push_back({EventKind::Enter, currentOrder[j++].index});
      } else {
        ContactRecord& r = current[currentOrder[j].index];
        r.reached = previous[previousOrder[i].index].reached;
        if (!StayUnheard(r, 0) || !StayUnheard(r, 1)) events.push_back({EventKind::Stay, currentOrder[j].index});
        ++j;
        ++i;
      }
    }
    // Exits first, so that an object re-used within the step ends its old episodes before new ones.
    for (const PendingEvent& e : events)
      if (e.kind == EventKind::Exit)
        for (int side = 0; side < 2; ++side) Deliver(previous[e.index], e.kind, side);
    for (const PendingEvent& e : events)
      if (e.kind != EventKind::Exit)
        for (int side = 0; side < 2; ++side) Deliver(current[e.index], e.kind, side);
    previous.swap(current);
    previousOrder.swap(currentOrder);
    // An episode nobody could be told about has not begun; it begins when someone can.
    previousOrder.erase(std::remove_if(previousOrder.begin(), previousOrder.end(),
                                       [this](const KeyIndex& k) { return previous[k.index].reached == 0; }),
                        previousOrder.end());
    current.clear();
  }
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {
  m_impl->world.setGravity(ToBt(m_gravity));
  // Bullet refreshes the bounds of awake bodies only: a sleeping or static one has not moved, and
  // every move the game makes (Teleport, Rescale, Rebuild) refreshes its bounds itself.
  m_impl->world.setForceUpdateAllAabbs(false);
  Reserve(kDefaultObjects, kDefaultPairs);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally detach before the scene drops its systems; cut any that are left.
  Impl& impl = *m_impl;
  while (!impl.active.empty()) {
    PhysicsProxy* p = impl.active.back();
    if (p->collider) {
      p->collider->m_proxy = nullptr;
      p->collider->m_world = nullptr;
    }
    if (p->body) {
      p->body->m_proxy = nullptr;
      p->body->m_world = nullptr;
    }
    impl.FreeProxy(p);
  }
}

void PhysicsWorld::Reserve(size_t objects, size_t pairs) {
  Impl& impl = *m_impl;
  impl.storage.reserve(objects);
  impl.freeList.reserve(objects);
  impl.active.reserve(objects);
  impl.dirty.reserve(objects);
  impl.wokenTriggers.reserve(objects);
  while (impl.storage.size() < objects) {
    impl.storage.push_back(std::make_unique<PhysicsProxy>());
    impl.freeList.push_back(impl.storage.back().get());
  }
  impl.current.reserve(pairs);
  impl.previous.reserve(pairs);
  impl.currentOrder.reserve(pairs);
  impl.previousOrder.reserve(pairs);
  impl.events.reserve(pairs * 2);
}

size_t PhysicsWorld::GetObjectCount() const { return m_impl->active.size(); }

void PhysicsWorld::FixedStep(Scene& scene, float fixedDeltaTime) {
  Impl& impl = *m_impl;
  impl.scene = &scene;
  if (fixedDeltaTime <= 0.0f) return;
  if (fixedDeltaTime != impl.fixedDeltaTime) {
    impl.fixedDeltaTime = fixedDeltaTime;
    for (PhysicsProxy* p : impl.active) impl.MarkDirty(p);  // drag depends on the step
  }
  impl.anyAwake = false;
  impl.SyncIn();
  const bool quiet = impl.QuietStep(scene);
  impl.moved = false;
  // No sub-steps: Bullet advances exactly one step of the scene's fixed delta time.
  impl.world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  impl.SettleTriggers();
  ++m_stepCount;
  if (!quiet) {
    impl.SyncOut();
    impl.current.clear();
    impl.CollectCollisions();
    impl.CollectTriggerOverlaps();
  }
  impl.reportedStructure = scene.GetStructureVersion();
  impl.reportedSeen = true;
  if (quiet)
    impl.DeliverStays();
  else
    impl.Dispatch();
  impl.lastStructure = scene.GetStructureVersion();
  impl.structureSeen = true;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  m_gravity = gravity;
  m_impl->world.setGravity(ToBt(gravity));
  // Bullet only updates awake bodies; sleeping ones must fall the same way once woken.
  for (PhysicsProxy* p : m_impl->active)
    if (p->dynamic && p->body && p->body->m_useGravity) p->rigid.setGravity(ToBt(gravity));
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
    CM_LOG_WARN(kTag, "SetLayerCollision: layer out of range (%d, %d)", layerA, layerB);
    return;
  }
  auto& m = m_impl->matrix;
  const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
  if (collide) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
  // Existing pairs were admitted under the old matrix.
  for (PhysicsProxy* p : m_impl->active) m_impl->MarkDirty(p);
}

void PhysicsWorld::SetLayerCollision(std::string_view layerA, std::string_view layerB, bool collide) {
  const int a = Layers::NameToLayer(layerA), b = Layers::NameToLayer(layerB);
  if (a < 0 || b < 0) {
    CM_LOG_WARN(kTag, "SetLayerCollision: unknown layer \"%.*s\" or \"%.*s\"", static_cast<int>(layerA.size()),
                layerA.data(), static_cast<int>(layerB.size()), layerB.data());
    return;
  }
  SetLayerCollision(a, b, collide);
}

bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return false;
  return LayersCollide(m_impl->matrix, layerA, layerB);
}

namespace {

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Queryable(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), layerMask, hitTriggers);
  }
  uint32_t layerMask;
  bool hitTriggers;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* q, uint32_t mask, bool triggers, std::vector<BoxCollider*>& o, size_t s)
      : query(q), layerMask(mask), hitTriggers(triggers), out(o), start(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Queryable(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), layerMask, hitTriggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0.0f) return 0;
    const btCollisionObject* hit =
        w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
    const PhysicsProxy* p = ProxyOf(hit);
    if (!p || !p->collider) return 0;
    if (std::find(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), p->collider) == out.end())
      out.push_back(p->collider);
    return 0;
  }
  const btCollisionObject* query;
  uint32_t layerMask;
  bool hitTriggers;
  std::vector<BoxCollider*>& out;
  size_t start;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  maxDistance = std::min(maxDistance, kMaxRayDistance);
  m_impl->FlushDirty();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction / length * maxDistance);
  RayCallback callback(from, to, layerMask, hitTriggers);
  m_impl->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  const PhysicsProxy* p = ProxyOf(callback.m_collisionObject);
  if (!p) return std::nullopt;
  RaycastHit hit;
  hit.point = ToGlm(callback.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
  hit.distance = callback.m_closestHitFraction * maxDistance;
  hit.collider = p->collider;
  hit.rigidbody = p->body;
  hit.object = p->object;
  return hit;
}

size_t PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                uint32_t layerMask, std::vector<BoxCollider*>& out, bool hitTriggers) {
  Impl& impl = *m_impl;
  impl.FlushDirty();
  const glm::vec3 extents = glm::max(glm::abs(halfExtents) * 2.0f, glm::vec3(kMinExtent));
  impl.queryShape.setLocalScaling(ToBt(extents));
  impl.queryShape.setMargin(std::min(kMaxBoxMargin, 0.1f * std::min({extents.x, extents.y, extents.z})));
  impl.queryObject.setWorldTransform(btTransform(ToBt(glm::normalize(rotation)), ToBt(center)));
  const size_t start = out.size();
  OverlapCallback callback(&impl.queryObject, layerMask, hitTriggers, out, start);
  impl.world.contactTest(&impl.queryObject, callback);
  return out.size() - start;
}

std::vector<BoxCollider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                   const glm::quat& rotation, uint32_t layerMask, bool hitTriggers) {
  std::vector<BoxCollider*> out;
  OverlapBox(center, halfExtents, rotation, layerMask, out, hitTriggers);
  return out;
}

void PhysicsWorld::MarkDirty(PhysicsProxy* proxy) { m_impl->MarkDirty(proxy); }

void PhysicsWorld::Prepare(PhysicsProxy* proxy) {
  if (proxy && proxy->alive && proxy->dirty) m_impl->Rebuild(*proxy);
}

void PhysicsWorld::AttachBody(RigidBody& body) {
  Impl& impl = *m_impl;
  SceneObject& object = body.GetObject();
  PhysicsProxy* p = Impl::FindProxy(object);
  if (p && p->body) {
    CM_LOG_WARN(kTag, "\"%s\" has a second RigidBody; only the first one simulates", object.GetName().c_str());
    return;
  }
  if (!p) p = impl.NewProxy(object);
  p->body = &body;
  p->bodyRef.Reset(&body);
  p->restoreVelocity = true;
  body.m_proxy = p;
  body.m_world = this;
  impl.MarkDirty(p);
}

void PhysicsWorld::DetachBody(RigidBody& body) {
  PhysicsProxy* p = body.m_proxy;
  if (!p) return;
  Prepare(p);
  if (p->dynamic) {
    body.m_velocity = ToGlm(p->rigid.getLinearVelocity());
    body.m_angularVelocity = ToGlm(p->rigid.getAngularVelocity());
  }
  body.m_proxy = nullptr;
  p->body = nullptr;
  p->bodyRef.Reset();
  if (p->collider) {
    p->dynamic = p->kinematic = false;
    m_impl->MarkDirty(p);
  } else {
    m_impl->FreeProxy(p);
  }
}

void PhysicsWorld::AttachCollider(BoxCollider& collider) {
  Impl& impl = *m_impl;
  SceneObject& object = collider.GetObject();
  PhysicsProxy* p = Impl::FindProxy(object);
  if (p && p->collider) {
    CM_LOG_WARN(kTag, "\"%s\" has a second live BoxCollider; only the first one collides", object.GetName().c_str());
    return;
  }
  if (!p) p = impl.NewProxy(object);
  p->collider = &collider;
  p->colliderRef.Reset(&collider);
  collider.m_proxy = p;
  collider.m_world = this;
  impl.MarkDirty(p);
}

void PhysicsWorld::DetachCollider(BoxCollider& collider) {
  PhysicsProxy* p = collider.m_proxy;
  if (!p) return;
  collider.m_proxy = nullptr;
  p->collider = nullptr;
  p->colliderRef.Reset();
  if (p->body) {
    // Out of every pair at once; the rebuild at the next step makes it a shapeless body.
    p->solid = p->trigger = false;
    m_impl->MarkDirty(p);
  } else {
    m_impl->FreeProxy(p);
  }
}

}  // namespace engine
