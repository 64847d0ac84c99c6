/*
 * Makes the raffle known to the engine, so it has to run before a raffle layout is loaded or the
 * window is opened by name. The component names are the keys by which layouts ask for these
 * classes.
 */
#include "game/ui/panels/raffle/RaffleWindows.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/LayoutRegistry.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/raffle/RaffleCodeItem.h"
#include "game/ui/panels/raffle/RaffleSlider.h"
#include "game/ui/panels/raffle/RaffleSliderItem.h"
#include "game/ui/panels/raffle/RaffleSprites.h"
#include "game/ui/panels/raffle/UIRafflePanel.h"
#include "game/ui/panels/raffle/UIRaffleRecordItem.h"

void RegisterRaffleWindows() {
  RaffleSprites::Register(engine::DefaultSpriteAtlases());
  engine::ui::LayoutRegistry::RegisterComponent<RaffleCodeItem>("RaffleCodeItem");
  engine::ui::LayoutRegistry::RegisterComponent<RaffleSlider>("RaffleSlider");
  engine::ui::LayoutRegistry::RegisterComponent<RaffleSliderItem>("RaffleSliderItem");
  engine::ui::LayoutRegistry::RegisterComponent<UIRaffleRecordItem>("UIRaffleRecordItem");
  // The opener ignores its JSON argument and goes through OpenPanel, so an open window is reused
  // and a new one gets its data.
  RegisterWindowClass<UIRafflePanel>("UIRafflePanel",
                                     [](const nlohmann::json&) -> UIBase* { return UIRafflePanel::OpenPanel(); });
}
