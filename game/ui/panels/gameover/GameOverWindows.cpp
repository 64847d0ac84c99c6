/*
 * Binds each window class to its name and to an opener that ignores the JSON arguments, so opening
 * by name takes the same path as a direct OpenPanel call.
 */
#include "game/ui/panels/gameover/GameOverWindows.h"

#include "game/play/PlayHooks.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/gameover/UIDollarGamePlay.h"
#include "game/ui/panels/gameover/UIGameOverPanel.h"
#include "game/ui/panels/gameover/UIGamePlayPanel.h"
#include "game/ui/panels/gameover/UISkinGamePlayPanel.h"
#include "game/ui/panels/strip/DiceProcessLayout.h"

void RegisterGameOverWindows() {
  RegisterDiceProcess();
  RegisterWindowClass<UIGameOverPanel>("UIGameOverPanel",
                                       [](const nlohmann::json&) -> UIBase* { return UIGameOverPanel::OpenPanel(); });
  RegisterWindowClass<UIGamePlayPanel>("UIGamePlayPanel",
                                       [](const nlohmann::json&) -> UIBase* { return UIGamePlayPanel::OpenPanel(); });
  RegisterWindowClass<UISkinGamePlayPanel>(
      "UISkinGamePlayPanel", [](const nlohmann::json&) -> UIBase* { return UISkinGamePlayPanel::OpenPanel(); });
  RegisterWindowClass<UIDollarGamePlay>("UIDollarGamePlay",
                                        [](const nlohmann::json&) -> UIBase* { return UIDollarGamePlay::OpenPanel(); });
  // Play code calls this hook and so needs no knowledge of the window class. It is a plain
  // assignment, so registering again just replaces it with an equal function.
  PlayHooks::OpenGameOverPanel = [] { UIGameOverPanel::OpenPanel(); };
}
