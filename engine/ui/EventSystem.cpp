#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void EventSystem::FeedPointer(int touchId, glm::vec2 screen, PointerPhase phase) {
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
  m_samples.push_back(Sample{touchId, screen, phase});
}

void EventSystem::FeedText(std::string_view utf8) {
  if (!utf8.empty()) m_keyboard.push_back(KeyboardEvent{true, std::string(utf8), UiKey::Enter});
}

void EventSystem::FeedKey(UiKey key) { m_keyboard.push_back(KeyboardEvent{false, {}, key}); }

void EventSystem::FeedComposition(std::string_view utf8) {
  m_keyboard.push_back(KeyboardEvent{false, std::string(utf8), UiKey::Enter, true});
}

bool EventSystem::IsPointerOverUI(int touchId) const {
  auto it = m_pointers.find(touchId);
  return it != m_pointers.end() && it->second.lastHit.Get() != nullptr;
}

SceneObject* EventSystem::Hit(glm::vec2 screen) const {
  const UiElement* e = CanvasTree::Raycast(m_elements, screen);
  return e ? e->object : nullptr;
}

SceneObject* EventSystem::RaycastTop(Scene& scene, glm::vec2 screen) {
  CanvasTree::UpdateLayout(scene, m_screenSizeSet ? m_screenSize : glm::vec2(0.0f));
  CanvasTree::Collect(scene, m_elements);
  return Hit(screen);
}

void EventSystem::SetSelected(SceneObject* object) {
  SceneObject* old = m_selected.Get();
  if (old == object) return;
  m_selected = object;
  if (old) Execute<SelectHandler>(old, [](SelectHandler& h) { h.OnDeselect(); });
  if (object) Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::WantsTextInput() const {
  SceneObject* s = m_selected.Get();
  if (!s || !s->IsActiveInHierarchy()) return false;
  for (const auto& c : s->GetComponents())
    if (c->IsActiveAndEnabled() && dynamic_cast<TextInputHandler*>(c.get())) return true;
  return false;
}

void EventSystem::BeginFrame(Scene& scene) {
  for (auto it = m_pointers.begin(); it != m_pointers.end();)
    it = it->second.ended ? m_pointers.erase(it) : std::next(it);

  // Layout runs every frame so that code reading rects in Update sees this frame's layout.
  CanvasTree::UpdateLayout(scene, m_screenSizeSet ? m_screenSize : glm::vec2(0.0f));
  if (!m_samples.empty()) {
    CanvasTree::Collect(scene, m_elements);
    std::vector<Sample> samples;
    samples.swap(m_samples);
    for (const Sample& s : samples) Process(scene, s);
  }

  if (!m_keyboard.empty()) {
    std::vector<KeyboardEvent> events;
    events.swap(m_keyboard);
    for (const KeyboardEvent& k : events) {
      SceneObject* target = m_selected.Get();
      if (!target) break;
      if (k.isComposition)
        Execute<TextInputHandler>(target, [&](TextInputHandler& h) { h.OnComposition(k.text); });
      else if (k.isText)
        Execute<TextInputHandler>(target, [&](TextInputHandler& h) { h.OnTextInput(k.text); });
      else
        Execute<TextInputHandler>(target, [&](TextInputHandler& h) { h.OnKey(k.key); });
    }
  }
}

void EventSystem::UpdateHover(Pointer& p, SceneObject* target) {
  std::vector<SceneObject*> chain;
  for (SceneObject* o = target; o; o = o->GetParent()) chain.push_back(o);
  std::vector<SceneObject*> old;
  for (auto& ref : p.hovered)
    if (SceneObject* o = ref.Get()) old.push_back(o);
  if (!old.empty() && !chain.empty() && old.front() == chain.front()) return;

  SceneObject* common = nullptr;
  for (SceneObject* o : chain)
    if (std::find(old.begin(), old.end(), o) != old.end()) {
      common = o;
      break;
    }
  PointerEventData& d = p.data;
  for (SceneObject* o : old) {
    if (o == common) break;
    d.pointerEnter = o;
    Execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(d); });
  }
  d.pointerEnter = target;
  for (SceneObject* o : chain) {
    if (o == common) break;
    Execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.OnPointerEnter(d); });
  }
  p.hovered.clear();
  for (SceneObject* o : chain) p.hovered.emplace_back(o);
}

void EventSystem::ExitAll(Pointer& p) {
  PointerEventData& d = p.data;
  std::vector<WeakRef<SceneObject>> hovered;
  hovered.swap(p.hovered);
  for (auto& ref : hovered)
    if (SceneObject* o = ref.Get()) Execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(d); });
  d.pointerEnter = nullptr;
}

void EventSystem::Process(Scene& scene, const Sample& s) {
  if (s.phase == PointerPhase::Began) {
    auto existing = m_pointers.find(s.touchId);
    if (existing != m_pointers.end() && existing->second.data.pressed) {
      // A touch began again without having ended: end the old one where it was.
      Process(scene, Sample{s.touchId, existing->second.data.position, PointerPhase::Canceled});
    }
    Pointer fresh;
    fresh.data.touchId = s.touchId;
    fresh.data.position = s.position;
    m_pointers[s.touchId] = std::move(fresh);
  }
  Pointer& p = m_pointers[s.touchId];
  p.ended = false;
  PointerEventData& d = p.data;
  d.touchId = s.touchId;
  d.delta = s.phase == PointerPhase::Began ? glm::vec2(0.0f) : s.position - d.position;
  d.position = s.position;
  d.used = false;
  SceneObject* hit = Hit(s.position);
  p.lastHit = hit;

  if (s.phase == PointerPhase::Began) {
    d.pressPosition = s.position;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    UpdateHover(p, hit);
    SceneObject* selectTarget = GetEventHandler<SelectHandler>(hit);
    if (selectTarget != m_selected.Get()) SetSelected(nullptr);
    SceneObject* press = ExecuteHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
    if (!press) press = GetEventHandler<PointerClickHandler>(hit);
    d.pointerPress = press;
    d.rawPointerPress = hit;
    const double now = scene.GetTime().unscaledTime;
    d.clickCount = press && now - d.clickTime < 0.3 ? d.clickCount + 1 : 1;
    d.clickTime = now;
    SceneObject* drag = GetEventHandler<DragHandler>(hit);
    d.pointerDrag = drag;
    if (drag) Execute<InitializePotentialDragHandler>(drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    return;
  }

  if (!d.pressed) {
    // A touch we never saw begin (or already ended): hover only.
    if (s.phase == PointerPhase::Ended || s.phase == PointerPhase::Canceled) {
      ExitAll(p);
      p.ended = true;
    } else {
      UpdateHover(p, hit);
    }
    return;
  }

  UpdateHover(p, hit);
  SceneObject* drag = d.pointerDrag.Get();
  if (drag) {
    const bool moved = d.delta != glm::vec2(0.0f);
    if (!d.dragging && moved && glm::length(s.position - d.pressPosition) >= m_dragThreshold) {
      Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
      d.dragging = true;
      SceneObject* press = d.pointerPress.Get();
      if (press && press != drag) {
        // The drag takes the touch from what was pressed: it is released and will not click.
        Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
        d.eligibleForClick = false;
      }
    }
    if (d.dragging && moved) Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(d); });
  }

  if (s.phase != PointerPhase::Ended && s.phase != PointerPhase::Canceled) return;

  SceneObject* press = d.pointerPress.Get();
  if (press) Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
  SceneObject* clickTarget = GetEventHandler<PointerClickHandler>(hit);
  if (s.phase == PointerPhase::Ended && press && press == clickTarget && d.eligibleForClick) {
    Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
  } else if (d.dragging && s.phase == PointerPhase::Ended) {
    ExecuteHierarchy<DropHandler>(hit, [&](DropHandler& h) { h.OnDrop(d); });
  }
  if (d.dragging)
    if (SceneObject* dragObj = d.pointerDrag.Get())
      Execute<EndDragHandler>(dragObj, [&](EndDragHandler& h) { h.OnEndDrag(d); });
  d.pressed = false;
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  ExitAll(p);
  p.ended = true;
}

}  // namespace engine::ui
