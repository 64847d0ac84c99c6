/*
 * Finds scene objects by a slash-separated path, describes them as JSON and tells whether a tap
 * would reach them. Resolve turns the path into an object, which the caller then hands to Describe
 * or CheckTap. Describe walks the children through DescribeAt under a depth limit and a shared
 * node budget. CheckTap returns an empty string when the tap can go ahead, else the first reason
 * against it.
 */
#include "engine/driver/UiQuery.h"

#include "engine/driver/DriverHost.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TapReach.h"
#include "engine/ui/Text.h"

namespace engine::driver {
namespace {
constexpr int kMaxTreeDepth = 64;
constexpr int kMaxTreeNodes = 20000;

SceneObject* ChildNamed(const SceneObject& parent, std::string_view name) {
  for (SceneObject* child : parent.GetChildren())
    if (child->GetName() == name && !child->IsDestroying()) return child;
  return nullptr;
}

}  // namespace

// For "Shop/@buy/Label", Shop is a window class or else the name of a root, @buy is looked up in
// LayoutFields, and Label is a direct child. Objects being destroyed count as absent.
SceneObject* UiQuery::Resolve(std::string_view path) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  SceneObject* window = first.empty() ? nullptr : m_host.FindWindow(first);
  if (!window)
    for (SceneObject* root : m_host.GetScene().GetRoots())
      if (root->GetName() == first && !root->IsDestroying()) {
        window = root;
        break;
      }
  SceneObject* current = window;
  while (current && slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    // An empty segment, as in "Shop/" or "Shop//Label", fails the whole path.
    if (segment.empty()) return nullptr;
    if (segment.front() == '@') {
      const std::string_view field = segment.substr(1);
      SceneObject* next = nullptr;
      // The current object's own fields win; the window's are the fallback, so a field of the
      // window can be named from deeper down.
      if (auto* own = current->GetComponent<ui::LayoutFields>()) next = own->Get(field);
      if (!next)
        if (auto* fields = window->GetComponent<ui::LayoutFields>()) next = fields->Get(field);
      current = next;
    } else {
      current = ChildNamed(*current, segment);
    }
  }
  return current && !current->IsDestroying() ? current : nullptr;
}

nlohmann::json UiQuery::Describe(SceneObject& object, const std::string& path, bool deep) const {
  int budget = kMaxTreeNodes;
  // Depth -1 stands for a shallow description, in which children appear by name only.
  return DescribeAt(object, path, deep ? 0 : -1, budget);
}

nlohmann::json UiQuery::DescribeAt(SceneObject& object, const std::string& path, int depth, int& budget) const {
  using nlohmann::json;
  // The budget is passed by reference, so all branches of the tree draw on the same count.
  --budget;
  json node = json::object();
  node["path"] = path;
  node["name"] = object.GetName();
  node["active"] = object.IsActiveSelf();
  node["activeInHierarchy"] = object.IsActiveInHierarchy();

  json text = nullptr;
  if (auto* t = object.GetComponent<ui::Text>())
    text = t->GetText();
  else if (auto* f = object.GetComponent<ui::InputField>())
    text = f->GetText();
  node["text"] = text;

  json sprite = nullptr, atlas = nullptr, fill = nullptr;
  float alpha = ui::CanvasGroup::Evaluate(object).alpha;
  // Group and graphic alpha multiply: 0.5 and 0.5 are reported as 0.25.
  if (auto* g = object.GetComponent<ui::Graphic>()) alpha *= g->GetDrawColor(1.0f).a;
  if (auto* img = object.GetComponent<ui::Image>()) {
    if (img->HasSprite()) sprite = img->GetSprite(), atlas = img->GetAtlas();
    if (img->GetType() == ui::Image::Type::Filled) fill = img->GetFillAmount();
  }
  // A filled image comes first; the slider's value is used only when the image gave no fill.
  if (fill.is_null())
    if (auto* s = object.GetComponent<ui::Slider>()) fill = s->GetNormalizedValue();
  node["sprite"] = sprite;
  node["atlas"] = atlas;
  node["fill"] = fill;
  node["alpha"] = alpha;
  const glm::vec3 scale = object.GetTransform().GetLocalScale();
  node["scale"] = json::array({scale.x, scale.y, scale.z});

  bool interactable = ui::CanvasGroup::Evaluate(object).interactable;
  // A Selectable's own answer replaces that of the group.
  if (auto* sel = object.GetComponent<ui::Selectable>()) interactable = sel->IsInteractable();
  node["interactable"] = interactable;

  if (auto* rect = object.GetComponent<ui::RectTransform>()) {
    const ScreenRect r = rect->GetScreenRect();
    node["rect"] = json::array({r.x, r.y, r.w, r.h});
  }

  json children = json::array();
  for (SceneObject* child : object.GetChildren()) {
    if (child->IsDestroying()) continue;
    // Past either limit a child is given as a plain name, so the array can mix objects and
    // strings.
    if (depth >= 0 && depth < kMaxTreeDepth && budget > 0)
      children.push_back(DescribeAt(*child, path + "/" + child->GetName(), depth + 1, budget));
    else
      children.push_back(child->GetName());
  }
  node["children"] = std::move(children);
  return node;
}

std::string UiQuery::CheckTap(SceneObject& object, glm::vec2& point) const {
  if (!object.IsActiveInHierarchy()) return "inactive";
  if (auto* sel = object.GetComponent<ui::Selectable>(); sel && sel->IsEnabled() && !sel->IsInteractable())
    return "not interactable";
  if (!ui::CanvasGroup::Evaluate(object).interactable) return "not interactable";
  auto* rect = object.GetComponent<ui::RectTransform>();
  if (!rect) return "not a UI element";
  ui::EventSystem* events = m_host.GetEventSystem();
  if (!events) return "no event system";
  point = rect->GetScreenCenter();
  const glm::vec2 screen = m_host.GetScreenSize();
  // The far edges are outside: on a screen 1080 wide, x = 1079.5 passes and 1080 does not. Written
  // as a negation so that a NaN centre also counts as off screen.
  if (!(point.x >= 0.0f && point.y >= 0.0f && point.x < screen.x && point.y < screen.y)) return "off screen";
  const ui::TapReach reach = ui::ReachAt(*events, m_host.GetScene(), object, point);
  SceneObject* hit = reach.hit;
  if (!hit) return "not a touch target";
  if (!reach.reaches) return "covered by " + hit->GetPath();
  // What the press lands on (the label's button, say) must take it too.
  SceneObject* taker = ui::EventSystem::GetEventHandler<ui::PointerDownHandler>(hit);
  // The click handler is asked only when nothing takes the press. With neither, the tap is still
  // accepted.
  if (!taker) taker = ui::EventSystem::GetEventHandler<ui::PointerClickHandler>(hit);
  if (taker)
    if (auto* sel = taker->GetComponent<ui::Selectable>(); sel && sel->IsEnabled() && !sel->IsInteractable())
      return "not interactable";
  return {};
}

}  // namespace engine::driver
