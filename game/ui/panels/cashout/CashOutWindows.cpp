#include "game/ui/panels/cashout/CashOutWindows.h"

#include <optional>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutOptional.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/cashout/CashOutSprites.h"
#include "game/ui/panels/cashout/UICashOutItem.h"
#include "game/ui/panels/cashout/UICashOutPanel.h"
#include "game/ui/panels/cashout/UIDollarRecord.h"

namespace {
engine::ui::LayoutBuilder ParseCashOutItem(engine::ui::LayoutAttributes& a) {
  const auto power = engine::ui::OptAttribute<float>(a, "curvePower", &engine::ui::LayoutAttributes::GetFloat);
  if (power && *power <= 0.0f) a.Fail("curvePower", "must be above 0");
  return [=](engine::SceneObject& o, engine::ui::LayoutContext&) {
    auto* item = o.AddComponent<UICashOutItem>();
    if (power) item->curvePower = *power;
  };
}
}  // namespace

void RegisterCashOutWindows() {
  CashOutSprites::Register(engine::DefaultSpriteAtlases());
  RegisterWindowClass<UICashOutPanel>("UICashOutPanel", [](const nlohmann::json&) -> UIBase* { return UICashOutPanel::OpenPanel(); });
  RegisterWindowClass<UIDollarRecord>("UIDollarRecord", [](const nlohmann::json&) -> UIBase* { return UIDollarRecord::OpenPanel(); });
  engine::ui::LayoutRegistry::Register("UICashOutItem", ParseCashOutItem);
  UICashOutPanel::RegisterGuideSteps();
}
