#pragma once
// The tutorial window "how to earn skins", opened from the skin exchange. Like UIGamePlayPanel,
// and the whole window fades in and out with its board. Layout fields: canvasGroup (on the
// window's root when not named), Board, closeBtn.
#include "game/ui/panels/gameover/UIHowToPlayPanel.h"

namespace engine::ui {
class CanvasGroup;
}

class UISkinGamePlayPanel : public UIHowToPlayPanel {
 public:
  engine::WeakRef<engine::ui::CanvasGroup> canvasGroup;

  static UISkinGamePlayPanel* OpenPanel();

 protected:
  void Awake() override;
  bool HoldsPlay() const override { return true; }
  engine::Ease CloseEase() const override { return engine::Ease::InBack; }
  void OnPopIn() override;
  void OnPopOut() override;
};
