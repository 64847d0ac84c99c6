#pragma once
// Routes pointers and keyboard input to the UI. The app feeds each frame's touches (the mouse
// is touch 0 on desktop) and typed text; the event system processes them at the start of the
// next frame (the input phase), hitting the topmost touch target by canvas sort order and
// sibling order, and sends enter/exit, down/up/click and begin-drag/drag/end-drag to the
// handler interfaces of PointerHandlers.h.
//
// Add it once per scene: scene.AddSystem<EventSystem>(kOrder).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class EventSystem : public SceneSystem {
 public:
  static constexpr int kSystemOrder = -100;  // input runs before the other systems

  // Queues one pointer sample (screen pixels, origin top-left). Samples of a frame are
  // processed in the order fed.
  void FeedPointer(int touchId, glm::vec2 screen, PointerPhase phase);
  // Queues typed text (UTF-8) and editing keys for the selected object.
  void FeedText(std::string_view utf8);
  void FeedKey(UiKey key);
  // The input method's text in the making (empty when there is none).
  void FeedComposition(std::string_view utf8);

  // The screen the root canvases cover (pixels), applied by the layout pass each frame. Until
  // it is set the canvases keep the size they have (the UiRenderer sets it from the drawable).
  void SetScreenSize(glm::vec2 pixels) { m_screenSize = pixels, m_screenSizeSet = true; }
  glm::vec2 GetScreenSize() const { return m_screenSize; }

  // Is touch N over a UI touch target (as of its last sample; a touch that ended stays known
  // until the next frame's input).
  bool IsPointerOverUI(int touchId) const;
  // Topmost touch target at a screen pixel right now (layout brought up to date first).
  SceneObject* RaycastTop(Scene& scene, glm::vec2 screen);
  const std::vector<UiElement>& GetElements() const { return m_elements; }

  SceneObject* GetSelected() const { return m_selected.Get(); }
  // Deselects the old object and selects the new one (SelectHandler).
  void SetSelected(SceneObject* object);
  // True while an object that takes typed text is selected: the app starts SDL text input.
  bool WantsTextInput() const;

  // Pixels a touch must move before a drag begins.
  float GetDragThreshold() const { return m_dragThreshold; }
  void SetDragThreshold(float px) { m_dragThreshold = px; }

  // Sends one event up from `start` to the first object with a live handler of that kind;
  // returns that object (nullptr when none handles it).
  template <class Handler, class Fn>
  static SceneObject* ExecuteHierarchy(SceneObject* start, Fn&& fn);
  // The object that would take an event of that kind from `start` upwards.
  template <class Handler>
  static SceneObject* GetEventHandler(SceneObject* start);
  template <class Handler, class Fn>
  static bool Execute(SceneObject* target, Fn&& fn);

  void BeginFrame(Scene& scene) override;

 private:
  struct Sample {
    int touchId;
    glm::vec2 position;
    PointerPhase phase;
  };
  struct KeyboardEvent {
    bool isText;
    std::string text;
    UiKey key;
    bool isComposition = false;
  };
  struct Pointer {
    PointerEventData data;
    std::vector<WeakRef<SceneObject>> hovered;  // objects the touch is inside, deepest first
    WeakRef<SceneObject> lastHit;
    bool ended = false;
  };

  void Process(Scene& scene, const Sample& s);
  void UpdateHover(Pointer& p, SceneObject* target);
  void ExitAll(Pointer& p);
  SceneObject* Hit(glm::vec2 screen) const;

  std::vector<Sample> m_samples;
  std::vector<KeyboardEvent> m_keyboard;
  std::unordered_map<int, Pointer> m_pointers;
  std::vector<UiElement> m_elements;
  WeakRef<SceneObject> m_selected;
  glm::vec2 m_screenSize{1080.0f, 1920.0f};
  bool m_screenSizeSet = false;
  float m_dragThreshold = 10.0f;
};

// ---- templates ----

template <class Handler, class Fn>
bool EventSystem::Execute(SceneObject* target, Fn&& fn) {
  if (!target || !target->IsActiveInHierarchy() || target->IsDestroying()) return false;
  // Handlers may add or destroy components; call through weak references of a snapshot.
  std::vector<WeakRef<Component>> handlers;
  for (const auto& c : target->GetComponents())
    if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  for (auto& ref : handlers)
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
  return !handlers.empty();
}

template <class Handler>
SceneObject* EventSystem::GetEventHandler(SceneObject* start) {
  for (SceneObject* o = start; o; o = o->GetParent()) {
    if (!o->IsActiveInHierarchy() || o->IsDestroying()) continue;
    for (const auto& c : o->GetComponents())
      if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return o;
  }
  return nullptr;
}

template <class Handler, class Fn>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* start, Fn&& fn) {
  SceneObject* target = GetEventHandler<Handler>(start);
  if (target) Execute<Handler>(target, fn);
  return target;
}

}  // namespace engine::ui
