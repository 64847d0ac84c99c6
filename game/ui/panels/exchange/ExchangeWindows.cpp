/*
 * Makes the award choice, the redeem chain and the exchange windows known to the window registry
 * by name, each with a function that opens it from JSON arguments. The chain windows share
 * ChainOpener, which turns the arguments into a RedeemItem first; the others need no arguments.
 * The same call registers the sprites and the tutorial steps.
 */
#include "game/ui/panels/exchange/ExchangeWindows.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Log.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/exchange/UIAwardGameCoinPanel.h"
#include "game/ui/panels/exchange/UIAwardSkinPanel.h"
#include "game/ui/panels/redeem/RedeemSprites.h"
#include "game/ui/panels/redeem/UIRedeemInfoPanel.h"
#include "game/ui/panels/redeem/UIRedeemNowPanel.h"
#include "game/ui/panels/redeem/UIRedeemProcessPanel.h"
#include "game/ui/panels/redeem/UIRedeemShowPanel.h"
#include "game/ui/panels/select/UISelectAwardPanel.h"

namespace {
// A chain window opened by the driver: its item from the arguments, or nothing (logged).
template <class T>
WindowRegistry::Opener ChainOpener(const char* name) {
  // The lambda keeps the bare pointer, so `name` has to outlive the registered opener. The string
  // literals passed below do.
  return [name](const nlohmann::json& args) -> UIBase* {
    const std::optional<RedeemItem> item = RedeemItem::FromArgs(args);
    if (!item) {
      CM_LOG_WARN("UI", "%s opens with [\"skin\", game, index] or [\"coin\", game, package]; got %s", name,
                  args.dump().c_str());
      return nullptr;
    }
    return T::OpenPanel(*item);
  };
}
}  // namespace

void RegisterExchangeWindows() {
  // ExchangeWindow takes its tab badges and backgrounds from RedeemSprites::kAtlas, so this has to
  // be done before such a window opens.
  RedeemSprites::Register(engine::DefaultSpriteAtlases());
  RegisterWindowClass<UISelectAwardPanel>("UISelectAwardPanel",
                                          [](const nlohmann::json&) -> UIBase* { return UISelectAwardPanel::OpenPanel(); });
  RegisterWindowClass<UIAwardGameCoinPanel>("UIAwardGameCoinPanel",
                                            [](const nlohmann::json&) -> UIBase* { return UIAwardGameCoinPanel::OpenPanel(); });
  RegisterWindowClass<UIAwardSkinPanel>("UIAwardSkinPanel",
                                        [](const nlohmann::json&) -> UIBase* { return UIAwardSkinPanel::OpenPanel(); });
  // The class is given twice and the name twice: the first name is the registry key, the second
  // appears in the warning about bad arguments. Keep all four in step when adding a window.
  RegisterWindowClass<UIRedeemInfoPanel>("UIRedeemInfoPanel", ChainOpener<UIRedeemInfoPanel>("UIRedeemInfoPanel"));
  RegisterWindowClass<UIRedeemNowPanel>("UIRedeemNowPanel", ChainOpener<UIRedeemNowPanel>("UIRedeemNowPanel"));
  RegisterWindowClass<UIRedeemShowPanel>("UIRedeemShowPanel", ChainOpener<UIRedeemShowPanel>("UIRedeemShowPanel"));
  RegisterWindowClass<UIRedeemProcessPanel>("UIRedeemProcessPanel", ChainOpener<UIRedeemProcessPanel>("UIRedeemProcessPanel"));
  UISelectAwardPanel::RegisterGuideSteps();
  UIAwardGameCoinPanel::RegisterGuideSteps();
}
