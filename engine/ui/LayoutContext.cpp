/*
 * Queues path lookups while a layout's objects are being built and runs them once the tree stands.
 * Resolve just stores a request; Finish walks the queue, turns each path into an object with
 * FindByPath and calls the stored callback. Errors from lookups and callbacks collect in one list.
 */
#include "engine/ui/LayoutContext.h"

namespace engine::ui {

void LayoutContext::Resolve(SceneObject& from, std::string path, std::string where, std::function<void(SceneObject&)> apply) {
  m_pending.push_back(Pending{&from, std::move(path), std::move(where), std::move(apply)});
}

void LayoutContext::AddError(std::string error) { m_errors.push_back(std::move(error)); }

SceneObject* LayoutContext::FindByPath(SceneObject& from, SceneObject& root, std::string_view path) {
  SceneObject* current = &from;
  if (!path.empty() && path.front() == '/') {
    current = &root;
    path.remove_prefix(1);
  }
  while (current && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      // Climbing above the root yields null and ends the loop, so "../X" starting at the root
      // finds nothing.
      current = current == &root ? nullptr : current->GetParent();
      continue;
    }
    SceneObject* next = nullptr;
    for (SceneObject* child : current->GetChildren())
      if (child->GetName() == segment && !child->IsDestroying()) {
        next = child;
        break;
      }
    current = next;
  }
  return current;
}

std::string LayoutContext::Finish() {
  // Resolutions may queue more (a resolved component resolving its own references).
  for (size_t i = 0; i < m_pending.size(); ++i) {
    // A copy, because apply may call Resolve, whose push_back can reallocate m_pending and leave a
    // reference dangling.
    Pending p = m_pending[i];
    SceneObject* from = p.from.Get();
    SceneObject* target = from ? FindByPath(*from, *m_root, p.path) : nullptr;
    if (!target) {
      AddError(p.where + ": no object at \"" + p.path + "\"");
      continue;
    }
    p.apply(*target);
  }
  m_pending.clear();
  return m_errors.empty() ? std::string() : m_errors.front();
}

}  // namespace engine::ui
