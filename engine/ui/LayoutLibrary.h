#pragma once
// Layout files by key: parsed and checked once (every element, attribute and nested layout),
// cached, and instantiated as object trees as often as windows open. The format is described
// in docs/ui-layouts.md. Errors name the file, the line and the reason.
//
// Instantiation builds the tree inactive and activates it last, so the components' Awake and
// OnEnable see the complete tree with its references resolved.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/LayoutRegistry.h"

namespace engine {
class AssetLoader;
class Scene;
}  // namespace engine

namespace engine::ui {

struct LayoutSource {
  std::string text;
  std::string fileName;  // for messages
};
// Reads the file of a key; nullopt when there is none.
using LayoutReader = std::function<std::optional<LayoutSource>(std::string_view key)>;

class LayoutAsset;

// One <Object> or <Include> of a parsed layout.
struct LayoutNode {
  struct Component {
    std::string element;
    LayoutBuilder build;
  };
  // Rect values the element sets; unset ones keep the defaults (or, on an include, the
  // included root's own values).
  struct RectValues {
    std::optional<glm::vec2> anchorMin, anchorMax, pivot, pos, size, offsetMin, offsetMax;
    std::optional<float> z, rotation;
    std::optional<glm::vec3> scale;
  };

  std::string name;
  std::string where;  // file:line
  std::optional<bool> active;
  std::string layer;
  std::string field;
  RectValues rect;
  std::vector<Component> components;
  std::vector<LayoutNode> children;
  std::shared_ptr<const LayoutAsset> include;  // set for <Include>
};

class LayoutAsset {
 public:
  LayoutAsset(std::string key, std::string file, LayoutNode root)
      : m_key(std::move(key)), m_file(std::move(file)), m_root(std::move(root)) {}
  const std::string& GetKey() const { return m_key; }
  const std::string& GetFile() const { return m_file; }
  const LayoutNode& GetRoot() const { return m_root; }

 private:
  std::string m_key;
  std::string m_file;
  LayoutNode m_root;
};

class LayoutLibrary {
 public:
  // Reads "<key>.xml" files through the asset loader.
  explicit LayoutLibrary(AssetLoader& assets);
  explicit LayoutLibrary(LayoutReader reader);

  // The parsed layout of a key (cached); nullptr, with the reason in *error, when it cannot be
  // read or is not a valid layout.
  std::shared_ptr<const LayoutAsset> Load(std::string_view key, std::string* error = nullptr);
  // Parses a layout from text; nested layouts are loaded by key.
  std::shared_ptr<const LayoutAsset> Parse(std::string_view text, std::string key, std::string fileName,
                                           std::string* error = nullptr);

  // A new copy of the layout under `parent` (a root object when null); nullptr, logged and
  // with the reason in *error, when the layout cannot be loaded or a reference in it is missing.
  SceneObject* Instantiate(std::string_view key, Scene& scene, SceneObject* parent, std::string* error = nullptr);
  SceneObject* Instantiate(const LayoutAsset& layout, Scene& scene, SceneObject* parent, std::string* error = nullptr);

  void ClearCache() { m_cache.clear(); }

 private:
  std::shared_ptr<const LayoutAsset> LoadChained(std::string_view key, std::vector<std::string>& chain, std::string& error);
  std::shared_ptr<const LayoutAsset> ParseChained(std::string_view text, std::string key, std::string fileName,
                                                  std::vector<std::string>& chain, std::string& error);

  LayoutReader m_reader;
  std::unordered_map<std::string, std::shared_ptr<const LayoutAsset>> m_cache;
};

}  // namespace engine::ui
