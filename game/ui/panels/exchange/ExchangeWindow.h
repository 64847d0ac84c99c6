#pragma once
// What the two exchange windows share: three tabs, one per skin set of the player in set order
// (each with the game's badge), a highlight that follows the selected tab, a background in the
// selected game's colour, the rows made on demand from a row layout and reused, the rules button,
// the slide in and out, the interstitial ("09") shown by the ad break when the window closes, and
// the banner hidden while the window is up. Stops play while open.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class EventMessageArgs;
class ScaleButton;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ExchangeWindow : public UIBase {
 public:
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kFadeTime = 0.3f;
  static constexpr int kTabs = 3;

  engine::WeakRef<engine::SceneObject> Board, content, BtnBoard;
  std::array<engine::WeakRef<ScaleButton>, kTabs> Tabs;  // LeftBtn, CenterBtn, RightBtn
  std::array<engine::WeakRef<engine::ui::Image>, kTabs> BtnImgs;
  engine::WeakRef<ScaleButton> CloseBtn, RedeemBtn;
  engine::WeakRef<engine::ui::Image> bg;
  int selectIndex = 0;
  bool hasInsertAD = false;

  // The games of the three tabs (the player's first three skin sets; -1 where there is none).
  std::array<int, kTabs> TabGames() const;
  void SelectTab(int index);
  // Rebuilds the shown list (the "RefreshAwardPanel" event).
  void RefreshAwardPanel(EventMessageArgs& args);
  void HideWindow();
  // The rows now shown.
  std::vector<engine::SceneObject*> Rows() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The row layout, the slide's side (+1 from the right, -1 from the left) and the rules window.
  virtual const char* RowLayout() const = 0;
  virtual float SlideSide() const = 0;
  virtual void OpenRules() = 0;
  // Fills the shown rows for the game of the selected tab.
  virtual void FillRows(int game) = 0;
  // Wires a row's buttons once, when the row is made; `index` is its place in the list.
  virtual void WireRow(engine::SceneObject& row, int index) = 0;
  virtual void OnShown() {}
  virtual void OnHiding() {}

  void Open();
  // Makes exactly `count` rows shown (new ones from the row layout, surplus ones hidden).
  std::vector<engine::SceneObject*> EnsureRows(int count);

 private:
  void LoadInsertAD();
  std::vector<engine::WeakRef<engine::SceneObject>> m_rows;
  bool m_hiding = false;
  bool m_wired = false;
};
