#pragma once
// Squashes btnAni to 0.9 while pressed and back to 1 on release (0.1 s each way).
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerHandlers.h"

class UIBtnAni : public engine::Component, public engine::ui::PointerDownHandler, public engine::ui::PointerUpHandler {
 public:
  engine::WeakRef<engine::SceneObject> btnAni;  // the object to squash; its own object when unset

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

 protected:
  void Awake() override;
};
