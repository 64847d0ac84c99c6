/*
 * Opens the flying-icon window and checks for a shown ad on every update, with the IsOpen test
 * stopping repeated openings of the test ad.
 */
#include "game/ui/panels/fly/UIFlyMainPanel.h"

#include "engine/platform/sdk/AdNetwork.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/ads/UITestAdPanel.h"

UIFlyMainPanel* UIFlyMainPanel::OpenPanel() { return OpenUI<UIFlyMainPanel>(UIResourcePath::UIFlyMainPanel); }

void UIFlyMainPanel::Update() {
  if (engine::sdk::AdNetwork::Default().GetShownAd() && !UITestAdPanel::IsOpen()) UITestAdPanel::OpenPanel();
}
