#pragma once
// What the redeem chain's windows share: the board that scales in (0.3 s, overshooting) and out
// (0.3 s) before the window closes, the view of the skin card or the currency package, and the
// item the chain is about.
#include <functional>

#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/panels/redeem/RedeemItem.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class RedeemWindow : public UIBase {
 public:
  static constexpr float kShowTime = 0.3f;

  engine::WeakRef<engine::SceneObject> Board;
  // The skin view (card back of its grade, the skin picture, the grade badge, its name) and the
  // package view (the game's currency picture and its amount).
  engine::WeakRef<engine::SceneObject> CardObj, GameCoinObj;
  engine::WeakRef<engine::ui::Image> CardBoard, SkinImg, LevelImg, AwardImg;
  engine::WeakRef<engine::ui::Text> SkinName, GameCoinText;

  const RedeemItem& Item() const { return m_item; }
  bool Hiding() const { return m_hiding; }
  // Scales the board out, then closes and runs then.
  void Hide(std::function<void()> then = {});

 protected:
  void BindCommon();
  void SetItem(const RedeemItem& item);
  void ShowBoard();
  void ShowItemView();

  RedeemItem m_item;
  bool m_hiding = false;
};
