#include "game/ui/panels/guide/GuideWindows.h"

#include <optional>

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Log.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutOptional.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/guide/CircleGuidanceController.h"
#include "game/ui/panels/guide/GuideSprites.h"
#include "game/ui/panels/guide/GuideSteps.h"
#include "game/ui/panels/guide/RectGuidanceController.h"
#include "game/ui/panels/guide/UIGuideMask.h"
#include "game/ui/panels/guide/UIGuide_8Panel.h"
#include "game/ui/panels/guide/UIGuidePanel.h"
#include "game/ui/panels/main/MainGuideSteps.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/rewards/RewardHooks.h"

namespace {
using engine::SceneObject;
using engine::ui::LayoutAttributes;
using engine::ui::LayoutBuilder;
using engine::ui::LayoutContext;
using engine::ui::OptAttribute;

LayoutBuilder ParseGuidePanel(LayoutAttributes& a) {
  const auto wordTime = OptAttribute<float>(a, "wordTime", &LayoutAttributes::GetFloat);
  if (wordTime && *wordTime < 0.0f) a.Fail("wordTime", "must be 0 or more");
  return [=](SceneObject& o, LayoutContext&) {
    auto* panel = o.AddComponent<UIGuidePanel>();
    if (wordTime) panel->wordTime = *wordTime;
  };
}

// The window a highlighted element belongs to (its class name), for naming a window's own step.
std::string HostOf(SceneObject* o) {
  for (; o; o = o->GetParent())
    if (auto* w = o->GetComponent<UIBase>()) return w->ClassName();
  return "window";
}
}  // namespace

void RegisterGuideWindows() {
  GuideSprites::Register(engine::DefaultSpriteAtlases());
  engine::ui::LayoutRegistry::Register("UIGuidePanel", ParseGuidePanel);
  // Opened by hand (the driver): args [field, shape, text] highlight a main-screen button (a field
  // of the main screen, "PaypalBtn" by default) with a circle (0, default) or a rectangle (1).
  WindowRegistry::Register("UIGuidePanel", [](const nlohmann::json& args) -> UIBase* {
    GuideStruct g;
    if (UIMainPanel* main = UIMainPanel::Current())
      g.pos = engine::ui::LayoutFields::On(main->GetObject()).Get(WindowRegistry::ArgString(args, 0, "PaypalBtn"));
    if (!g.pos) return nullptr;
    g.HandImgPos = g.pos;
    g.maskType = WindowRegistry::ArgInt(args, 1, 0) == 1 ? static_cast<int>(GuideMaskType::Rect)
                                                          : static_cast<int>(GuideMaskType::Circle);
    g.showWards = WindowRegistry::ArgString(args, 2, "");
    g.showPos = 2;
    g.maskTime = 0.5f;
    return GuideSteps::Show("open", g);
  });
  RegisterWindowClass<UIGuide_8Panel>("UIGuide_8Panel", [](const nlohmann::json&) -> UIBase* { return UIGuide_8Panel::OpenPanel(); });
  engine::ui::LayoutRegistry::RegisterComponent<CircleGuidanceController>("CircleGuidanceController");
  engine::ui::LayoutRegistry::RegisterComponent<RectGuidanceController>("RectGuidanceController");
  engine::ui::LayoutRegistry::RegisterComponent<UIGuideMask>("UIGuideMask");

  RegisterMainGuideSteps();

  // A window's own step (the reward windows' hand over their button, the free gems) highlights
  // that window, so its hole is the window's rectangle. It makes the same windows test as every
  // step: nothing open but the main screen, the flying-icon layer and that window.
  RewardHooks::OpenGuidePanel = [](const GuideStruct& guide) {
    UIMgr* mgr = UIMgr::Ins();
    if (!mgr || mgr->PanelCount() != 3) {
      CM_LOG_INFO("UI", "tutorial step of %s waits: %d windows open", HostOf(guide.pos.Get()).c_str(),
                  mgr ? mgr->PanelCount() : 0);
      return;
    }
    GuideStruct g = guide;
    if (SceneObject* pos = g.pos.Get(); pos && pos->GetComponent<UIBase>()) g.maskType = static_cast<int>(GuideMaskType::Rect);
    GuideSteps::Show(HostOf(g.pos.Get()), g);
  };
  RewardHooks::MainCheckGuide = [] {
    if (UIMainPanel* main = UIMainPanel::Current()) main->CheckGuide();
  };
  RewardHooks::MainGuideReddemGameCoin = [] {
    if (UIMainPanel* main = UIMainPanel::Current()) main->Guide_ReddemGameCoin();
  };
}
