#pragma once
// UI paths of the driver: "UIGameOverPanel/Board/RestartBtn" starts at the newest open window
// of that class (or at a scene root of that name) and follows child names, inactive children
// included; a segment "@Name" is the object the window's field Name refers to.
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {
class SceneObject;
}

namespace engine::driver {

class DriverHost;

class UiQuery {
 public:
  explicit UiQuery(DriverHost& host) : m_host(host) {}

  // The object at a path; nullptr when any segment is missing.
  SceneObject* Resolve(std::string_view path) const;

  // The node answer of `ui` (children as names) or `tree` (children as nodes).
  nlohmann::json Describe(SceneObject& object, const std::string& path, bool deep) const;

  // Why a tap on the object would not reach it ("inactive", "not interactable",
  // "covered by Q", ...), or empty when it would; `point` gets the screen pixel to tap.
  std::string CheckTap(SceneObject& object, glm::vec2& point) const;

 private:
  nlohmann::json DescribeAt(SceneObject& object, const std::string& path, int depth, int& budget) const;

  DriverHost& m_host;
};

}  // namespace engine::driver
