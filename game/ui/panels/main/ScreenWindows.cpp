/*
 * Reads the layout attributes of the flying icons, floating text and loading screen, and ties
 * these screens to the window registry, the layout registry and the play and reward hooks. Each
 * parser works in two stages: it reads and checks the attributes at once, then returns a builder
 * that adds the component and copies in the values that were written. An attribute left out leaves
 * the component's own default in place. RegisterScreenWindows connects it all, and its hooks let
 * play code reach the screens through plain function objects.
 */
#include "game/ui/panels/main/ScreenWindows.h"

#include <optional>
#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Ease.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutOptional.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/PlayHooks.h"
#include "game/ui/framework/ScaleButtonLayout.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/ads/AwardADButton.h"
#include "game/ui/panels/ads/UIADBreakPanel.h"
#include "game/ui/panels/ads/UITestAdPanel.h"
#include "game/ui/panels/exchange/UICardShowcase.h"
#include "game/ui/panels/exchange/UISkinShowcase.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/fly/UIFlyEffectFllow.h"
#include "game/ui/panels/fly/UIFlyEffectItem.h"
#include "game/ui/panels/fly/UIFlyEffectPool.h"
#include "game/ui/panels/fly/UIFlyMainPanel.h"
#include "game/ui/panels/fly/UImainFlyText.h"
#include "game/ui/panels/loading/UILoadPanel.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/main/UIPrizeShowcase.h"
#include "game/ui/panels/prize/PrizeSprites.h"
#include "game/ui/panels/redeem/RedeemSprites.h"
#include "game/ui/panels/rewards/RewardHooks.h"

namespace {
using engine::SceneObject;
using engine::ui::LayoutAttributes;
using engine::ui::LayoutBuilder;
using engine::ui::LayoutContext;
using engine::ui::LayoutRegistry;
using engine::ui::OptAttribute;


// Tries the enumerators from 0 to InOutBounce by name, so it relies on engine::Ease being
// contiguous with InOutBounce last; an ease declared after that one would be rejected here. A
// missing attribute gives nullopt without an error, an unknown name gives nullopt and a Fail.
std::optional<engine::Ease> ReadEase(LayoutAttributes& a, std::string_view name) {
  std::string text;
  if (!a.GetString(name, text)) return std::nullopt;
  for (int i = 0; i <= static_cast<int>(engine::Ease::InOutBounce); ++i)
    if (text == engine::EaseName(static_cast<engine::Ease>(i))) return static_cast<engine::Ease>(i);
  a.Fail(name, "\"" + text + "\" is not an ease (Linear, InOutSine, OutQuad, ...)");
  return std::nullopt;
}

std::optional<FlyEffectType> ReadFlyType(LayoutAttributes& a, std::string_view name) {
  // CoinFly is only a starting value for GetEnum to overwrite. When GetEnum returns false it is
  // dropped, so the component keeps its own Type.
  FlyEffectType type = FlyEffectType::CoinFly;
  if (!a.GetEnum(name, type,
                 {{"CoinFly", FlyEffectType::CoinFly},
                  {"DiaFly", FlyEffectType::DiaFly},
                  {"SkinFragFly", FlyEffectType::SkinFragFly},
                  {"StarFly", FlyEffectType::StarFly},
                  {"DollarFly", FlyEffectType::DollarFly},
                  {"TicketFly", FlyEffectType::TicketFly},
                  {"AmazonFly", FlyEffectType::AmazonFly},
                  {"EntityFragFly", FlyEffectType::EntityFragFly}}))
    return std::nullopt;
  return type;
}

// "Atlas/Sprite"
std::optional<FlyIconPrefab> ReadIcon(LayoutAttributes& a) {
  FlyIconPrefab icon;
  bool any = false;
  std::string sprite;
  if (a.GetString("icon", sprite)) {
    // Splits at the first slash: "Fly/Coin" has it at index 3 and gives atlas "Fly" and sprite
    // "Coin". "/Coin" (slash at 0) and "Fly/" (nothing after it) are refused.
    const size_t slash = sprite.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == sprite.size()) {
      a.Fail("icon", "\"" + sprite + "\" is not \"Atlas/Sprite\"");
    } else {
      icon.atlas = sprite.substr(0, slash);
      icon.sprite = sprite.substr(slash + 1);
    }
    any = true;
  }
  if (a.GetFloat("iconSize", icon.size)) {
    if (icon.size <= 0.0f) a.Fail("iconSize", "must be above 0");
    any = true;
  }
  // Either attribute alone is enough to produce an icon; the other part then keeps FlyIconPrefab's
  // default. Apply assigns the whole struct, so nothing of the component's previous icon is merged
  // in.
  return any ? std::optional<FlyIconPrefab>(icon) : std::nullopt;
}

// The attributes both kinds of burst share.
struct BurstSpec {
  // An empty optional means the attribute was not written, which keeps it distinct from a written
  // 0.
  std::optional<float> speed, dis;
  std::optional<glm::vec2> countRange;
  std::optional<FlyIconPrefab> icon;
};

// Reading carries on after a Fail, so the remaining attributes of the same element are still
// checked.
BurstSpec ReadBurst(LayoutAttributes& a) {
  BurstSpec b;
  b.speed = OptAttribute<float>(a, "speed", &LayoutAttributes::GetFloat);
  b.dis = OptAttribute<float>(a, "dis", &LayoutAttributes::GetFloat);
  b.countRange = OptAttribute<glm::vec2>(a, "countRange", &LayoutAttributes::GetVec2);
  b.icon = ReadIcon(a);
  if (b.speed && *b.speed <= 0.0f) a.Fail("speed", "must be above 0");
  if (b.dis && *b.dis < 0.0f) a.Fail("dis", "must be 0 or more");
  // Equal ends are allowed: 5,5 passes and 3,8 passes, while 8,3 fails because the greatest is
  // below the least.
  if (b.countRange && (b.countRange->x < 0.0f || b.countRange->y < b.countRange->x))
    a.Fail("countRange", "needs 0 <= least <= greatest");
  return b;
}

// A template because it needs nothing from T but the members speed, dis, CountRange and prafab,
// which both burst components have.
template <class T>
void Apply(const BurstSpec& b, T& item) {
  if (b.speed) item.speed = *b.speed;
  if (b.dis) item.dis = *b.dis;
  if (b.countRange) item.CountRange = *b.countRange;
  if (b.icon) item.prafab = *b.icon;
}

LayoutBuilder ParseFlyEffectItem(LayoutAttributes& a) {
  const BurstSpec burst = ReadBurst(a);
  const auto type = ReadFlyType(a, "type");
  // Captures copies, not the attributes, so the builder does not depend on the LayoutAttributes
  // reference once parsing is over.
  return [=](SceneObject& o, LayoutContext&) {
    auto* item = o.AddComponent<UIFlyEffectItem>();
    Apply(burst, *item);
    if (type) item->Type = *type;
  };
}

LayoutBuilder ParseFlyEffectFllow(LayoutAttributes& a) {
  const BurstSpec burst = ReadBurst(a);
  return [=](SceneObject& o, LayoutContext&) { Apply(burst, *o.AddComponent<UIFlyEffectFllow>()); };
}

LayoutBuilder ParseMainFlyText(LayoutAttributes& a) {
  const auto y = OptAttribute<float>(a, "y", &LayoutAttributes::GetFloat);
  const auto ytime = OptAttribute<float>(a, "Ytime", &LayoutAttributes::GetFloat);
  const auto fade = OptAttribute<float>(a, "fadeTime", &LayoutAttributes::GetFloat);
  const auto wait = OptAttribute<float>(a, "waitTime", &LayoutAttributes::GetFloat);
  // Checks only the durations; y is a distance and may be negative.
  for (const auto& [name, value] : {std::pair{"Ytime", ytime}, std::pair{"fadeTime", fade}, std::pair{"waitTime", wait}})
    if (value && *value < 0.0f) a.Fail(name, "must be 0 or more");
  return [=](SceneObject& o, LayoutContext&) {
    auto* t = o.AddComponent<UImainFlyText>();
    if (y) t->y = *y;
    if (ytime) t->Ytime = *ytime;
    if (fade) t->fadeTime = *fade;
    if (wait) t->waitTime = *wait;
  };
}

LayoutBuilder ParseLoadPanel(LayoutAttributes& a) {
  const auto loadTime = OptAttribute<float>(a, "loadTime", &LayoutAttributes::GetFloat);
  const auto curve = ReadEase(a, "curve");
  // A load time of 0 is refused too, unlike the floating text's durations, which may be 0.
  if (loadTime && *loadTime <= 0.0f) a.Fail("loadTime", "must be above 0");
  return [=](SceneObject& o, LayoutContext&) {
    auto* panel = o.AddComponent<UILoadPanel>();
    if (loadTime) panel->loadTime = *loadTime;
    if (curve) panel->curve = *curve;
  };
}

}  // namespace

// Windows are opened by class name through RegisterWindowClass, while LayoutRegistry builds
// elements found in a layout. UILoadPanel needs an entry of its own there because its attributes
// go through ParseLoadPanel.
void RegisterScreenWindows() {
  RegisterWindowClass<UILoadPanel>("UILoadPanel", [](const nlohmann::json&) -> UIBase* { return UILoadPanel::OpenPanel(); });
  LayoutRegistry::Register("UILoadPanel", ParseLoadPanel);
  RegisterWindowClass<UIMainPanel>("UIMainPanel", [](const nlohmann::json&) -> UIBase* {
    UIMainPanel* main = UIMainPanel::OpenPanel();
    // Gives the play controller its reference to the screen, which UIMainPanel::Current() looks at
    // first. Without a controller the screen still opens, and Current() finds it through the
    // window manager.
    if (DiceCtrlCenter* center = DiceCtrlCenter::Existing(); center && main) center->UIMain = main;
    return main;
  });
  RegisterWindowClass<UIFlyMainPanel>("UIFlyMainPanel",
                                      [](const nlohmann::json&) -> UIBase* { return UIFlyMainPanel::OpenPanel(); });
  // The first `open` argument is passed on as the ad type; the other windows here ignore their
  // arguments.
  RegisterWindowClass<UIADBreakPanel>("UIADBreakPanel", [](const nlohmann::json& args) -> UIBase* {
    return UIADBreakPanel::OpenPanel(WindowRegistry::ArgString(args, 0));
  });
  RegisterWindowClass<UITestAdPanel>("UITestAdPanel",
                                     [](const nlohmann::json&) -> UIBase* { return UITestAdPanel::OpenPanel(); });
  LayoutRegistry::RegisterComponent<UIFlyEffectPool>("UIFlyEffectPool");
  // The main screen's showcases, with their generated pictures.
  RedeemSprites::Register(engine::DefaultSpriteAtlases());
  LayoutRegistry::RegisterComponent<UISkinShowcase>("UISkinShowcase");
  LayoutRegistry::RegisterComponent<UICardShowcase>("UICardShowcase");
  PrizeSprites::Register(engine::DefaultSpriteAtlases());
  LayoutRegistry::RegisterComponent<UIPrizeShowcase>("UIPrizeShowcase");
  LayoutRegistry::Register("UIFlyEffectItem", ParseFlyEffectItem);
  LayoutRegistry::Register("UIFlyEffectFllow", ParseFlyEffectFllow);
  LayoutRegistry::Register("UImainFlyText", ParseMainFlyText);
  LayoutRegistry::Register("AwardADButton", ParseScaleButtonAs<AwardADButton>);

  FlyRewards::InstallHook();
  PlayHooks::OpenLoadPanel = [] { UILoadPanel::OpenPanel(); };
  // The result tells the caller whether a loading screen took the hold. With no window manager or
  // no open UILoadPanel it is false and nothing has been held.
  PlayHooks::HoldStartPause = [] {
    UIMgr* mgr = UIMgr::Ins();
    auto* load = mgr ? dynamic_cast<UILoadPanel*>(mgr->GetNewestByClass("UILoadPanel")) : nullptr;
    if (!load) return false;
    load->HoldPause();
    return true;
  };
  // Looks the main screen up at call time rather than capturing it, so the hook stays valid when
  // the screen is closed or opened anew, and does nothing while there is none.
  PlayHooks::LuckyChanceBoxStartMove = [] {
    if (UIMainPanel* main = UIMainPanel::Current()) main->LuckyChanceBoxStartMove();
  };
  RewardHooks::OpenADBreakPanel = [](const std::string& adType) { UIADBreakPanel::OpenPanel(adType); };
}
