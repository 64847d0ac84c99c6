/*
 * Returns the relay an object already has, so repeated calls share one set of actions.
 */
#include "game/ui/framework/PointerEventRelay.h"

#include "engine/scene/SceneObject.h"

PointerEventRelay* PointerEventRelay::Add(engine::SceneObject& obj) {
  if (auto* relay = obj.GetComponent<PointerEventRelay>()) return relay;
  return obj.AddComponent<PointerEventRelay>();
}
