/*
 * Makes the prize windows known to the rest of the game: the picture atlas, the two layout
 * components, an opener by name for each window, and the balloon box's tutorial step.
 */
#include "game/ui/panels/prize/PrizeWindows.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/prize/PrizeSprites.h"
#include "game/ui/panels/prize/UIBalloonBoxPanel.h"
#include "game/ui/panels/prize/UIBubbleItem.h"
#include "game/ui/panels/prize/UIEntityItem.h"
#include "game/ui/panels/prize/UIEntityRecord.h"
#include "game/ui/panels/prize/UIEntityReddemPanel.h"

void RegisterPrizeWindows() {
  PrizeSprites::Register(engine::DefaultSpriteAtlases());
  engine::ui::LayoutRegistry::RegisterComponent<UIEntityItem>("UIEntityItem");
  engine::ui::LayoutRegistry::RegisterComponent<UIBubbleItem>("UIBubbleItem");
  // The openers ignore their JSON argument and go through the window's own OpenPanel. For the
  // balloon box that matters, because OpenPanel also calls SetData, without which the window would
  // have no offer.
  RegisterWindowClass<UIEntityReddemPanel>("UIEntityReddemPanel",
                                           [](const nlohmann::json&) -> UIBase* { return UIEntityReddemPanel::OpenPanel(); });
  RegisterWindowClass<UIBalloonBoxPanel>("UIBalloonBoxPanel",
                                         [](const nlohmann::json&) -> UIBase* { return UIBalloonBoxPanel::OpenPanel(); });
  RegisterWindowClass<UIEntityRecord>("UIEntityRecord", [](const nlohmann::json&) -> UIBase* { return UIEntityRecord::OpenPanel(); });
  UIBalloonBoxPanel::RegisterGuideSteps();
}
