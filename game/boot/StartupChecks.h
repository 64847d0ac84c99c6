#pragma once
// The checks start-up runs before the first window opens, so that an unusable asset ends the game
// with exit code 3 and "file:line: reason" instead of a running game without a screen:
// - the tables and the constant data, with the same rules as cubemerge-tables;
// - every layout under the assets' UI folder and the layout of every registered window: each one
//   parses with its nested layouts, a window's layout carries its window class on its root (else
//   the window opens as a bare panel that does nothing), and each one instantiates with every
//   reference in it resolved (built under an inactive holder, so no window code runs).
// Layout elements must be registered first (GameHooks::WireAll).
#include <string>
#include <vector>

namespace engine {
class AssetLoader;
class Random;
class Scene;
namespace ui {
class LayoutLibrary;
}
}  // namespace engine
class ConfigMgr;

namespace StartupChecks {

// What start-up does before any window opens: loads the constant data and the language's tables
// (GameConfigMgr::LoadConfig, which fills the shared tables) and, when they read, checks them and
// every layout (when `layouts` is given). Every problem found; start-up stops when there is one.
std::vector<std::string> LoadAndCheck(ConfigMgr& configs, const std::string& systemLanguage, engine::Random& random,
                                      const engine::AssetLoader& assets, engine::ui::LayoutLibrary* layouts,
                                      engine::Scene& scene);

// The checker's rules on the tables and constant data that GameConfigMgr::LoadConfig loaded for
// the language; one "file:line: field: reason" per problem.
std::vector<std::string> CheckTables(ConfigMgr& configs, const std::string& systemLanguage);

// The layout keys the game needs: every .xml under <assets>/UI and every registered window's key.
std::vector<std::string> LayoutKeys(const engine::AssetLoader& assets);

// Every problem of the layouts the game needs, each starting with "file:line:".
std::vector<std::string> CheckLayouts(const engine::AssetLoader& assets, engine::ui::LayoutLibrary& layouts,
                                      engine::Scene& scene);

}  // namespace StartupChecks
