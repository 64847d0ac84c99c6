/*
 * Shows the prize just requested and waits for Confirm. It files and charges nothing itself; it
 * only carries the item on, and Confirm hides the window and opens the progress window with that
 * same item.
 */
#include "game/ui/panels/redeem/UIRedeemShowPanel.h"

#include "engine/ui/LayoutFields.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/redeem/UIRedeemProcessPanel.h"

UIRedeemShowPanel* UIRedeemShowPanel::OpenPanel(const RedeemItem& item) {
  auto* panel = OpenUI<UIRedeemShowPanel>(UIResourcePath::UIRedeemShowPanel);
  if (panel) panel->InitPanel(item);
  return panel;
}

void UIRedeemShowPanel::Awake() {
  BindCommon();
  ConfirmBtn = engine::ui::LayoutFields::On(GetObject()).Get<ScaleButton>("ConfirmBtn");
}

void UIRedeemShowPanel::Start() {
  engine::WeakRef<UIRedeemShowPanel> self(this);
  if (ScaleButton* b = ConfirmBtn.Get())
    b->onClick.AddListener([self] {
      if (UIRedeemShowPanel* p = self.Get()) p->Confirm();
    });
}

void UIRedeemShowPanel::InitPanel(const RedeemItem& item) {
  SetItem(item);
  ShowBoard();
}

void UIRedeemShowPanel::Confirm() {
  // A tap during the hide is ignored, so the progress window is not opened twice.
  if (m_hiding) return;
  ClickBtnAudio();
  const RedeemItem item = m_item;
  Hide([item] { UIRedeemProcessPanel::OpenPanel(item); });
}
