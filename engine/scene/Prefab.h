#pragma once
// A recipe for a tree of scene objects, loaded by key like any asset and instantiated on demand.
#include <functional>
#include <string>

namespace engine {

class Scene;
class SceneObject;

struct Prefab {
  std::string name;
  // Builds a fresh copy under `parent` (or as a root) and returns its root object.
  std::function<SceneObject*(Scene&, SceneObject* parent)> build;

  SceneObject* Instantiate(Scene& scene, SceneObject* parent = nullptr) const {
    return build ? build(scene, parent) : nullptr;
  }
};

}  // namespace engine
