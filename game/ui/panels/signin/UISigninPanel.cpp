/*
 * Runs the sign-in window on top of the state kept by SigninBook. OpenPanel creates the window and
 * calls InitPanel, which pauses play, starts the opening tween and draws the week. A tap on the
 * collect button reaches GetAward, which asks SigninBook to collect, updates the tile, starts the
 * reward's flight and redraws the button. HideAnim shrinks the board and closes the window when
 * the tween completes.
 */
#include "game/ui/panels/signin/UISigninPanel.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/config/BaseConfig.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/rewards/RewardHooks.h"
#include "game/ui/panels/signin/SigninBook.h"
#include "game/ui/panels/signin/UISigninItem.h"

UISigninPanel* UISigninPanel::OpenPanel() {
  auto* panel = OpenUI<UISigninPanel>(UIResourcePath::UISigninPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UISigninPanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  Board = f.Get("Board");
  OpenGetBtn = f.Get<ScaleButton>("OpenGetBtn");
  OpenGetText = f.Get<engine::ui::Text>("OpenGetText");
  CloseBtn = f.Get<ScaleButton>("CloseBtn");
  // The list ends up with exactly kDays entries, because a missing tile is logged and still stored
  // as an empty reference. Index d therefore stays day d, which ShowWeek and GetAward rely on when
  // they index without a bounds check.
  signinItems.clear();
  for (int d = 1; d <= SigninBook::kDays; ++d) {
    engine::SceneObject* tile = f.Get("Day" + std::to_string(d));
    UISigninItem* item = tile ? tile->GetComponent<UISigninItem>() : nullptr;
    if (!item) CM_LOG_ERROR("UI", "sign-in layout: no day tile Day%d", d);
    signinItems.emplace_back(item);
  }
}

void UISigninPanel::Start() {
  engine::WeakRef<UISigninPanel> self(this);
  BindClick(OpenGetBtn, this, &UISigninPanel::GetAward);
  BindClick(CloseBtn, this, &UISigninPanel::HideAnim);
}

void UISigninPanel::InitPanel() {
  // HideAnim leaves this flag set, so it is cleared on opening; otherwise the close button would
  // do nothing.
  m_hiding = false;
  HoldPause();
  OpenAnim();
  ShowWeek(true);
}

// With tiles false only the button and its label are refreshed, and the day tiles keep what they
// show.
void UISigninPanel::ShowWeek(bool tiles) {
  const bool canSign = SigninBook::CanSign();
  const WeekData* week = SigninBook::Week();
  const int dayCount = SigninBook::DayCount();
  for (int d = 0; d < SigninBook::kDays; ++d) {
    UISigninItem* item = signinItems[static_cast<size_t>(d)].Get();
    // Without a reward list or a tile there is nothing to draw for this day; the button below
    // still gets its state.
    if (!item || !week || !tiles) continue;
    const SignInData& row = week->AAA[static_cast<size_t>(d)];
    // The count of collected days is also the zero-based index of the next one. With dayCount 2
    // and signing open, tiles 0 and 1 are collected, tile 2 is today's and 3 to 6 are plain; once
    // today is taken, dayCount is 3 and no tile is highlighted.
    const bool isGet = d < dayCount;
    const bool isCur = canSign && d == dayCount;
    if (d == SigninBook::kDays - 1)
      item->LastSetData(d, row.Type, row.Count, isGet, isCur);
    else
      item->SetData(d, row.Type, row.Count, isGet, isCur);
  }
  // Greyed and deaf to taps once today is taken (ScaleButton greys itself).
  if (ScaleButton* b = OpenGetBtn.Get()) b->SetInteractable(canSign && week);
  // The label stays bright on the greyed button: "come back tomorrow" is meant to be read.
  if (engine::ui::Text* t = OpenGetText.Get()) t->SetTint(engine::Color::White());
  LanguageText::Show(OpenGetText.Get(), canSign ? "领取" : "明天再来");
}

void UISigninPanel::GetAward() {
  // Read before Collect, because collecting the seventh day wraps the stored week, while the event
  // below concerns the week the reward belonged to.
  const bool firstWeek = MyUserData::Instance().playerData->SignInData.WeekCount.Value() == 0;
  const SigninBook::Collected got = SigninBook::Collect(GetScene().GetRandom());
  UIMgr* ui = mgr ? mgr : UIMgr::Ins();
  // A refusal leaves before any flight or event, and redraws the week from the stored state in
  // case the window was out of date.
  if (!got.collected) {
    if (ui) ui->ShowSimpleMsgKey("今天已经签到过了");
    ShowWeek(true);
    return;
  }
  UISigninItem* item = signinItems[static_cast<size_t>(got.day)].Get();
  if (item) item->SetResived();
  if (firstWeek)
    if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(ICEventNames::SignSignin(got.day + 1));
  if (got.noSkin && ui) ui->ShowSimpleMsgKey("还没有可收集的皮肤");
  FlyEffectType fly = FlyEffectType::CoinFly;
  // FlyOf chooses the kind of flight through its second argument, so CoinFly is just a starting
  // value. A payment id of 0 starts no flight.
  if (got.paymentId != 0 && SigninBook::FlyOf(got.type, fly)) {
    // The icons leave from the reward picture, or from the window's own position when the tile or
    // its picture is missing.
    const glm::vec3 from = item && item->AwardImg ? item->AwardImg->GetObject().GetTransform().GetPosition()
                                                  : GetObject().GetTransform().GetPosition();
    // The callback captures the id by value and nothing of the panel, so the payment can still be
    // settled if the window closes while the icons are in the air.
    const int32_t id = got.paymentId;
    FlyRewards::Start(fly, from, true, [id] { MyUserData::Instance().Ledger().Settle(id); });
  }
  // After the seventh day the stored week has wrapped to the next list; the finished week stays
  // on show until the window closes, only the button changes.
  ShowWeek(SigninBook::DayCount() != 0);
}

void UISigninPanel::OpenAnim() {
  engine::SceneObject* board = Board.Get();
  if (!board) return;
  board->GetTransform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(board, 1.0f, kShowTime).SetEase(engine::Ease::OutBack);
}

// The flag lets the first call through and drops later ones, so repeated taps cannot close the
// window or call the guide hook twice.
void UISigninPanel::HideAnim() {
  if (m_hiding) return;
  m_hiding = true;
  // The panel may be gone by the time the tween completes, so it is held weakly; the guide hook
  // runs in either case.
  engine::WeakRef<UISigninPanel> self(this);
  auto done = [self] {
    if (UISigninPanel* p = self.Get()) p->Close();
    if (RewardHooks::MainCheckGuide) RewardHooks::MainCheckGuide();
  };
  engine::SceneObject* board = Board.Get();
  // With no board to animate, the window closes at once.
  if (!board) {
    done();
    return;
  }
  // The opening tween may still be running when the window is closed. Left alive, it would pull
  // the scale towards 1 while the closing tween pulls it to 0.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kShowTime).SetEase(engine::Ease::InBack).OnComplete(done);
}
