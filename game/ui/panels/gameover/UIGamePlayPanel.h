#pragma once
// The tutorial window "how to earn game currency", opened from the game-currency exchange. It
// pops in, pauses play once it is up, and on its close button shrinks away and resumes play.
#include "game/ui/panels/gameover/UIHowToPlayPanel.h"

class UIGamePlayPanel : public UIHowToPlayPanel {
 public:
  static UIGamePlayPanel* OpenPanel();

 protected:
  bool HoldsPlay() const override { return true; }
  engine::Ease CloseEase() const override { return engine::Ease::InBack; }
};
