/*
 * Runs one scratch card from drawing its prizes to leaving the screen. SetData draws three rows
 * into rewards, where entry 0 is the row's prize and entries 1 to 3 are its cells, and shows them
 * under the cover. Scratch progress or a finished scratch-all run leads to Settle, which pays
 * through the panel, uncovers the card and after a delay closes it and asks the panel for the next
 * one. The flags isEnd and m_settled keep a card from paying twice, and m_handRun cancels outdated
 * walks of the tutorial hand.
 */
#include "game/ui/panels/scratch/UIScratchCardItem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LogicMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/panels/scratch/UIScratchCardPanel.h"

namespace {
PlayerData& Data() { return *MyUserData::Instance().playerData; }

// A missing object gives the origin, so a prize can still be paid when its icon or label is
// absent.
glm::vec3 PosOf(engine::SceneObject* o) {
  if (!o) return glm::vec3(0.0f);
  if (auto* rect = engine::ui::RectTransform::Find(*o)) rect->Sync();
  return o->GetTransform().GetPosition();
}

// The $500 cash-out request of any need type: the request that granted the ticket cells.
bool HasTicketRequest() {
  bool found = false;
  Data().GameCashOutDatas.ForEach([&found](const GameCashOutData& r) {
    found = r.CashOutCount.Value() == UIScratchCardItem::kTicketRequest;
    // Returning false ends the walk at the first match; otherwise the next request would overwrite
    // found.
    return !found;
  });
  return found;
}

// BaseConfig must be set; InitData checks that before it gets here.
float CashOutMin() {
  std::vector<CashOutNeed> requests;
  Data().GameCashOutDatas.ForEach([&requests](const GameCashOutData& r) {
    requests.push_back({r.NeedType.Value(), r.NeedNumber.Value()});
    return true;
  });
  return static_cast<float>(GameConfigMgr::BaseConfig->GetCashOutMin(4, requests));
}
}  // namespace

void UIScratchCardItem::Awake() {
  engine::SceneObject& self = GetObject();
  trans = engine::ui::RectTransform::Find(self);
  if (engine::ui::RectTransform* t = trans.Get()) originalPos = t->GetAnchoredPosition();
  for (int i = 0; i < 3; ++i) {
    const std::string row = "Rows/Row" + std::to_string(i);
    if (engine::SceneObject* o = self.Find(row + "/Prize")) dolars[i] = o->GetComponent<engine::ui::Text>();
    glows[i] = engine::WeakRef<engine::SceneObject>(self.Find(row + "/Glow"));
    // Cells are stored row by row: row 1, cell 2 is entry 1 * 3 + 2 = 5.
    for (int j = 0; j < 3; ++j) {
      const std::string cell = row + "/Cell" + std::to_string(j);
      if (engine::SceneObject* o = self.Find(cell + "/Icon")) icons[i * 3 + j] = o->GetComponent<engine::ui::Image>();
      if (engine::SceneObject* o = self.Find(cell + "/Amount")) cellTexts[i * 3 + j] = o->GetComponent<engine::ui::Text>();
    }
  }
  if (engine::SceneObject* o = self.Find("Cover")) curCard = o->GetComponent<engine::ui::ScratchSurface>();
  if (engine::SceneObject* o = self.Find("DontScartchBtn")) DontScartchBtn = o->GetComponent<ScaleButton>();
  if (engine::SceneObject* o = self.Find("Cover/Hand")) HandPos = engine::ui::RectTransform::Find(*o);
  autoPos.clear();
  if (engine::SceneObject* path = self.Find("Cover/AutoPos"))
    for (engine::SceneObject* p : path->GetChildren())
      if (auto* r = engine::ui::RectTransform::Find(*p)) autoPos.emplace_back(r);
  awardImgDict = {{kTicketCell, "Img_Ticket"}};
  // The surface stays paused until SetCanScartch is called or the card in front has left, see
  // Close.
  if (engine::ui::ScratchSurface* s = curCard.Get()) s->SetPaused(true);
  if (engine::SceneObject* hand = HandPos ? &HandPos->GetObject() : nullptr) hand->SetActive(false);
}

void UIScratchCardItem::Start() {
  engine::WeakRef<UIScratchCardItem> self(this);
  if (engine::ui::ScratchSurface* s = curCard.Get()) {
    s->OnProgress().AddListener([self](float p) {
      if (UIScratchCardItem* c = self.Get()) c->OnProgressChange(p);
    });
    s->SetBrushScale({2.0f, 2.0f});
  }
  if (ScaleButton* b = DontScartchBtn.Get())
    b->onClick.AddListener([self] {
      UIScratchCardItem* c = self.Get();
      if (!c) return;
      // The button lies on a card that may not be scratched yet; a tap resets the surface and
      // shows the message.
      if (engine::ui::ScratchSurface* s = c->curCard.Get()) s->Clear();
      if (UIMgr* ui = UIMgr::Ins()) ui->ShowSimpleMsgKey(kNoCardKey);
    });
}

void UIScratchCardItem::SetData(UIScratchCardPanel* parent, bool canScartch) {
  pause = !canScartch;
  if (ScaleButton* b = DontScartchBtn.Get()) b->GetObject().SetActive(pause);
  uiParent = parent;
  GetObject().SetActive(true);
  if (engine::ui::ScratchSurface* s = curCard.Get()) s->Clear();
  // The prizes have to be drawn before the pictures and amounts are set from them.
  InitData();
  SetImageAndAwardCount();
}

void UIScratchCardItem::InitData() {
  const WeightConfig* weights = GameConfigMgr::WeightConfig.get();
  if (!weights || !GameConfigMgr::BaseConfig) return;
  engine::Random& random = GetScene().GetRandom();
  const int a = random.Range(0, 100);
  // The draw is from 0 to 99, so kTicketChance is a percentage. A ticket also needs a matching
  // request and a ticket count above zero.
  const bool ticketPossible = a < kTicketChance && HasTicketRequest() && Data().ScratchCardTicketData.Count.Value() > 0;
  std::vector<float> symbols;
  if (!weights->ScratchCardWeights.empty())
    for (size_t i = 0; i < weights->ScratchCardWeights.front().AAA.size(); ++i) {
      const float k = weights->ScratchCardWeights.front().AAA[i].AwardCount;
      // The amount itself is the key, so a cell finds its picture by exactly the float stored
      // here.
      awardImgDict[k] = "Img_" + std::to_string(i);
      symbols.push_back(k);
    }
  // The balance as a share of the cash-out minimum: $50 against a minimum of $200 gives 0.25. It
  // selects both the prize and the chance of winning.
  const float ratio = Data().DollarsNum.Value() / CashOutMin();
  for (auto& row : rewards) {
    const float amount = weights->GetScratchCardDollardsCount(ratio);
    const float p = weights->GetScratchCardProbability(ratio);
    const float r = random.Value();
    // The second test matters when the draw is exactly 0, where a chance of 0 would otherwise win.
    // With p = 0.3, a draw of 0.25 wins and 0.4 loses.
    if (p >= r && p > 0.0f) {
      row.fill(amount);
      continue;
    }
    row[0] = amount;
    // A losing row takes the first three of the shuffled amounts. They are taken without repeats,
    // so as long as the table's amounts differ, the row cannot win by accident. Missing amounts
    // become 0.
    std::vector<float> shuffled = symbols;
    LogicMgr::Shuffle(shuffled, random);
    for (int j = 0; j < 3; ++j) row[j + 1] = j < static_cast<int>(shuffled.size()) ? shuffled[j] : 0.0f;
  }
  // The cell index starts at 1 because entry 0 is the prize. The ticket may land in a winning row
  // without spoiling it, as RowWins skips it.
  if (ticketPossible) rewards[random.Range(0, 3)][random.Range(1, 4)] = kTicketCell;
  Data().ScratchCardTicketData.Original();
}

void UIScratchCardItem::SetImageAndAwardCount() {
  for (int i = 0; i < 3; ++i) {
    if (engine::ui::Text* t = dolars[i].Get()) t->SetText("$" + LogicMgr::DefaultText(rewards[i][0]));
    if (engine::SceneObject* g = glows[i].Get()) g->SetActive(false);
    for (int j = 0; j < 3; ++j) {
      const float v = rewards[i][j + 1];
      auto it = awardImgDict.find(v);
      // An amount without a picture of its own falls back to "Img_0".
      if (engine::ui::Image* img = icons[i * 3 + j].Get()) img->SetSprite(kAtlas, it != awardImgDict.end() ? it->second : "Img_0");
      if (engine::ui::Text* t = cellTexts[i * 3 + j].Get()) t->SetText(v == kTicketCell ? "" : "$" + LogicMgr::DefaultText(v));
    }
  }
}

void UIScratchCardItem::OnProgressChange(float progress) {
  if (isEnd) return;
  // With no card left, the surface is reset and the progress never reaches Settle.
  if (Data().ScratchCardNum.Value() <= 0) {
    if (engine::ui::ScratchSurface* s = curCard.Get()) s->Clear();
    return;
  }
  // The tutorial counts as done at the first scratch, not at the end of the card. Clearing isTeach
  // keeps this from being stored again with every progress event.
  if (isTeach) {
    isTeach = false;
    Data().GuideData.Guide_ForceScartch = 1;
    StopHand();
  }
  if (progress >= MaxProgress) Settle();
}

// A ticket matches anything: prize 5 with cells 5, ticket, 5 wins, while 5, 2, 5 does not.
bool UIScratchCardItem::RowWins(const std::array<float, 4>& row) {
  for (int j = 1; j <= 3; ++j)
    if (row[j] != kTicketCell && row[j] != row[0]) return false;
  return true;
}

void UIScratchCardItem::Settle() {
  if (isEnd) return;
  // Set before the surface is filled, so progress reported by the filling returns at once in
  // OnProgressChange.
  isEnd = true;
  SettlementAward();
  if (engine::ui::ScratchSurface* s = curCard.Get()) {
    s->FillInstantly();  // also ends a scratch-all run, whose own ending then never settles again
    s->SetPaused(true);
  }
  StopHand();
  engine::WeakRef<UIScratchCardItem> self(this);
  // Owned by the card: it dies with the card, and the window's close ends the card.
  GetScene().GetScheduler().After(this, kNextCardDelay, [self] {
    UIScratchCardItem* c = self.Get();
    if (!c) return;
    UIScratchCardPanel* p = c->uiParent.Get();
    // A window that is closing must not be given another card.
    if (!p || p->IsHiding()) return;
    c->Close();
    p->RefreshNextCard();
  });
}

void UIScratchCardItem::SettlementAward() {
  if (m_settled) return;
  m_settled = true;
  // The card used and every prize it won are stored together, or none of them.
  StoreTransaction scope;
  UIScratchCardPanel* panel = uiParent.Get();
  bool anyWon = false;
  for (int i = 0; i < 3; ++i) {
    // Tickets are paid per cell, whether or not their row wins.
    for (int j = 0; j < 3; ++j)
      if (rewards[i][j + 1] == kTicketCell && panel)
        panel->PayReward(FlyEffectType::TicketFly, 1.0f, PosOf(icons[i * 3 + j] ? &icons[i * 3 + j]->GetObject() : nullptr));
    m_won[i] = RowWins(rewards[i]);
    if (!m_won[i]) continue;
    anyWon = true;
    if (panel) panel->PayReward(FlyEffectType::DollarFly, rewards[i][0], PosOf(dolars[i] ? &dolars[i]->GetObject() : nullptr));
    if (engine::SceneObject* g = glows[i].Get()) {
      g->SetActive(true);
      g->GetTransform().SetLocalScale(glm::vec3(0.9f));
      engine::Tweens::Scale(g, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
  }
  UIBase::PlayEffect(anyWon ? kWinSound : kLoseSound);
  Data().ScratchCardNum = Data().ScratchCardNum.Value() - 1;
  // Refreshed after the count has dropped, so the panel can show the new number.
  if (panel) {
    panel->UpadateCheckBtnState();
    panel->ShowCount();
  }
}

std::vector<glm::vec2> UIScratchCardItem::PathPoints() const {
  std::vector<glm::vec2> points;
  for (const auto& r : autoPos)
    if (engine::ui::RectTransform* t = r.Get()) points.push_back(t->GetAnchoredPosition());
  return points;
}

void UIScratchCardItem::AutoScartch() {
  engine::ui::ScratchSurface* s = curCard.Get();
  if (!s || pause || isEnd || s->IsAutoScratching()) return;
  // The hand and the scratching follow the same points at the same speed, which keeps the hand
  // over the spot being uncovered.
  HandMove();
  engine::WeakRef<UIScratchCardItem> self(this);
  s->AutoScratchCard(PathPoints(), kAutoSpeed, [self] {
    // Reached only when the run itself got to the end of the path before the card settled.
    if (UIScratchCardItem* c = self.Get()) c->Settle();
  });
}

// Makes the card playable and arms it for settlement again. Call it only on a card that has not
// paid, since both guards against a second payment are reset here.
void UIScratchCardItem::SetCanScartch() {
  if (engine::ui::ScratchSurface* s = curCard.Get()) s->SetPaused(false);
  if (ScaleButton* b = DontScartchBtn.Get()) b->GetObject().SetActive(false);
  pause = false;
  isEnd = false;
  m_settled = false;
}

void UIScratchCardItem::Close() {
  UIBase::PlayEffect(kCardSound);
  engine::ui::RectTransform* t = trans.Get();
  UIScratchCardPanel* panel = uiParent.Get();
  const float width = panel ? panel->CanvasWidth() : 1080.0f;
  engine::WeakRef<UIScratchCardItem> self(this);
  auto done = [self] {
    UIScratchCardItem* c = self.Get();
    if (!c) return;
    if (engine::ui::RectTransform* r = c->trans.Get()) r->SetAnchoredPosition(c->originalPos);
    if (engine::ui::ScratchSurface* s = c->curCard.Get()) s->ClearInstantly();
    // The card behind becomes scratchable only now, when this one is out of the way. If it is
    // still locked, its own pause flag keeps the surface paused. The comparison with c covers a
    // panel that still holds this card.
    if (UIScratchCardPanel* p = c->uiParent.Get())
      if (UIScratchCardItem* next = p->curCard.Get(); next && next != c)
        if (engine::ui::ScratchSurface* s = next->curCard.Get()) s->SetPaused(next->pause);
    // Last, because the steps above still use the card.
    c->GetScene().Destroy(&c->GetObject());
  };
  if (!t) {
    done();
    return;
  }
  engine::WeakRef<engine::ui::RectTransform> ref(t);
  const glm::vec2 from = originalPos;
  engine::Tweens::To<float>([] { return 0.0f; },
                            [ref, from, width](float k) {
                              // The card ends two canvas widths to the left: 2160 units at the
                              // fallback width of 1080.
                              if (engine::ui::RectTransform* r = ref.Get()) r->SetAnchoredPosition({from.x - 2.0f * width * k, from.y});
                            },
                            1.0f, kLeaveTime, &GetObject())
      .OnComplete(done);
  engine::Tweens::RotateLocalEuler(&GetObject(), glm::vec3(0.0f, 0.0f, 90.0f), kLeaveTime);
}

void UIScratchCardItem::HandMove() {
  ++m_handRun;
  WalkHand(0, kAutoSpeed, false, m_handRun);
}

// Walks the hand in a loop until the first scratch progress or the settlement calls StopHand.
void UIScratchCardItem::HandMoveTeach() {
  isTeach = true;
  ++m_handRun;
  WalkHand(0, kTeachSpeed, true, m_handRun);
}

void UIScratchCardItem::StopHand() {
  // Raising the number makes WalkHand calls that are already scheduled return at once; killing the
  // tween alone would leave a delayed restart alive.
  ++m_handRun;
  if (engine::ui::RectTransform* h = HandPos.Get()) {
    engine::Tweens::KillTarget(&h->GetObject());
    h->GetObject().SetActive(false);
  }
}

// Moves the hand over one stretch of the path and calls itself for the next when the tween
// completes. run is the number of the walk it belongs to; a newer walk or StopHand makes it
// outdated.
void UIScratchCardItem::WalkHand(size_t index, float speed, bool loop, unsigned run) {
  engine::ui::RectTransform* hand = HandPos.Get();
  const std::vector<glm::vec2> points = PathPoints();
  if (!hand || points.empty() || run != m_handRun) return;
  hand->GetObject().SetActive(true);
  engine::WeakRef<UIScratchCardItem> self(this);
  if (index == 0) hand->SetAnchoredPosition(points[0]);
  if (index + 1 >= points.size()) {
    if (!loop) {
      hand->GetObject().SetActive(false);
      return;
    }
    // The restart waits a frame because a path with a single point has no tween, and a direct call
    // would recurse without end.
    GetScene().GetScheduler().AfterFrames(this, 1, [self, speed, run] {
      if (UIScratchCardItem* c = self.Get()) c->WalkHand(0, speed, true, run);
    });
    return;
  }
  const glm::vec2 a = points[index], b = points[index + 1];
  // Time follows from distance, so the hand keeps an even speed over stretches of different
  // length: 300 units at a speed of 600 take 0.5 s.
  const float time = glm::length(b - a) / speed;
  engine::WeakRef<engine::ui::RectTransform> ref(hand);
  engine::Tweens::To<float>([] { return 0.0f; },
                            [ref, a, b](float k) {
                              if (engine::ui::RectTransform* r = ref.Get()) r->SetAnchoredPosition(a + (b - a) * k);
                            },
                            1.0f, time, &hand->GetObject())
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, index, speed, loop, run] {
        if (UIScratchCardItem* c = self.Get()) c->WalkHand(index + 1, speed, loop, run);
      });
}
