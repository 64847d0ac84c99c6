#pragma once
// The game-currency exchange: for the game of the selected tab, the currency packages of the base
// table with the player's coins or gems towards each price. A row's Get starts the redeem chain
// for its package; once a request is filed the row offers its progress instead. Hosts the
// exchange tutorial (the centre tab, then the first row); hiding it before the first play asks the
// main screen for the first-play step.
#include <vector>

#include "game/ui/panels/exchange/ExchangeWindow.h"
#include "game/ui/panels/redeem/RedeemItem.h"

class UIAwardGameCoinPanel : public ExchangeWindow {
 public:
  static constexpr const char* kHost = "UIAwardGameCoinPanel";
  static constexpr const char* kRowLayout = "UI/UIWindow/UIAwardGameCoinItem";
  static constexpr const char* kTabStep = "Guide_ReddemGameCoin_Tab";
  static constexpr const char* kRowStep = "Guide_ReddemGameCoin_Row";
  static constexpr int kGuideFrames = 10;

  engine::WeakRef<engine::ui::Text> CoinNum, DiaNum;

  static UIAwardGameCoinPanel* OpenPanel();
  static UIAwardGameCoinPanel* Current();
  void InitPanel();
  // The packages the rows show, in row order.
  const std::vector<RedeemItem>& Items() const { return m_items; }
  // The row buttons' actions.
  void GetRow(int index);
  void TransRow(int index);

  // The exchange tutorial's two steps (host kHost).
  static void RegisterGuideSteps();

 protected:
  void Awake() override;
  const char* RowLayout() const override { return kRowLayout; }
  float SlideSide() const override { return 1.0f; }
  void OpenRules() override;
  void FillRows(int game) override;
  void WireRow(engine::SceneObject& row, int index) override;
  void OnShown() override;
  void OnHiding() override;

 private:
  std::vector<RedeemItem> m_items;
};
