/*
 * Runs what both exchange windows have in common, and leaves the row layout, the wiring and
 * filling of rows, the slide side and the rules window to the subclasses. Open wires the buttons,
 * holds the pause, selects the first tab, decides on the closing ad and brings the window in.
 * SelectTab and the refresh event look up the tab's game in the player's data and pass it to
 * FillRows, for which EnsureRows supplies the row objects. HideWindow plays the slide backwards
 * and closes the window at its end.
 */
#include "game/ui/panels/exchange/ExchangeWindow.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/ADHandle.h"
#include "game/ads/ADMgr.h"
#include "game/ads/ADStruct.h"
#include "game/ads/AdPlacements.h"
#include "game/ads/InsertADPacing.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/data/AwardType.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/panels/redeem/RedeemSprites.h"
#include "game/ui/panels/rewards/RewardHooks.h"

namespace {
constexpr float kCanvasWidth = 1080.0f;
// In tab order, so the position here is the tab index. The badge of a tab is the same name with
// "Head" added, for example "LeftBtnHead".
constexpr const char* kTabFields[ExchangeWindow::kTabs] = {"LeftBtn", "CenterBtn", "RightBtn"};

// Both callbacks go through a weak reference, so a group destroyed during the fade reads as 0 and
// is no longer written to.
engine::Tween Fade(engine::ui::CanvasGroup* group, float to, float duration, engine::Component* owner) {
  engine::WeakRef<engine::ui::CanvasGroup> ref(group);
  return engine::Tweens::To<float>([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                                   [ref](float a) {
                                     if (engine::ui::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                                   },
                                   to, duration, owner);
}
bool GuidePlayDone() { return MyUserData::Instance().playerData->GuideData.Guide_Play.Value() == 1; }
}  // namespace

void ExchangeWindow::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  Board = f.Get("Board");
  content = f.Get("content");
  BtnBoard = f.Get("BtnBoard");
  for (int i = 0; i < kTabs; ++i) {
    Tabs[i] = f.Get<ScaleButton>(kTabFields[i]);
    BtnImgs[i] = f.Get<engine::ui::Image>(std::string(kTabFields[i]) + "Head");
  }
  CloseBtn = f.Get<ScaleButton>("CloseBtn");
  RedeemBtn = f.Get<ScaleButton>("RedeemBtn");
  bg = f.Get<engine::ui::Image>("bg");
}

void ExchangeWindow::Start() {
  // Open calls Start itself to have the buttons ready at once. Whichever call comes second must
  // not add the listeners again, or one click would act twice.
  if (m_wired) return;
  m_wired = true;
  engine::WeakRef<ExchangeWindow> self(this);
  for (int i = 0; i < kTabs; ++i)
    if (ScaleButton* b = Tabs[i].Get())
      b->onClick.AddListener([self, i] {
        if (ExchangeWindow* w = self.Get()) {
          w->SelectTab(i);
          w->ClickBtnAudio();
        }
      });
  if (ScaleButton* b = CloseBtn.Get())
    b->onClick.AddListener([self] {
      if (ExchangeWindow* w = self.Get()) {
        // Comes before HideWindow because the flag belongs to this opening: LoadInsertAD sets it
        // anew each time the window opens. The hook is tested as it may be unset.
        if (w->hasInsertAD && RewardHooks::OpenADBreakPanel) RewardHooks::OpenADBreakPanel(AdPlacements::kExchangeInterstitial);
        w->ClickBtnAudio();
        w->HideWindow();
      }
    });
  if (ScaleButton* b = RedeemBtn.Get())
    b->onClick.AddListener([self] {
      if (ExchangeWindow* w = self.Get()) {
        w->ClickBtnAudio();
        w->OpenRules();
      }
    });
  EventManager::RegisterEvent(EventKey::RefreshAwardPanel, this, &ExchangeWindow::RefreshAwardPanel);
}

void ExchangeWindow::OnDestroy() {
  EventManager::UnregisterEvent(EventKey::RefreshAwardPanel, this, &ExchangeWindow::RefreshAwardPanel);
  UIBase::OnDestroy();
}

std::array<int, ExchangeWindow::kTabs> ExchangeWindow::TabGames() const {
  // Slots without a skin set keep -1, so a player with two sets gets a third entry of -1. The
  // callback returns false once i reaches 3, to end the walk before a fourth set would write past
  // the array.
  std::array<int, kTabs> games{-1, -1, -1};
  int i = 0;
  MyUserData::Instance().playerData->SkinDatas.ForEach([&](const PlayerRecord::SkinData& set) {
    games[static_cast<size_t>(i++)] = set.AwardType.Value();
    return i < kTabs;
  });
  return games;
}

// The tabs and rows are filled before the board moves, so the window slides in with its content.
// OnShown follows the end of the slide, not of the shorter fade, and is called at once when there
// is no board to slide.
void ExchangeWindow::Open() {
  Start();
  HoldPause();
  m_hiding = false;
  const auto games = TabGames();
  for (int i = 0; i < kTabs; ++i) {
    if (ScaleButton* b = Tabs[i].Get()) b->GetObject().SetActive(games[i] >= 0);
    if (engine::ui::Image* img = BtnImgs[i].Get(); img && games[i] >= 0)
      img->SetSprite(RedeemSprites::kAtlas, "Head_" + AwardTypes::Name(games[i]));
  }
  SelectTab(0);
  LoadInsertAD();
  if (GuidePlayDone())
    if (ADMgr* hub = ADMgr::Instance()) hub->HideBannerAD();
  engine::WeakRef<ExchangeWindow> self(this);
  auto shown = [self] {
    if (ExchangeWindow* w = self.Get()) w->OnShown();
  };
  if (auto* g = GetObject().GetComponent<engine::ui::CanvasGroup>()) {
    g->SetAlpha(0.0f);
    Fade(g, 1.0f, kFadeTime, this);
  }
  engine::SceneObject* board = Board.Get();
  if (!board) {
    shown();
    return;
  }
  auto* rect = engine::ui::RectTransform::Find(*board);
  if (!rect) {
    shown();
    return;
  }
  engine::Tweens::KillTarget(board);
  // Starts one canvas width to the side: x is 1080 for a side of +1 and -1080 for -1. The height
  // set by the layout is kept.
  rect->SetAnchoredPosition({SlideSide() * kCanvasWidth, rect->GetAnchoredPosition().y});
  engine::ui::UiTweens::AnchorPos(rect, {0.0f, rect->GetAnchoredPosition().y}, kSlideTime)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete(shown);
}

void ExchangeWindow::SelectTab(int index) {
  if (index < 0 || index >= kTabs) return;
  selectIndex = index;
  for (int i = 0; i < kTabs; ++i)
    if (ScaleButton* b = Tabs[i].Get()) b->GetObject().GetTransform().SetLocalScale(glm::vec3(i == index ? 1.1f : 1.0f));
  if (engine::SceneObject* mark = BtnBoard.Get())
    if (ScaleButton* b = Tabs[index].Get()) {
      auto* markRect = engine::ui::RectTransform::Find(*mark);
      auto* tabRect = engine::ui::RectTransform::Find(b->GetObject());
      if (markRect && tabRect) markRect->SetAnchoredPosition(tabRect->GetAnchoredPosition());
    }
  // An empty tab gives -1. The background then stays as it was, but FillRows is still called, so
  // the subclasses have to accept -1.
  const int game = TabGames()[static_cast<size_t>(index)];
  if (engine::ui::Image* img = bg.Get(); img && game >= 0) img->SetSprite(RedeemSprites::kAtlas, "BG_" + AwardTypes::Name(game));
  FillRows(game);
}

void ExchangeWindow::RefreshAwardPanel(EventMessageArgs&) { FillRows(TabGames()[static_cast<size_t>(selectIndex)]); }

// Rows are kept by index and reused: with five made and a count of 3, rows 0 to 2 are shown and 3
// and 4 hidden. The result is shorter than `count` when a row cannot be made, so callers should go
// by its size.
std::vector<engine::SceneObject*> ExchangeWindow::EnsureRows(int count) {
  std::vector<engine::SceneObject*> shown;
  engine::SceneObject* parent = content.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* row = i < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(i)].Get() : nullptr;
    if (!row && parent && manager) {
      std::string error;
      row = manager->GetLayouts().Instantiate(RowLayout(), GetScene(), parent, &error);
      if (!row) {
        CM_LOG_ERROR("UI", "exchange row: %s", error.c_str());
        break;
      }
      row->SetName("Row" + std::to_string(i));
      WireRow(*row, i);
      // A row that was destroyed is replaced in its own slot, which keeps the index given to
      // WireRow equal to the place in m_rows.
      if (i < static_cast<int>(m_rows.size())) m_rows[static_cast<size_t>(i)] = row;
      else m_rows.emplace_back(row);
    }
    if (!row) break;
    row->SetActive(true);
    shown.push_back(row);
  }
  for (size_t i = static_cast<size_t>(count); i < m_rows.size(); ++i)
    if (engine::SceneObject* row = m_rows[i].Get()) row->SetActive(false);
  return shown;
}

std::vector<engine::SceneObject*> ExchangeWindow::Rows() const {
  std::vector<engine::SceneObject*> rows;
  for (const auto& r : m_rows)
    if (engine::SceneObject* row = r.Get(); row && row->IsActiveSelf()) rows.push_back(row);
  return rows;
}

// Decided on opening, so the ad can load while the player looks at the window. The flag says that
// the pacing chose an ad, not that it has loaded, and it stays false when there is no
// DiceCtrlCenter.
void ExchangeWindow::LoadInsertAD() {
  hasInsertAD = false;
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  if (!center) return;
  PlayerData& data = *MyUserData::Instance().playerData;
  hasInsertAD = center->Pacing().CheckPlayInsertAD(center->IsChina, MyUserData::Instance().IsOldUser(),
                                                   data.PlayGameData.lenght.Value(), GetScene().GetRandom());
  if (!hasInsertAD) return;
  if (ADMgr* hub = ADMgr::Instance()) {
    auto request = std::make_shared<ADStruct>();
    request->aDHandle = ADHandle::LOAD_INSERT;
    request->adInfo = AdPlacements::kExchangeInterstitial;
    hub->LoadInsertAD(request);
  }
}

// The guard lets OnHiding run once per opening; Open clears it again. Without a board to slide,
// the window closes at once and does not wait for the fade.
void ExchangeWindow::HideWindow() {
  if (m_hiding) return;
  m_hiding = true;
  OnHiding();
  engine::WeakRef<ExchangeWindow> self(this);
  auto done = [self] {
    ExchangeWindow* w = self.Get();
    if (!w) return;
    w->Close();
    // The same condition as for hiding the banner in Open, so a player who has not finished that
    // guide step gets no banner from this window.
    if (GuidePlayDone())
      if (ADMgr* hub = ADMgr::Instance()) hub->ShowBannerAD();
  };
  if (auto* g = GetObject().GetComponent<engine::ui::CanvasGroup>()) Fade(g, 0.0f, kFadeTime, this);
  engine::SceneObject* board = Board.Get();
  auto* rect = board ? engine::ui::RectTransform::Find(*board) : nullptr;
  if (!rect) {
    done();
    return;
  }
  // A slide-in that is still running would fight this tween over the board's position.
  engine::Tweens::KillTarget(board);
  engine::ui::UiTweens::AnchorPos(rect, {SlideSide() * kCanvasWidth, rect->GetAnchoredPosition().y}, kSlideTime)
      .SetEase(engine::Ease::InBack)
      .OnComplete(done);
}
