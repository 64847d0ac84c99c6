/*
 * Makes the reward windows reachable from three sides: layouts, which can create their widgets by
 * element name; the window registry, which opens them by class name with JSON arguments; and the
 * play controller, which opens them through PlayHooks. RegisterRewardWindows does all of this in
 * one pass, and each route ends in the same static OpenPanel functions. The hooks are plain
 * assignments, so a later assignment to the same hook replaces the one made here.
 */
#include "game/ui/panels/rewards/RewardWindows.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/play/PlayHooks.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/ads/AwardADButton.h"
#include "game/ui/panels/card/UICardItem.h"
#include "game/ui/panels/card/UICardPanel.h"
#include "game/ui/panels/rewards/UIAmazonChancePanel.h"
#include "game/ui/panels/rewards/UICoinChancePanel.h"
#include "game/ui/panels/rewards/UIDiaChancePanel.h"
#include "game/ui/panels/rewards/UIDollarsChancePanel.h"
#include "game/ui/panels/rewards/UIFreeGetDiaPanel.h"
#include "game/ui/panels/rewards/UILuckySkinItem.h"
#include "game/ui/panels/rewards/UIRollItem.h"
#include "game/ui/panels/rewards/UIRollList.h"
#include "game/ui/panels/rewards/UISlideshow.h"
#include "game/ui/panels/rewards/UISlideshowItem.h"

namespace {
int Int(const nlohmann::json& args, size_t i) { return static_cast<int>(WindowRegistry::ArgInt(args, i)); }

// <AwardADButton maxScaleRate scaleTime adInfo interactable/>, as a ScaleButton reads them.
engine::ui::LayoutBuilder ParseAwardADButton(engine::ui::LayoutAttributes& a) {
  float rate = 0.0f, time = 0.0f;
  bool interactable = true;
  std::string adInfo;
  // The has-flags record which attributes were written, so that an omitted one leaves the
  // component's own default in place instead of the 0 or true used here.
  const bool hasRate = a.GetFloat("maxScaleRate", rate);
  const bool hasTime = a.GetFloat("scaleTime", time);
  const bool hasInteractable = a.GetBool("interactable", interactable);
  a.GetString("adInfo", adInfo);
  if (hasTime && time < 0.0f) a.Fail("scaleTime", "must be 0 or more");
  // Attributes are read once, and the returned builder may run later for each object made, so it
  // captures the parsed values by copy and leaves the attribute reader alone.
  return [=](engine::SceneObject& o, engine::ui::LayoutContext&) {
    auto* b = o.AddComponent<AwardADButton>();
    if (hasRate) b->MaxScaleRate = rate;
    if (hasTime) b->scaleTime = time;
    // Set without a flag: an omitted adInfo gives an empty string.
    b->ADInfo = adInfo;
    if (hasInteractable) b->SetInteractable(interactable);
  };
}
}  // namespace

void RegisterRewardWindows() {
  using engine::ui::LayoutRegistry;
  // The ad windows may register the rewarded-ad button themselves; ours stands in until then.
  if (!LayoutRegistry::Find("AwardADButton")) LayoutRegistry::Register("AwardADButton", ParseAwardADButton);
  LayoutRegistry::RegisterComponent<UIRollList>("UIRollList");
  LayoutRegistry::RegisterComponent<UIRollItem>("UIRollItem");
  LayoutRegistry::RegisterComponent<UISlideshow>("UISlideshow");
  LayoutRegistry::RegisterComponent<UISlideshowItem>("UISlideshowItem");
  LayoutRegistry::RegisterComponent<UILuckySkinItem>("UILuckySkinItem");
  LayoutRegistry::RegisterComponent<UICardItem>("UICardItem");

  RegisterWindowClass<UICoinChancePanel>("UICoinChancePanel", [](const nlohmann::json& a) -> UIBase* {
    return UICoinChancePanel::OpenPanel(Int(a, 0));
  });
  // Arguments are read by position: 0 is the number, 1 the flag.
  RegisterWindowClass<UIDiaChancePanel>("UIDiaChancePanel", [](const nlohmann::json& a) -> UIBase* {
    return UIDiaChancePanel::OpenPanel(Int(a, 0), WindowRegistry::ArgBool(a, 1));
  });
  RegisterWindowClass<UIDollarsChancePanel>("UIDollarsChancePanel", [](const nlohmann::json& a) -> UIBase* {
    return UIDollarsChancePanel::OpenPanel(Int(a, 0));
  });
  RegisterWindowClass<UIAmazonChancePanel>("UIAmazonChancePanel", [](const nlohmann::json& a) -> UIBase* {
    return UIAmazonChancePanel::OpenPanel(WindowRegistry::ArgBool(a, 0, true), WindowRegistry::ArgBool(a, 1));
  });
  RegisterWindowClass<UIFreeGetDiaPanel>("UIFreeGetDiaPanel",
                                         [](const nlohmann::json&) -> UIBase* { return UIFreeGetDiaPanel::OpenPanel(); });
  RegisterWindowClass<UICardPanel>("UICardPanel", [](const nlohmann::json&) -> UIBase* { return UICardPanel::OpenPanel(); });

  // The offer queue's dispatch: coins, dollars and the big-cube gift card have windows. The
  // old-cube bonuses of kinds 1 ("cash") and 2 (the gift card) open the dollar and gift-card
  // windows as the new-record offers 4 and 5 do.
  PlayHooks::OpenChancePanel = [](int type, int number, bool) -> bool {
    // The result tells the caller whether a window took the offer. It is true when OpenPanel
    // returned a window, and false for kind 3 and other unlisted kinds. The hook's third argument
    // is not used.
    switch (type) {
      case 0:
        return UICoinChancePanel::OpenPanel(number) != nullptr;
      case 1:
        return UIDollarsChancePanel::OpenPanel(number) != nullptr;
      case 2:
        // The number is not passed on, because the gift-card window works out its own amount. The
        // arguments mean big cube, not first time. A gift-card offer postponed behind a busy
        // window also counts as taken, since OpenPanel then returns that busy window.
        return UIAmazonChancePanel::OpenPanel(true, false) != nullptr;
      case 4:
        return UIDollarsChancePanel::OpenPanel(number) != nullptr;
      case 5:
        return UIAmazonChancePanel::OpenPanel(true, false) != nullptr;
      default:
        return false;
    }
  };
  // The first argument, false, selects the bubble's offer, not the big cube's; isFirst decides
  // between the fixed first amount and a weighted one.
  PlayHooks::OpenAmazonChancePanel = [](bool isFirst) { UIAmazonChancePanel::OpenPanel(false, isFirst); };
  PlayHooks::OpenCardPanel = [] { UICardPanel::OpenPanel(); };
}
