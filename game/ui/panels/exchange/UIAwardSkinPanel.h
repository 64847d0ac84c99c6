#pragma once
// The skin exchange: the skins of the selected tab's set with the fragments collected towards
// each. A row's Get starts the redeem chain for its skin (hidden while no rewarded ad is left
// today, as "CheckADNum" says); once a request is filed the row offers its progress instead.
#include <vector>

#include "game/ui/panels/exchange/ExchangeWindow.h"
#include "game/ui/panels/redeem/RedeemItem.h"

class UIAwardSkinPanel : public ExchangeWindow {
 public:
  static constexpr const char* kRowLayout = "UI/UIWindow/UIAwardSkinItem";

  static UIAwardSkinPanel* OpenPanel();
  void InitPanel() { Open(); }
  const std::vector<RedeemItem>& Items() const { return m_items; }
  void GetRow(int index);
  void TransRow(int index);
  void CheckADNum(EventMessageArgs& args);

 protected:
  void Start() override;
  void OnDestroy() override;
  const char* RowLayout() const override { return kRowLayout; }
  float SlideSide() const override { return -1.0f; }
  void OpenRules() override;
  void FillRows(int game) override;
  void WireRow(engine::SceneObject& row, int index) override;

 private:
  std::vector<RedeemItem> m_items;
};
