#pragma once
// The component elements a layout file may use, by element name. The toolkit's own components
// are registered on first use; the game registers its window and widget classes at start-up:
//
//   LayoutRegistry::RegisterComponent<UIGameOverPanel>("UIGameOverPanel");
//   LayoutRegistry::Register("ScaleButton", [](LayoutAttributes& a) -> LayoutBuilder {
//     float rate = 1.1f;
//     a.GetFloat("maxScaleRate", rate);
//     return [rate](SceneObject& o, LayoutContext&) { o.AddComponent<ScaleButton>()->MaxScaleRate = rate; };
//   });
//
// A parser reads (and so validates) the attributes when the file loads; the builder it returns
// runs at each instantiation.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutAttributes.h"

namespace engine::ui {

class LayoutContext;

using LayoutBuilder = std::function<void(SceneObject& object, LayoutContext& context)>;
using LayoutParser = std::function<LayoutBuilder(LayoutAttributes& attributes)>;

class LayoutRegistry {
 public:
  // Adds or replaces the parser of an element name.
  static void Register(std::string element, LayoutParser parser);
  // An element that adds a component T and takes no attributes.
  template <class T>
  static void RegisterComponent(std::string element) {
    Register(std::move(element), [](LayoutAttributes&) -> LayoutBuilder {
      return [](SceneObject& o, LayoutContext&) { o.AddComponent<T>(); };
    });
  }
  static const LayoutParser* Find(std::string_view element);
};

// Registers the toolkit's components (called by LayoutRegistry on first use).
void RegisterBuiltinLayoutComponents();

}  // namespace engine::ui
