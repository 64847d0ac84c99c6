/*
 * Each pointer override hands its event to Fire together with the matching action field, and Fire
 * calls that action at once. The event goes through by reference, so an action works on the same
 * event object the relay received. A field holds a single action: assigning it replaces the
 * earlier one, which matters because Add gives every caller for an object the same relay.
 */
#pragma once
// Forwards the pointer events of its object to optional actions, so code can listen to an object
// without a component class of its own.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

class PointerEventRelay : public engine::Component,
                          public engine::ui::PointerDownHandler,
                          public engine::ui::PointerUpHandler,
                          public engine::ui::PointerEnterHandler,
                          public engine::ui::PointerExitHandler,
                          public engine::ui::BeginDragHandler,
                          public engine::ui::PointerClickHandler,
                          public engine::ui::DragHandler,
                          public engine::ui::EndDragHandler {
 public:
  using Action = std::function<void(engine::ui::PointerEventData&)>;
  Action OnPointerDownEvent;
  // Run by OnPointerUp; this name and the exit one put the words in another order than the rest.
  Action OnPointerEventUpEvent;
  Action OnPointerEnterEvent;
  Action OnPointerEventExitEvent;
  Action OnBeginDragEvent;
  Action OnPointerClickEvent;
  Action OnDragEvent;
  Action OnEndDragEvent;

  // The relay on obj, added when there is none.
  static PointerEventRelay* Add(engine::SceneObject& obj);

  void OnPointerDown(engine::ui::PointerEventData& e) override { Fire(OnPointerDownEvent, e); }
  void OnPointerUp(engine::ui::PointerEventData& e) override { Fire(OnPointerEventUpEvent, e); }
  void OnPointerEnter(engine::ui::PointerEventData& e) override { Fire(OnPointerEnterEvent, e); }
  void OnPointerExit(engine::ui::PointerEventData& e) override { Fire(OnPointerEventExitEvent, e); }
  void OnBeginDrag(engine::ui::PointerEventData& e) override { Fire(OnBeginDragEvent, e); }
  void OnPointerClick(engine::ui::PointerEventData& e) override { Fire(OnPointerClickEvent, e); }
  void OnDrag(engine::ui::PointerEventData& e) override { Fire(OnDragEvent, e); }
  void OnEndDrag(engine::ui::PointerEventData& e) override { Fire(OnEndDragEvent, e); }

 private:
  // An unset action is skipped, because calling an empty std::function throws.
  static void Fire(const Action& action, engine::ui::PointerEventData& e) {
    if (action) action(e);
  }
};
