/*
 * Turns layout XML into cached node trees and node trees into scene objects. Load reads a key's
 * text and runs Parser on it, which loads nested layouts through the same cache and stores a build
 * function for each component element. Instantiate then lets Builder create the objects from the
 * finished tree, run those functions, resolve the references between objects and activate the root
 * last. Parsing touches no scene, so one asset can be instantiated many times.
 */
#include "engine/ui/LayoutLibrary.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/platform/AssetLoader.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutContext.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
constexpr const char* kTag = "UI";
constexpr size_t kMaxIncludeDepth = 16;

struct AnchorPreset {
  glm::vec2 min, max;
};

// Parses one file's text into a LayoutNode tree. The first failure stops the parse and its message
// is what Run hands back. The text is held as a view, so it must outlive the parser.
class Parser {
 public:
  using IncludeLoader = std::function<std::shared_ptr<const LayoutAsset>(std::string_view key, std::string& error)>;

  Parser(std::string_view text, std::string file, IncludeLoader include)
      : m_text(text), m_file(std::move(file)), m_include(std::move(include)) {
    // Records the offset at which each line starts, so that LineOf can search instead of counting
    // newlines for each message.
    m_lineStarts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') m_lineStarts.push_back(i + 1);
  }

  bool Run(LayoutNode& root, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(m_text.data(), m_text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
      error = m_file + ":" + std::to_string(LineOf(result.offset)) + ": not well-formed XML: " + result.description();
      return false;
    }
    pugi::xml_node layout = doc.document_element();
    if (std::string_view(layout.name()) != "Layout") {
      error = Where(layout) + ": the root element must be <Layout>, not <" + layout.name() + ">";
      return false;
    }
    if (layout.first_attribute()) {
      error = Where(layout) + ": <Layout>: unknown attribute " + layout.first_attribute().name();
      return false;
    }
    pugi::xml_node top;
    for (pugi::xml_node child : layout.children()) {
      if (child.type() != pugi::node_element) continue;
      if (top) {
        error = Where(child) + ": a layout has one root element; <" + child.name() + "> is a second one";
        return false;
      }
      top = child;
    }
    if (!top) {
      error = Where(layout) + ": <Layout> is empty";
      return false;
    }
    if (!ParseElement(top, root, 0)) {
      error = m_error;
      return false;
    }
    return true;
  }

 private:
  int LineOf(ptrdiff_t offset) const {
    if (offset < 0) return 1;
    auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), static_cast<size_t>(offset));
    return static_cast<int>(it - m_lineStarts.begin());
  }
  std::string Where(const pugi::xml_node& node) const { return m_file + ":" + std::to_string(LineOf(node.offset_debug())); }

  LayoutAttributes Attributes(const pugi::xml_node& node) const {
    std::vector<LayoutAttributes::Attribute> attrs;
    for (pugi::xml_attribute a : node.attributes()) attrs.push_back({a.name(), a.value(), false});
    return LayoutAttributes(node.name(), m_file, LineOf(node.offset_debug()), std::move(attrs));
  }

  // Returns false so that callers can write "return Fail(...)". The first message is kept, being
  // the one nearest the cause.
  bool Fail(const std::string& error) {
    if (m_error.empty()) m_error = error;
    return false;
  }

  // Attributes every <Object> and <Include> may carry.
  void ReadCommon(LayoutAttributes& a, LayoutNode& node) {
    a.GetString("name", node.name);
    bool active = true;
    // Stored just when the attribute is given, so Build can tell an absent value from an explicit
    // true.
    if (a.GetBool("active", active)) node.active = active;
    a.GetString("layer", node.layer);
    a.GetString("field", node.field);
    AnchorPreset preset{};
    if (a.GetEnum<AnchorPreset>("anchors", preset,
                                {{"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
                                 {"top", {{0.5f, 1.0f}, {0.5f, 1.0f}}},
                                 {"bottom", {{0.5f, 0.0f}, {0.5f, 0.0f}}},
                                 {"left", {{0.0f, 0.5f}, {0.0f, 0.5f}}},
                                 {"right", {{1.0f, 0.5f}, {1.0f, 0.5f}}},
                                 {"top-left", {{0.0f, 1.0f}, {0.0f, 1.0f}}},
                                 {"top-right", {{1.0f, 1.0f}, {1.0f, 1.0f}}},
                                 {"bottom-left", {{0.0f, 0.0f}, {0.0f, 0.0f}}},
                                 {"bottom-right", {{1.0f, 0.0f}, {1.0f, 0.0f}}},
                                 {"stretch", {{0.0f, 0.0f}, {1.0f, 1.0f}}},
                                 {"top-stretch", {{0.0f, 1.0f}, {1.0f, 1.0f}}},
                                 {"middle-stretch", {{0.0f, 0.5f}, {1.0f, 0.5f}}},
                                 {"bottom-stretch", {{0.0f, 0.0f}, {1.0f, 0.0f}}},
                                 {"left-stretch", {{0.0f, 0.0f}, {0.0f, 1.0f}}},
                                 {"center-stretch", {{0.5f, 0.0f}, {0.5f, 1.0f}}},
                                 {"right-stretch", {{1.0f, 0.0f}, {1.0f, 1.0f}}}})) {
      node.rect.anchorMin = preset.min;
      node.rect.anchorMax = preset.max;
    }
    glm::vec2 v;
    // Read after the preset, so either corner can be overridden alone: "top-stretch" with an
    // anchorMin of (0.1, 1) ends as (0.1, 1) to (1, 1).
    if (a.GetVec2("anchorMin", v)) node.rect.anchorMin = v;
    if (a.GetVec2("anchorMax", v)) node.rect.anchorMax = v;
    if (a.GetVec2("pivot", v)) node.rect.pivot = v;
    if (a.GetVec2("pos", v)) node.rect.pos = v;
    if (a.GetVec2("size", v)) node.rect.size = v;
    if (a.GetVec2("offsetMin", v)) node.rect.offsetMin = v;
    if (a.GetVec2("offsetMax", v)) node.rect.offsetMax = v;
    float f;
    if (a.GetFloat("z", f)) node.rect.z = f;
    if (a.GetFloat("rotation", f)) node.rect.rotation = f;
    glm::vec3 s(1.0f);
    if (a.GetVec3("scale", s)) node.rect.scale = s;
  }

  bool ParseElement(const pugi::xml_node& xml, LayoutNode& node, size_t depth) {
    const std::string_view element = xml.name();
    // Bounds the recursion within one file. An included file starts again at depth 0 and is
    // limited by kMaxIncludeDepth instead.
    if (depth > 256) return Fail(Where(xml) + ": the layout nests too deep");
    if (element == "Include") return ParseInclude(xml, node);
    if (element != "Object") return Fail(Where(xml) + ": unknown element <" + std::string(element) + "> (expected <Object> or <Include>)");
    LayoutAttributes a = Attributes(xml);
    node.where = a.Where();
    ReadCommon(a, node);
    if (!a.Has("name")) a.FailElement("an <Object> needs a name");
    a.CheckAllUsed();
    if (a.HasError()) return Fail(a.GetError());
    for (pugi::xml_node child : xml.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view name = child.name();
      if (name == "Object" || name == "Include") {
        node.children.emplace_back();
        // The reference to the new child stays valid during the recursion, which adds to the
        // child's own vector and not to this one.
        if (!ParseElement(child, node.children.back(), depth + 1)) return false;
        continue;
      }
      const LayoutParser* parser = LayoutRegistry::Find(name);
      if (!parser) return Fail(Where(child) + ": unknown element <" + std::string(name) + ">");
      for (pugi::xml_node grand : child.children())
        if (grand.type() == pugi::node_element)
          return Fail(Where(grand) + ": <" + std::string(name) + "> holds no elements; <" + grand.name() + "> belongs in an <Object>");
      LayoutAttributes ca = Attributes(child);
      // The element is checked now, at load time, while the returned function is stored and runs
      // once per instantiated copy.
      LayoutBuilder build = (*parser)(ca);
      ca.CheckAllUsed();
      // Checked before the empty function, so a specific attribute error is preferred to the
      // general "could not be read".
      if (ca.HasError()) return Fail(ca.GetError());
      if (!build) return Fail(ca.Where() + ": <" + std::string(name) + "> could not be read");
      node.components.push_back({std::string(name), std::move(build)});
    }
    return true;
  }

  // Unlike an <Object>, an include may go without a name; the nested root then keeps its own.
  bool ParseInclude(const pugi::xml_node& xml, LayoutNode& node) {
    LayoutAttributes a = Attributes(xml);
    node.where = a.Where();
    ReadCommon(a, node);
    std::string key;
    if (!a.GetString("layout", key) || key.empty()) a.FailElement("an <Include> needs layout=\"key\"");
    a.CheckAllUsed();
    if (a.HasError()) return Fail(a.GetError());
    for (pugi::xml_node child : xml.children())
      if (child.type() == pugi::node_element)
        return Fail(Where(child) + ": <Include> holds no elements");
    std::string error;
    // Loads the nested layout during the parse, so a broken one fails the outer layout too. The
    // node shares ownership of the asset, which therefore survives ClearCache for as long as the
    // outer asset lives.
    node.include = m_include(key, error);
    if (!node.include) return Fail(node.where + ": nested layout \"" + key + "\": " + error);
    return true;
  }

  std::string_view m_text;
  std::string m_file;
  IncludeLoader m_include;
  std::vector<size_t> m_lineStarts;
  std::string m_error;
};

// With `fresh`, a new object's rect also gets default size and position. Without it, as for an
// include, unset values stay as the nested root left them.
void ApplyRect(RectTransform& r, const LayoutNode::RectValues& values, bool fresh) {
  if (values.anchorMin || values.anchorMax) r.SetAnchors(values.anchorMin.value_or(r.GetAnchorMin()), values.anchorMax.value_or(r.GetAnchorMax()));
  if (values.pivot) r.SetPivot(*values.pivot);
  if (values.size) {
    r.SetSizeDelta(*values.size);
  } else if (fresh) {
    // A stretched axis takes its size from the parent unless told otherwise.
    const glm::vec2 span = r.GetAnchorMax() - r.GetAnchorMin();
    r.SetSizeDelta(glm::vec2(span.x != 0.0f ? 0.0f : 100.0f, span.y != 0.0f ? 0.0f : 100.0f));
  }
  if (values.pos || values.z || fresh) {
    // On an include, giving just `pos` keeps the nested root's z, and giving just `z` keeps its x
    // and y.
    const glm::vec3 now = fresh ? glm::vec3(0.0f) : r.GetAnchoredPosition3D();
    const glm::vec2 pos = values.pos.value_or(glm::vec2(now));
    r.SetAnchoredPosition3D(glm::vec3(pos, values.z.value_or(now.z)));
  }
  if (values.offsetMin) r.SetOffsetMin(*values.offsetMin);
  if (values.offsetMax) r.SetOffsetMax(*values.offsetMax);
  if (values.rotation) r.GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, *values.rotation));
  if (values.scale) r.GetTransform().SetLocalScale(*values.scale);
}

// Creates the objects of a node tree depth first. Each layout, nested ones included, gets its own
// LayoutContext, so paths starting with "/" and field names belong to the layout they are written
// in.
class Builder {
 public:
  explicit Builder(Scene& scene) : m_scene(scene) {}

  // Builds a node; `context` is the layout it belongs to (null: the node is a layout's root).
  SceneObject* Build(const LayoutNode& node, SceneObject* parent, LayoutContext* context, bool top) {
    if (node.include) {
      // The null context makes the nested root open its own. What the including element sets is
      // applied after this call and so overrides the nested root's values.
      SceneObject* o = Build(node.include->GetRoot(), parent, nullptr, top);
      if (!node.name.empty()) o->SetName(node.name);
      if (!node.layer.empty()) o->SetLayer(node.layer);
      ApplyRect(RectTransform::Ensure(*o), node.rect, false);
      // The field is bound on the including layout's root, not the nested one. An include that is
      // itself a layout's root has no such outer layout here.
      if (!node.field.empty() && context) LayoutFields::On(context->GetRoot()).Set(node.field, o);
      if (node.active && !top) o->SetActive(*node.active);
      if (node.active && top) m_rootActive = *node.active;
      return o;
    }
    SceneObject* o = m_scene.CreateObject(node.name, parent);
    if (top) o->SetActive(false);  // built hidden; activated once complete
    o->SetLayer(Layers::kUI);
    if (!node.layer.empty()) o->SetLayer(node.layer);
    if (!context) {
      // Held by pointer because nested layouts add contexts while this one is in use; growing the
      // vector must not move it.
      m_contexts.push_back(std::make_unique<LayoutContext>(*o));
      context = m_contexts.back().get();
    }
    ApplyRect(RectTransform::Ensure(*o), node.rect, true);
    // Components are built before the children exist, so a reference to a child has to go through
    // the context's Resolve.
    for (const auto& c : node.components) c.build(*o, *context);
    for (const LayoutNode& child : node.children) Build(child, o, context, false);
    if (!node.field.empty()) LayoutFields::On(context->GetRoot()).Set(node.field, o);
    // The root's wish is just noted here, as Instantiate activates it after the references are
    // resolved. For nested includes the outermost element that sets it writes last and wins.
    if (node.active && top) m_rootActive = *node.active;
    if (node.active && !top && !*node.active) o->SetActive(false);
    return o;
  }

  std::string Finish() {
    std::string first;
    // Runs the remaining contexts even after an error, but reports the first one, in the order the
    // layouts were opened.
    for (auto& c : m_contexts) {
      std::string e = c->Finish();
      if (first.empty()) first = std::move(e);
    }
    return first;
  }
  bool RootActive() const { return m_rootActive; }

 private:
  Scene& m_scene;
  std::vector<std::unique_ptr<LayoutContext>> m_contexts;
  bool m_rootActive = true;
};

}  // namespace

LayoutLibrary::LayoutLibrary(AssetLoader& assets)
    : m_reader([&assets](std::string_view key) -> std::optional<LayoutSource> {
        std::shared_ptr<TextAsset> text = assets.Load<TextAsset>(key);
        if (!text) return std::nullopt;
        return LayoutSource{text->text, text->filePath.string()};
      }) {}

LayoutLibrary::LayoutLibrary(LayoutReader reader) : m_reader(std::move(reader)) {}

// Logs the failure itself, whereas Parse reports it through *error alone.
std::shared_ptr<const LayoutAsset> LayoutLibrary::Load(std::string_view key, std::string* error) {
  std::vector<std::string> chain;
  std::string e;
  auto asset = LoadChained(key, chain, e);
  if (!asset) {
    CM_LOG_ERROR(kTag, "layout %.*s: %s", static_cast<int>(key.size()), key.data(), e.c_str());
    if (error) *error = e;
  }
  return asset;
}

std::shared_ptr<const LayoutAsset> LayoutLibrary::Parse(std::string_view text, std::string key, std::string fileName,
                                                        std::string* error) {
  std::vector<std::string> chain;
  std::string e;
  // The result is not cached under its key, though nested layouts loaded on the way are.
  auto asset = ParseChained(text, std::move(key), std::move(fileName), chain, e);
  if (!asset && error) *error = e;
  return asset;
}

std::shared_ptr<const LayoutAsset> LayoutLibrary::LoadChained(std::string_view key, std::vector<std::string>& chain,
                                                              std::string& error) {
  const std::string k(key);
  // The cache is filled after a successful parse, so a layout still being loaded for the first
  // time is not found here and falls through to the cycle check.
  if (auto it = m_cache.find(k); it != m_cache.end()) return it->second;
  // The chain holds the layouts now being parsed. If "a" includes "b" and "b" includes "a", the
  // chain is a, b when "a" is asked for again, and the load fails instead of recursing forever.
  if (std::find(chain.begin(), chain.end(), k) != chain.end()) {
    error = "layout \"" + k + "\" includes itself";
    return nullptr;
  }
  // Sixteen layouts may be open at once and the seventeenth is refused. Cached layouts return
  // earlier and are not counted.
  if (chain.size() >= kMaxIncludeDepth) {
    error = "layouts nest more than 16 deep";
    return nullptr;
  }
  std::optional<LayoutSource> source = m_reader ? m_reader(key) : std::nullopt;
  if (!source) {
    error = "no layout file for key \"" + k + "\"";
    return nullptr;
  }
  auto asset = ParseChained(source->text, k, source->fileName, chain, error);
  // Failures are not cached, so a later Load reads the file again.
  if (asset) m_cache[k] = asset;
  return asset;
}

std::shared_ptr<const LayoutAsset> LayoutLibrary::ParseChained(std::string_view text, std::string key, std::string fileName,
                                                               std::vector<std::string>& chain, std::string& error) {
  // The key stays on the chain while its includes load, and comes off on success and failure
  // alike, so two sibling includes of the same layout are no cycle.
  chain.push_back(key);
  Parser parser(text, fileName, [this, &chain](std::string_view k, std::string& e) { return LoadChained(k, chain, e); });
  LayoutNode root;
  const bool ok = parser.Run(root, error);
  chain.pop_back();
  if (!ok) return nullptr;
  return std::make_shared<const LayoutAsset>(std::move(key), std::move(fileName), std::move(root));
}

SceneObject* LayoutLibrary::Instantiate(std::string_view key, Scene& scene, SceneObject* parent, std::string* error) {
  std::string e;
  std::shared_ptr<const LayoutAsset> layout = Load(key, &e);
  if (!layout) {
    if (error) *error = e;
    return nullptr;
  }
  return Instantiate(*layout, scene, parent, error);
}

SceneObject* LayoutLibrary::Instantiate(const LayoutAsset& layout, Scene& scene, SceneObject* parent, std::string* error) {
  Builder builder(scene);
  SceneObject* root = builder.Build(layout.GetRoot(), parent, nullptr, true);
  // Keeps the tree inactive while references resolve, whatever a component's build function did to
  // the flag.
  root->SetActive(false);
  const std::string e = builder.Finish();
  if (!e.empty()) {
    CM_LOG_ERROR(kTag, "layout %s: %s", layout.GetKey().c_str(), e.c_str());
    if (error) *error = e;
    // A missing reference discards the whole tree, so callers get a complete layout or null.
    scene.Destroy(root);
    return nullptr;
  }
  // A root marked active="false" is returned inactive, for the caller to switch on.
  if (builder.RootActive()) root->SetActive(true);
  return root;
}

}  // namespace engine::ui
