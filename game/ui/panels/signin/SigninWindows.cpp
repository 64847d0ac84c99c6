/*
 * Maps window names to the functions that open them, so that other code can open these windows by
 * name. The openers ignore the JSON arguments, and a window that fails to open comes back as null.
 */
#include "game/ui/panels/signin/SigninWindows.h"

#include "game/play/PlayHooks.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/appraise/UIAppraisePanel.h"
#include "game/ui/panels/settings/UISettingPanel.h"
#include "game/ui/panels/signin/UISigninItem.h"
#include "game/ui/panels/signin/UISigninPanel.h"
#include "game/ui/panels/tourist/UITouristPanel.h"

void RegisterSigninWindows() {
  RegisterWindowClass<UISigninPanel>("UISigninPanel", [](const nlohmann::json&) -> UIBase* { return UISigninPanel::OpenPanel(); });
  // A layout component and not a window, so it goes to the layout registry and has no opener.
  engine::ui::LayoutRegistry::RegisterComponent<UISigninItem>("UISigninItem");
  RegisterWindowClass<UISettingPanel>("UISettingPanel", [](const nlohmann::json&) -> UIBase* { return UISettingPanel::OpenPanel(); });
  RegisterWindowClass<UIAppraisePanel>("UIAppraisePanel", [](const nlohmann::json&) -> UIBase* { return UIAppraisePanel::OpenPanel(); });
  RegisterWindowClass<UITouristPanel>("UITouristPanel", [](const nlohmann::json&) -> UIBase* { return UITouristPanel::OpenPanel(); });
  // The prompt counts as shown only when its window really opened.
  PlayHooks::OpenAppraisePanel = [] { return UIAppraisePanel::OpenPanel() != nullptr; };
}
