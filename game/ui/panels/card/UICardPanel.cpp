/*
 * Runs one round of the card pick. InitPanel deals the cards and sets two timers, one to turn them
 * face down and one to start the shuffle, where SwapStep re-arms itself until no swaps are left
 * and then unlocks the cards. A watched ad comes back from its card through LoadInsertAD and
 * ReduceAward; the last pick locks the other cards and starts CountDown, which ends in Hide just
 * as the close button does. awardCount, m_canPick and m_hiding decide which of these steps may
 * still act.
 */
#include "game/ui/panels/card/UICardPanel.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ADMgr.h"
#include "game/ads/InsertADPacing.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LogicMgr.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/card/UICardItem.h"
#include "game/ui/panels/rewards/RewardHooks.h"
#include "game/ui/panels/rewards/UIChancePanelBase.h"

UICardPanel* UICardPanel::OpenPanel() {
  auto* panel = OpenUI<UICardPanel>(UIResourcePath::UICardPanel);
  if (panel) panel->InitPanel();
  return panel;
}

void UICardPanel::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  Board = fields.Get("Board");
  CloseBtn = fields.Get<ScaleButton>("CloseBtn");
  AutoClose = fields.Get("AutoClose");
  counDown = fields.Get<engine::ui::Text>("counDown");
  std::vector<UICardItem*> cards;
  GetObject().GetComponentsInChildren<UICardItem>(cards, true);
  items.clear();
  for (UICardItem* c : cards) items.emplace_back(c);
}

void UICardPanel::Start() {
  // The cards play rewarded ads of placement "04": have one loaded before the first tap.
  if (ADMgr* hub = ADMgr::Instance()) {
    auto request = std::make_shared<ADStruct>();
    request->aDHandle = ADHandle::LOAD_REWARD;
    request->adInfo = UICardItem::kAdInfo;
    hub->LoadAwardAD(request);
  }
  engine::WeakRef<UICardPanel> self(this);
  if (ScaleButton* b = CloseBtn.Get())
    b->onClick.AddListener([self] {
      UICardPanel* p = self.Get();
      if (!p || p->m_hiding) return;
      p->CloseBtnAudio();
      p->Hide();
      // Only this button leads to the ad break; the automatic close after the countdown calls Hide
      // alone. The flag is the latest result of LoadInsertAD.
      if (p->hasInsertAD) UIChancePanelBase::OpenADBreak(UIChancePanelBase::kInsertADInfo);
    });
}

void UICardPanel::InitPanel() {
  UIChancePanelBase::Send(UIChancePanelBase::Pick("ad_old_PickCard_show", "ad_new_PickCard_show"));
  PlayEffect(UIChancePanelBase::kOpenSound);
  awardCount = kPicks;
  m_canPick = false;
  if (engine::SceneObject* board = Board.Get()) {
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
  }
  HoldPause();
  UIChancePanelBase::SetActive(CloseBtn, false);
  UIChancePanelBase::SetActive(AutoClose, false);

  const WeightConfig* weights = GameConfigMgr::WeightConfig.get();
  const BaseConfig* base = GameConfigMgr::BaseConfig.get();
  PlayerData& data = *MyUserData::Instance().playerData;
  for (auto& ref : items) {
    UICardItem* card = ref.Get();
    if (!card) continue;
    // Locked from the deal until SwapStep finishes the shuffle.
    card->IsClick = true;
    std::optional<CardData> cardData;
    // Without the configs cardData stays empty and the card is dealt as a star card.
    if (weights && base) {
      const int type = weights->GetCardType();
      // Type 0 is weighed against the coin balance, every other type against the dollars. The
      // balance goes in as a share of the configured minimum: 500 against a minimum of 1000 gives
      // 0.5.
      const float balance = type != 0 ? data.DollarsNum.Value() : static_cast<float>(data.CoinNum.Value());
      cardData = weights->GetCardData(type, balance / static_cast<float>(base->GetGameCoinMinNeedDia()));
    }
    card->SetData(this, cardData);
  }
  engine::WeakRef<UICardPanel> self(this);
  GetScene().GetScheduler().After(this, kFaceDownAt, [self] {
    if (UICardPanel* p = self.Get())
      for (auto& ref : p->items)
        if (UICardItem* c = ref.Get()) c->CloseAnim();
  });
  GetScene().GetScheduler().After(this, kShuffleAt, [self] {
    if (UICardPanel* p = self.Get()) p->RandomAnim();
  });
  LoadInsertAD();
}

void UICardPanel::LoadInsertAD() {
  DiceCtrlCenter* center = UIChancePanelBase::Center();
  // Cleared first, so without a play controller the close button opens no ad break.
  hasInsertAD = false;
  if (center) {
    PlayerData& data = *MyUserData::Instance().playerData;
    hasInsertAD = center->Pacing().CheckPlayInsertAD(center->IsChina, MyUserData::Instance().IsOldUser(),
                                                     data.PlayGameData.lenght.Value(), GetScene().GetRandom());
  }
  if (!hasInsertAD) return;
  if (ADMgr* hub = ADMgr::Instance()) {
    auto request = std::make_shared<ADStruct>();
    request->aDHandle = ADHandle::LOAD_INSERT;
    request->adInfo = UIChancePanelBase::kInsertADInfo;
    // Its success is reported by the ad provider, once per loaded interstitial.
    hub->LoadInsertAD(request);
  }
}

void UICardPanel::RandomAnim() { SwapStep(kSwaps); }

// left is the number of swaps still to do. Each call makes one swap and schedules the next with
// left - 1; the call that gets 0 swaps nothing, unlocks the cards and opens the picking.
void UICardPanel::SwapStep(int left) {
  engine::WeakRef<UICardPanel> self(this);
  if (left <= 0) {
    if (m_hiding) return;
    std::vector<UICardItem*> live;
    for (auto& ref : items)
      if (UICardItem* c = ref.Get()) {
        c->IsClick = false;
        live.push_back(c);
      }
    m_canPick = awardCount > 0;
    // The suggested card is a random one of those alive; what it pays plays no part.
    if (!live.empty()) live[GetScene().GetRandom().Range(0, static_cast<int>(live.size()))]->PlayShine();
    GetScene().GetScheduler().After(this, kCloseBtnDelay, [self] {
      UICardPanel* p = self.Get();
      // Checked again after the delay: if the picks were used up meanwhile, CountDown has hidden
      // the button and it must not come back.
      if (p && !p->m_hiding && p->awardCount > 0) UIChancePanelBase::SetActive(p->CloseBtn, true);
    });
    return;
  }
  // Shuffling the list only chooses which two cards trade places, the first two after the shuffle.
  // The rewards stay with their cards.
  LogicMgr::Shuffle(items, GetScene().GetRandom());
  PlayEffect(kCardSound);
  if (items.size() >= 2 && items[0] && items[1]) {
    auto* a = &engine::ui::RectTransform::Ensure(items[0]->GetObject());
    auto* b = &engine::ui::RectTransform::Ensure(items[1]->GetObject());
    // Both positions are read before either card moves, so each one heads for the place the other
    // held at the start.
    const glm::vec2 pa = a->GetAnchoredPosition();
    const glm::vec2 pb = b->GetAnchoredPosition();
    auto move = [](engine::ui::RectTransform* r, glm::vec2 to) {
      engine::WeakRef<engine::ui::RectTransform> ref(r);
      engine::Tweens::To<glm::vec2>([ref] { return ref ? ref->GetAnchoredPosition() : glm::vec2(0.0f); },
                                    [ref](glm::vec2 v) {
                                      if (engine::ui::RectTransform* t = ref.Get()) t->SetAnchoredPosition(v);
                                    },
                                    to, kSwapTime, &r->GetObject())
          .SetEase(engine::Ease::Linear);
    };
    move(a, pb);
    move(b, pa);
  }
  // The wait equals the length of the move, so the next swap is due when this one ends.
  GetScene().GetScheduler().After(this, kSwapTime, [self, left] {
    if (UICardPanel* p = self.Get()) p->SwapStep(left - 1);
  });
}

// Called by a card once its ad was watched. While picks remain the offer is reported as shown
// again; at none left the round winds down.
void UICardPanel::ReduceAward() {
  --awardCount;
  if (awardCount > 0) {
    UIChancePanelBase::Send(UIChancePanelBase::Pick("ad_old_PickCard_show", "ad_new_PickCard_show"));
    return;
  }
  // A reward that arrives after the last pick would take the count to -1, so it is held at 0.
  if (awardCount < 0) awardCount = 0;
  m_canPick = false;  // the picks are used up: no further card turns during the countdown
  for (auto& ref : items)
    if (UICardItem* c = ref.Get(); c && !c->ADPending()) c->IsClick = true;
  CountDown();
}

// Runs a value from 1.5 to 0 over kCountDownTime and writes it rounded up: 1.5 reads 2, 1.0 reads
// 1. Zero is not written, so the text stays at 1 until the panel hides.
void UICardPanel::CountDown() {
  UIChancePanelBase::SetActive(CloseBtn, false);
  UIChancePanelBase::SetActive(AutoClose, true);
  engine::WeakRef<UICardPanel> self(this);
  auto write = [self](float v) {
    UICardPanel* p = self.Get();
    if (p && p->counDown && v > 0.0f)
      LanguageManager::SetText(p->counDown.Get(), kCountDownKey, std::to_string(static_cast<int>(std::ceil(v))));
  };
  write(1.5f);
  // Shared by the tween's getter and setter, which go on running after this method has returned.
  auto value = std::make_shared<float>(1.5f);
  engine::Tweens::To<float>([value] { return *value; },
                            [value, write](float v) {
                              *value = v;
                              write(v);
                            },
                            0.0f, kCountDownTime, this)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (UICardPanel* p = self.Get()) p->Hide();
      });
}

void UICardPanel::Hide() {
  if (m_hiding) return;
  m_hiding = true;
  // Taps on the cards while the board shrinks no longer start an ad.
  m_canPick = false;
  engine::WeakRef<UICardPanel> self(this);
  auto done = [self] {
    UICardPanel* p = self.Get();
    if (!p) return;
    p->Close();
    UIChancePanelBase::MainCheckGuide();
    UIChancePanelBase::RecoverPlay(*p);
  };
  engine::SceneObject* board = Board.Get();
  if (!board) {
    done();
    return;
  }
  // Stops an opening tween that may still be growing the board.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, 0.3f).OnComplete(done);
}
