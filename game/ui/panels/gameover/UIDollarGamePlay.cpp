/*
 * Opens the window and runs InitPanel on every successful opening, even a repeated one.
 */
#include "game/ui/panels/gameover/UIDollarGamePlay.h"

#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"

UIDollarGamePlay* UIDollarGamePlay::OpenPanel() {
  auto* panel = OpenUI<UIDollarGamePlay>(UIResourcePath::UIDollarGamePlay);
  if (panel) panel->InitPanel();
  return panel;
}
