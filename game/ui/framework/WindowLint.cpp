/*
 * Gathers what the layout lint needs from the running game, runs it and turns the findings into
 * JSON. Context takes a snapshot of the open windows and the language settings, Run checks either
 * all of those windows or one part of a single window, and ToJson formats the result. The context
 * holds plain pointers to the scene and to window objects, so it should be built just before Run
 * and not kept while windows may be destroyed.
 */
#include "game/ui/framework/WindowLint.h"

#include "engine/scene/SceneObject.h"
#include "game/config/GameConfigMgr.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/framework/UIMgr.h"

// Looks through the languages one by one, so a key that only one of them has still counts. Empty
// text is never a key, and without a table nothing is.
bool WindowLint::IsTableKey(std::string_view text) {
  const auto& table = GameConfigMgr::languageConfig;
  if (!table || text.empty()) return false;
  const std::string key(text);
  for (const auto& [language, texts] : table->lanagerDic)
    if (texts.count(key)) return true;
  return false;
}

engine::ui::LintContext WindowLint::Context(engine::Scene& scene, engine::ui::EventSystem* events, glm::vec2 screen) {
  engine::ui::LintContext context;
  context.scene = &scene;
  context.events = events;
  context.screen = screen;
  if (UIMgr* ui = UIMgr::Ins())
    for (UIBase* w : ui->GetOpenWindows()) context.windows.push_back({&w->GetObject(), w->ClassName()});
  context.isTableKey = &WindowLint::IsTableKey;
  const auto& table = GameConfigMgr::languageConfig;
  // Matches any language name that contains "Chinese", so variants need no list of their own.
  context.chineseShown = table && table->CurrentLanguage().find("Chinese") != std::string::npos;
  return context;
}

bool WindowLint::Run(const engine::ui::LintContext& context, std::string_view path,
                     std::vector<engine::ui::LintFinding>& out, std::string& error) {
  if (path.empty()) {
    for (const engine::ui::LintWindow& w : context.windows) engine::ui::LayoutLint::Check(context, w, out);
    return true;
  }
  // Without a slash, find gives npos and substr takes the whole path, so a bare class name selects
  // the entire window.
  const std::string_view className = path.substr(0, path.find('/'));
  UIMgr* ui = UIMgr::Ins();
  UIBase* window = ui ? ui->GetNewestByClass(className) : nullptr;
  if (!window) {
    error = "not found";
    return false;
  }
  const size_t slash = path.find('/');
  if (slash != std::string_view::npos) {
    const std::string inside(path.substr(slash + 1));
    // A path containing '@' is not looked up among the child objects, so an unmatched one yields
    // no findings rather than "not found".
    if (inside.find('@') == std::string::npos && !window->GetObject().Find(inside)) {
      error = "not found";
      return false;
    }
  }
  std::vector<engine::ui::LintFinding> all;
  // The whole window is checked and the findings are filtered afterwards, which keeps their paths
  // starting at the class name, as in the path asked for.
  engine::ui::LayoutLint::Check(context, {&window->GetObject(), window->ClassName()}, all);
  for (engine::ui::LintFinding& f : all) {
    // The character after the prefix must be a slash. For "UICardPanel/Btn" this keeps
    // "UICardPanel/Btn" and "UICardPanel/Btn/Icon" but drops "UICardPanel/Btn2".
    const bool under = f.path == path || (f.path.size() > path.size() && f.path.compare(0, path.size(), path) == 0 &&
                                          f.path[path.size()] == '/');
    if (under) out.push_back(std::move(f));
  }
  return true;
}

nlohmann::json WindowLint::ToJson(const std::vector<engine::ui::LintFinding>& findings) {
  // Starting from an explicit array makes an empty list come out as [] and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const engine::ui::LintFinding& f : findings) list.push_back({{"path", f.path}, {"kind", f.kind}, {"reason", f.reason}});
  return list;
}
