/*
 * Gathers start-up problems as lines of text instead of stopping at the first one. LoadAndCheck
 * loads the configuration first, because the table check reads the set that load left in the
 * ConfigMgr, then checks the tables and, if a library was passed, the layouts. The layout check
 * takes its keys from both the disk and the window registry, and loads and builds each under one
 * temporary scene object. An empty result means no problem was found.
 */
#include "game/boot/StartupChecks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "engine/platform/AssetLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLibrary.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/TableChecker.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/framework/WindowRegistry.h"

namespace fs = std::filesystem;

namespace StartupChecks {
namespace {

// Layout errors name "file:line: reason"; one that names no place (a missing file) gets the
// key's file and line 0, so every start-up problem reads the same way.
std::string Placed(const std::string& key, const std::string& error) {
  // A digit right after the first colon marks a place: "UI/Main.xml:12: bad tag" is returned as it
  // is, while "cannot open" for key "UI/Main" becomes "UI/Main.xml:0: cannot open".
  const size_t colon = error.find(':');
  if (colon != std::string::npos && colon + 1 < error.size() && std::isdigit(static_cast<unsigned char>(error[colon + 1])))
    return error;
  return key + ".xml:0: " + error;
}

// The root object of a layout, through includes.
const engine::ui::LayoutNode& RootObject(const engine::ui::LayoutAsset& layout) {
  const engine::ui::LayoutNode* node = &layout.GetRoot();
  // A layout that is only an include has its real root in the included layout. The limit of 32
  // steps ends the walk even if includes form a loop.
  for (int depth = 0; node->include && depth < 32; ++depth) node = &node->include->GetRoot();
  return *node;
}

}  // namespace

std::vector<std::string> LoadAndCheck(ConfigMgr& configs, const std::string& systemLanguage, engine::Random& random,
                                      const engine::AssetLoader& assets, engine::ui::LayoutLibrary* layouts,
                                      engine::Scene& scene) {
  std::vector<std::string> out;
  for (const ConfigError& e : GameConfigMgr::LoadConfig(configs, systemLanguage, random)) out.push_back(e.ToString());
  // The rules of cubemerge-tables on the tables that read, and every layout the game needs.
  for (std::string& e : CheckTables(configs, systemLanguage)) out.push_back(std::move(e));
  if (layouts)
    for (std::string& e : CheckLayouts(assets, *layouts, scene)) out.push_back(std::move(e));
  return out;
}

std::vector<std::string> CheckTables(ConfigMgr& configs, const std::string& systemLanguage) {
  std::vector<std::string> out;
  for (const ConfigError& e : TableChecker::CheckTableSet(GameConfigMgr::LoadedSet(configs, systemLanguage)))
    out.push_back(e.ToString());
  return out;
}

std::vector<std::string> LayoutKeys(const engine::AssetLoader& assets) {
  // The set drops keys found both on disk and in the registry, and sorts them, so reports don't
  // depend on directory order.
  std::set<std::string> keys;
  std::error_code ec;
  const fs::path base = assets.GetBasePath();
  const fs::path ui = base / "UI";
  if (fs::is_directory(ui, ec)) {
    for (auto it = fs::recursive_directory_iterator(ui, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".xml") continue;
      // The key is the path below the base folder, without extension and with forward slashes:
      // <base>/UI/Shop/Main.xml gives "UI/Shop/Main".
      std::string key = fs::relative(it->path(), base, ec).replace_extension().generic_string();
      if (!ec && !key.empty()) keys.insert(std::move(key));
    }
  }
  // Registered windows are added even when the walk found no file for them, so that CheckLayouts
  // tries to load them and reports the failure.
  for (const char* key : UIResourcePath::All)
    if (WindowRegistry::Has(UIResourcePath::ClassNameOf(key))) keys.insert(key);
  return {keys.begin(), keys.end()};
}

std::vector<std::string> CheckLayouts(const engine::AssetLoader& assets, engine::ui::LayoutLibrary& layouts,
                                      engine::Scene& scene) {
  std::vector<std::string> out;
  engine::SceneObject* holder = scene.CreateObject("LayoutCheck");
  holder->SetActive(false);  // nothing built under it wakes: no window code runs
  for (const std::string& key : LayoutKeys(assets)) {
    std::string error;
    std::shared_ptr<const engine::ui::LayoutAsset> layout = layouts.Load(key, &error);
    if (!layout) {
      out.push_back(Placed(key, error.empty() ? "the layout cannot be loaded" : error));
      continue;
    }
    const std::string_view className = UIResourcePath::ClassNameOf(key);
    if (WindowRegistry::Has(className)) {
      const engine::ui::LayoutNode& root = RootObject(*layout);
      // The window class must appear as a component element on the resolved root; one on a child
      // object doesn't count. A failure here doesn't skip the build below, so one layout can
      // report both problems.
      const bool carries = std::any_of(root.components.begin(), root.components.end(),
                                       [&](const engine::ui::LayoutNode::Component& c) { return c.element == className; });
      if (!carries)
        out.push_back(Placed(key, root.where + ": the root object \"" + root.name + "\" lacks <" + std::string(className) +
                                      "/>: the window would open as a bare panel"));
    }
    if (!layouts.Instantiate(*layout, scene, holder, &error))
      out.push_back(Placed(key, error.empty() ? "the layout cannot be made" : error));
  }
  scene.Destroy(holder);
  return out;
}

}  // namespace StartupChecks
