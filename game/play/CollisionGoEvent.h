/*
 * Passes an object's trigger and collision reports on to callbacks that other code assigns, so
 * that code needs no listener class of its own. Each override checks the isCanColl gate and then
 * whether its callback is set, since calling an empty std::function throws.
 */
#pragma once
// Forwards the contact reports of its object's collider to optional callbacks, only while
// `isCanColl` is set (the clearing zone by the launcher opens and closes this way).
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"

class CollisionGoEvent : public engine::Component,
                         public engine::CollisionListener,
                         public engine::TriggerListener {
 public:
  std::function<void(engine::BoxCollider&)> TriggerEnter;
  // Takes a pointer where enter and stay take a reference; it is handed on as received, with no
  // null test here.
  std::function<void(engine::BoxCollider*)> TriggerExit;
  std::function<void(engine::BoxCollider&)> TriggerStay;
  std::function<void(const engine::Collision&)> CollisionEnter;
  std::function<void(const engine::Collision&)> CollisionExit;
  std::function<void(const engine::Collision&)> CollisionStay;
  // Reports that arrive while this is false are dropped, not queued: an enter missed then is not
  // replayed when it turns true.
  bool isCanColl = true;

  void OnTriggerEnter(engine::BoxCollider& other) override {
    if (isCanColl && TriggerEnter) TriggerEnter(other);
  }
  void OnTriggerExit(engine::BoxCollider* other) override {
    if (isCanColl && TriggerExit) TriggerExit(other);
  }
  void OnTriggerStay(engine::BoxCollider& other) override {
    if (isCanColl && TriggerStay) TriggerStay(other);
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    if (isCanColl && CollisionEnter) CollisionEnter(c);
  }
  void OnCollisionExit(const engine::Collision& c) override {
    if (isCanColl && CollisionExit) CollisionExit(c);
  }
  void OnCollisionStay(const engine::Collision& c) override {
    if (isCanColl && CollisionStay) CollisionStay(c);
  }
};
