#include "game/ui/panels/guide/GuideSteps.h"

#include <algorithm>

#include "engine/scene/Log.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/framework/WindowRegistry.h"
#include "game/ui/panels/guide/UIGuidePanel.h"

namespace {
constexpr const char* kMainHost = "UIMainPanel";
// The windows open for the whole game: the main screen and the flying-icon layer.
constexpr int kAlwaysOpen = 2;

std::vector<GuideStep>& Table() {
  static std::vector<GuideStep> table;
  return table;
}
std::vector<std::pair<std::string, std::string>>& Pending() {
  static std::vector<std::pair<std::string, std::string>> pending;
  return pending;
}

bool Due(const GuideStep& s) { return !s.due || s.due(); }
}  // namespace

void GuideSteps::Register(GuideStep step) {
  auto& t = Table();
  auto it = std::find_if(t.begin(), t.end(), [&](const GuideStep& s) { return s.host == step.host && s.name == step.name; });
  if (it != t.end()) *it = std::move(step);
  else t.push_back(std::move(step));
}

void GuideSteps::Unregister(const std::string& host, const std::string& name) {
  auto& t = Table();
  t.erase(std::remove_if(t.begin(), t.end(), [&](const GuideStep& s) { return s.host == host && s.name == name; }), t.end());
}

std::vector<const GuideStep*> GuideSteps::StepsOf(const std::string& host) {
  std::vector<const GuideStep*> out;
  for (const GuideStep& s : Table())
    if (s.host == host) out.push_back(&s);
  std::stable_sort(out.begin(), out.end(), [](const GuideStep* a, const GuideStep* b) { return a->order < b->order; });
  return out;
}

const GuideStep* GuideSteps::Find(const std::string& host, const std::string& name) {
  for (const GuideStep& s : Table())
    if (s.host == host && s.name == name) return &s;
  return nullptr;
}

bool GuideSteps::WindowsAllowStep(const std::string& host) {
  UIMgr* mgr = UIMgr::Ins();
  if (!mgr) return false;
  const int expected = kAlwaysOpen + (host == kMainHost ? 0 : 1);
  return mgr->PanelCount() == expected;
}

bool GuideSteps::WindowExists(const GuideStep& step) {
  return step.windowClass.empty() || WindowRegistry::Has(step.windowClass);
}

std::string GuideSteps::RunCheck(const std::string& host) {
  for (const GuideStep* s : StepsOf(host)) {
    if (!s->inCheck) continue;
    // Every step makes the windows test itself: an earlier step may have opened a window.
    if (!WindowsAllowStep(host)) return {};
    if (!WindowExists(*s) || !Due(*s) || !s->run) continue;
    // Copied: a step may register or replace steps while it runs.
    const std::string name = s->name;
    const std::function<bool()> run = s->run;
    if (run()) return name;
  }
  return {};
}

bool GuideSteps::RunStep(const std::string& host, const std::string& name) {
  const GuideStep* s = Find(host, name);
  if (!s || !s->run || !WindowsAllowStep(host) || !WindowExists(*s) || !Due(*s)) return false;
  const std::function<bool()> run = s->run;
  return run();
}

void GuideSteps::Request(const std::string& host, const std::string& name) {
  auto& p = Pending();
  if (std::find(p.begin(), p.end(), std::pair{host, name}) == p.end()) p.emplace_back(host, name);
}

void GuideSteps::RunRequested(const std::string& host) {
  auto& p = Pending();
  for (size_t i = 0; i < p.size();) {
    if (p[i].first != host) {
      ++i;
      continue;
    }
    const GuideStep* s = Find(host, p[i].second);
    // A request for a step that is no longer due is dropped; one whose window this build lacks
    // stays asked for (it is not done), and one whose windows are not free yet waits.
    if (!s || !Due(*s)) {
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!WindowExists(*s)) {
      ++i;
      continue;
    }
    if (!WindowsAllowStep(host)) return;
    const std::string name = p[i].second;
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
    RunStep(host, name);
    return;  // one step per frame: it opened a window
  }
}

std::vector<std::string> GuideSteps::Requested(const std::string& host) {
  std::vector<std::string> out;
  for (const auto& [h, n] : Pending())
    if (h == host) out.push_back(n);
  return out;
}

UIGuidePanel* GuideSteps::Show(const std::string& stepName, const GuideStruct& guide) {
  UIGuidePanel* panel = UIGuidePanel::OpenPanel(guide);
  if (panel) panel->SetStepName(stepName);
  else CM_LOG_WARN("UI", "tutorial step %s: the guide window did not open", stepName.c_str());
  return panel;
}

void GuideSteps::ResetAll() {
  Table().clear();
  Pending().clear();
}
