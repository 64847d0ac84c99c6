/*
 * Opens the play tutorial window and runs InitPanel each time, returning null if opening fails.
 */
#include "game/ui/panels/gameover/UIGamePlayPanel.h"

#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UIGamePlayPanel* UIGamePlayPanel::OpenPanel() {
  auto* panel = OpenUI<UIGamePlayPanel>(UIResourcePath::UIGamePlayPanel);
  if (panel) panel->InitPanel();
  return panel;
}
