#pragma once
// The tutorial window "how cash-out works", opened from the cash-out window. It pops in and
// shrinks away on its close button; it leaves the game state alone.
#include "game/ui/panels/gameover/UIHowToPlayPanel.h"

class UIDollarGamePlay : public UIHowToPlayPanel {
 public:
  static UIDollarGamePlay* OpenPanel();

 protected:
  bool HoldsPlay() const override { return false; }
  engine::Ease CloseEase() const override { return engine::Ease::Linear; }
};
