/*
 * Holds the behaviour that the redeem windows have in common. A derived window calls BindCommon
 * once its layout exists, then SetItem and ShowBoard whenever it is opened for an item. SetItem
 * keeps its own copy and refreshes the skin or package view. Hide plays the closing scale, and
 * m_hiding makes further calls do nothing until SetItem clears it.
 */
#include "game/ui/panels/redeem/RedeemWindow.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/config/ConstData.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/AwardType.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/panels/redeem/RedeemSprites.h"

void RedeemWindow::BindCommon() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  Board = f.Get("Board");
  CardObj = f.Get("CardObj");
  GameCoinObj = f.Get("GameCoinObj");
  CardBoard = f.Get<engine::ui::Image>("CardBoard");
  SkinImg = f.Get<engine::ui::Image>("SkinImg");
  LevelImg = f.Get<engine::ui::Image>("LevelImg");
  AwardImg = f.Get<engine::ui::Image>("AwardImg");
  SkinName = f.Get<engine::ui::Text>("SkinName");
  GameCoinText = f.Get<engine::ui::Text>("GameCoinText");
}

void RedeemWindow::SetItem(const RedeemItem& item) {
  m_item = item;
  m_hiding = false;
  ShowItemView();
}

void RedeemWindow::ShowItemView() {
  if (engine::SceneObject* o = CardObj.Get()) o->SetActive(m_item.isSkin);
  if (engine::SceneObject* o = GameCoinObj.Get()) o->SetActive(!m_item.isSkin);
  if (m_item.isSkin) {
    const ConstData* cd = GameConfigMgr::constData.get();
    // The atlas names must come out the same as those RedeemSprites::Register used, or the sprites
    // are not found.
    const std::string skins = cd && !cd->SkinAtlas.empty() ? cd->SkinAtlas : RedeemSprites::kSkinAtlas;
    const std::string levels = cd && !cd->SkinLevelAtlas.empty() ? cd->SkinLevelAtlas : RedeemSprites::kLevelAtlas;
    const SkinData* row = m_item.SkinRow();
    // A skin without a table row or grade is shown as grade B.
    const std::string level = row && !row->Level.empty() ? row->Level : "B";
    if (engine::ui::Image* img = CardBoard.Get()) img->SetSprite(skins, "BG_" + level);
    if (engine::ui::Image* img = SkinImg.Get()) img->SetSprite(skins, AwardTypes::SkinSprite(m_item.type, m_item.skinIndex));
    if (engine::ui::Image* img = LevelImg.Get()) img->SetSprite(levels, "Level_" + level);
    // The callback carries its own copy of the item, so the title does not depend on m_item or on
    // this window.
    LanguageText::Show(SkinName.Get(), [item = m_item] { return item.SkinTitle(); });
  } else {
    if (engine::ui::Image* img = AwardImg.Get()) img->SetSprite(RedeemSprites::kAtlas, "Coin_" + AwardTypes::Name(m_item.type));
    if (engine::ui::Text* t = GameCoinText.Get()) t->SetText("+" + std::to_string(m_item.package.Number));
  }
}

void RedeemWindow::ShowBoard() {
  if (engine::SceneObject* board = Board.Get()) {
    // A closing scale that is still running would pull the board back to zero, so it is stopped
    // first.
    engine::Tweens::KillTarget(board);
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kShowTime).SetEase(engine::Ease::OutBack);
  }
}

void RedeemWindow::Hide(std::function<void()> then) {
  if (m_hiding) return;
  m_hiding = true;
  engine::WeakRef<RedeemWindow> self(this);
  // The next window of the chain opens before this one closes, so the screen is never free in
  // between (no tutorial step or reward window slips in).
  auto done = [self, then = std::move(then)] {
    // The local copy keeps the follow-up alive while it runs, even if the closure holding it is
    // destroyed meanwhile. The weak reference covers a window that is gone by then.
    const std::function<void()> next = then;
    if (next) next();
    if (RedeemWindow* w = self.Get()) w->Close();
  };
  engine::SceneObject* board = Board.Get();
  // With no board there is no tween to call done, so the follow-up and the close happen at once.
  if (!board) {
    done();
    return;
  }
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kShowTime).OnComplete(done);
}
