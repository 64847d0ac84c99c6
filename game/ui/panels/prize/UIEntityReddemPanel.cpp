/*
 * Runs the prize centre from its slide-in to its teardown. InitPanel fills the rows, bubbles and
 * wheel from the stored player data, and Start wires the buttons once. A paid spin or bubble is
 * stored first and yields a ledger id, which waits in m_pending while the wheel, the pop-up and
 * the flying fragments play, until SettleNow or OnDestroy settles it. While m_spinning is set,
 * closing, redeeming, refills and a second spin are held off, because the wheel's stored slots
 * must not change before Settle has read them.
 */
#include "game/ui/panels/prize/UIEntityReddemPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ADMgr.h"
#include "game/ads/InsertADPacing.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/PlayerTime.h"
#include "game/data/PrizeFragments.h"
#include "game/data/StoreTransaction.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/services/TimeManager.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/panels/ads/AwardADButton.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/fly/UIFlyEffectFllow.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/prize/PrizeSprites.h"
#include "game/ui/panels/prize/UIBubbleItem.h"
#include "game/ui/panels/prize/UIEntityItem.h"
#include "game/ui/panels/prize/UIEntityRecord.h"
#include "game/ui/panels/rewards/RewardHooks.h"
#include "game/ui/panels/rewards/UILuckySkinItem.h"

namespace {
// The player data must already exist when this is called, since the pointer is dereferenced
// directly.
PlayerData& Data() { return *MyUserData::Instance().playerData; }

void Send(const std::string& name) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}

// Requests a rewarded ad for the placement `code`. Start calls it to have the first ad ready, and
// the button handlers call it again after each use.
void LoadAd(const std::string& code) {
  if (ADMgr* hub = ADMgr::Instance()) {
    auto request = std::make_shared<ADStruct>();
    request->aDHandle = ADHandle::LOAD_REWARD;
    request->adInfo = code;
    hub->LoadAwardAD(request);
  }
}

// Draws a prize type from the configured weights. The bubbles pass 1 and the wheel passes 2, so
// each has its own weighting; without a weight table each draw gives type 0.
int DrawType(int miniGameType) {
  return GameConfigMgr::WeightConfig ? GameConfigMgr::WeightConfig->GetEntityFragType(miniGameType) : 0;
}

// World position used as the start of a flight. The rect is synced before the transform is read,
// and a null object gives the origin.
glm::vec3 PosOf(engine::SceneObject* o) {
  if (!o) return glm::vec3(0.0f);
  if (auto* rect = engine::ui::RectTransform::Find(*o)) rect->Sync();
  return o->GetTransform().GetPosition();
}

void RefreshMainBadge() {
  if (UIMainPanel* main = UIMainPanel::Current()) main->RefreshEntityBadge();
}
}  // namespace

// A window that is already open is returned as it stands, without a second InitPanel, so a running
// spin or a waiting pop-up is not disturbed. One that is sliding out does not count as open and
// goes through OpenUI and InitPanel again.
UIEntityReddemPanel* UIEntityReddemPanel::OpenPanel() {
  if (UIMgr* mgr = UIMgr::Ins())
    if (auto* open = dynamic_cast<UIEntityReddemPanel*>(mgr->GetUIByPath(kKey)); open && !open->m_hiding) return open;
  auto* panel = OpenUI<UIEntityReddemPanel>(kKey);
  if (panel) panel->InitPanel();
  return panel;
}

// The cube keeps the early ticks short and puts nearly all of the slowdown at the end. With
// kTickBase at 0.2 s, x = 0 waits 0.05 s, x = 0.5 about 0.12 s and x = 1 waits 0.6 s.
float UIEntityReddemPanel::TickCurve(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  // A quarter of the base delay at full speed, up to three times it on the last tick.
  return 0.25f + 2.75f * x * x * x;
}

void UIEntityReddemPanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  SelectTrans = f.Get("SelectTrans");
  ADBtn = f.Get<ScaleButton>("ADBtn");
  refreshBtn = f.Get<ScaleButton>("refreshBtn");
  CloseBtn = f.Get<ScaleButton>("CloseBtn");
  RuleBtn = f.Get<ScaleButton>("RuleBtn");
  RuleCloseBtn = f.Get<ScaleButton>("RuleCloseBtn");
  RecordBtn = f.Get<ScaleButton>("RecordBtn");
  ContinueBtn = f.Get<ScaleButton>("ContinueBtn");
  BubbleNull = f.Get("BubbleNull");
  GetRewardPanel = f.Get("GetRewardPanel");
  RulePanel = f.Get("RulePanel");
  BtnMask = f.Get("BtnMask");
  Content = f.Get("Content");
  GetEntityImg = f.Get<engine::ui::Image>("GetEntityImg");
  EntityCount = f.Get<engine::ui::Text>("EntityCount");
  EntityName = f.Get<engine::ui::Text>("EntityName");
  CountDown = f.Get<engine::ui::Text>("CountDown");
  RectTrans = engine::ui::RectTransform::Find(GetObject());
  UIBubbleItems.clear();
  if (engine::SceneObject* bubbles = f.Get("Bubbles"))
    for (engine::SceneObject* child : bubbles->GetChildren())
      if (auto* b = child->GetComponent<UIBubbleItem>()) UIBubbleItems.emplace_back(b);
  UILuckySkinItems.clear();
  if (engine::SceneObject* wheel = f.Get("Wheel"))
    for (engine::SceneObject* child : wheel->GetChildren())
      if (auto* slot = child->GetComponent<::UILuckySkinItem>()) {
        // The sprite list is indexed by prize type, so the entry for type 3 has to be pushed
        // fourth. Clearing it first keeps those indices right if the list already held entries.
        slot->sprites.clear();
        for (int type = 0; type < PrizeSprites::kPrizeTypes; ++type)
          slot->sprites.push_back({PrizeSprites::kAtlas, PrizeSprites::PrizeSprite(type)});
        UILuckySkinItems.emplace_back(slot);
      }
}

// Distance of the slide animations. A missing rect, or one that has no width yet, falls back to
// 1080 so that the window still starts off screen.
float UIEntityReddemPanel::CanvasWidth() const {
  engine::ui::RectTransform* r = RectTrans.Get();
  const float w = r ? r->GetSize().x : 0.0f;
  return w > 0.0f ? w : 1080.0f;
}

void UIEntityReddemPanel::InitPanel() {
  // Cleared here because OpenPanel can hand back a window that HideAnim had marked as hiding. Left
  // set, it would make the close button and HideAnim ignore every later call.
  m_hiding = false;
  HoldPause();
  if (engine::ui::RectTransform* r = RectTrans.Get()) {
    const float w = CanvasWidth();
    r->SetAnchoredPosition({-w, 0.0f});
    engine::WeakRef<engine::ui::RectTransform> ref(r);
    // Moves the window from -w to 0 as k goes from 0 to 1; with w = 1080, k = 0.25 puts it at
    // -810. The tween is tied to this object, which lets HideAnim stop it with KillTarget.
    engine::Tweens::To<float>([] { return 0.0f; },
                              [ref, w](float k) {
                                if (engine::ui::RectTransform* t = ref.Get()) t->SetAnchoredPosition({-w * (1.0f - k), 0.0f});
                              },
                              1.0f, kSlideTime, &GetObject());
  }
  if (engine::SceneObject* o = GetRewardPanel.Get()) o->SetActive(false);
  if (engine::SceneObject* o = RulePanel.Get()) o->SetActive(false);
  if (engine::SceneObject* o = BtnMask.Get()) o->SetActive(false);
  if (engine::SceneObject* o = SelectTrans.Get()) o->SetActive(false);
  InitEntityItem();
  InitUIBubbleItem();
  UILuckySkinItem();
  LoadInsertAD();
  Send(ICPlayerGroup::Pick("ad_old_GiftSpin_show", "ad_new_GiftSpin_show"));
  Send(ICPlayerGroup::Pick("ad_old_GiftRefresh_show", "ad_new_GiftRefresh_show"));
}

void UIEntityReddemPanel::InitEntityItem() {
  engine::SceneObject* parent = Content.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!parent || !manager) return;
  // The rows are created on the first opening only; later openings reuse them and just refresh
  // their state. Each row is bound to its prize type here, and ContinueFlight later finds its
  // target by that type.
  if (UIEntityItems.empty()) {
    for (EntityData* entity : Data().EntityDatas.ToList()) {
      std::string error;
      engine::SceneObject* made = manager->GetLayouts().Instantiate(UIEntityItem::kLayout, GetScene(), parent, &error);
      auto* item = made ? made->GetComponent<UIEntityItem>() : nullptr;
      if (!item) {
        CM_LOG_ERROR("UI", "prize centre: %s", made ? "the row layout has no UIEntityItem" : error.c_str());
        return;
      }
      made->SetName("Entity" + std::to_string(entity->EntityType.Value()));
      item->SetData(this, entity->EntityType.Value());
      UIEntityItems.emplace_back(item);
    }
  }
  RefreshEntityItem();
}

// Call this after anything that changes fragment totals. It also updates the badge on the main
// panel, so the two stay in step.
void UIEntityReddemPanel::RefreshEntityItem() {
  for (auto& ref : UIEntityItems)
    if (UIEntityItem* item = ref.Get()) item->RefreshState();
  RefreshMainBadge();
}

// Brings the stored bubble slots up to date with the daily allowance and then shows them.
// BubbleCount holds what is left to hand out beyond the bubbles already on screen, and a slot
// value of -1 means empty.
void UIEntityReddemPanel::InitUIBubbleItem() {
  PlayerData& data = Data();
  const int table = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->EntityBaseConfig.BubbleCount : 0;
  std::vector<int> types;
  {
    StoreTransaction scope;
    // The first opening ever creates one slot per bubble in the layout, and each one uses up one
    // of the allowance.
    if (data.UIBubbleItemTypes.Count() == 0)
      for (size_t i = 0; i < UIBubbleItems.size(); ++i) {
        *data.UIBubbleItemTypes.AddLast() = DrawType(1);
        data.BubbleCount.Count = data.BubbleCount.Count.Value() - 1;
      }
    // A new day's allowance pays for the bubbles still showing from the day before.
    const bool newDay = data.BubbleCount.Count.Value() == table;
    // Each slot costs at most one. With an allowance of 20 on a new day, four bubbles left showing
    // bring it to 16, while an empty slot is refilled for the same price. newDay is taken before
    // the loop, because the count moves away from the table value at the first decrement.
    for (SInt* slot : data.UIBubbleItemTypes.ToList()) {
      if (data.BubbleCount.Count.Value() > 0 && slot->Value() == -1) {
        data.BubbleCount.Count = data.BubbleCount.Count.Value() - 1;
        *slot = DrawType(1);
      } else if (newDay) {
        data.BubbleCount.Count = data.BubbleCount.Count.Value() - 1;
      }
      types.push_back(slot->Value());
    }
  }
  // A bubble in the layout without a stored slot is given -1, the empty value.
  for (size_t i = 0; i < UIBubbleItems.size(); ++i)
    if (UIBubbleItem* b = UIBubbleItems[i].Get()) b->SetData(this, i < types.size() ? types[i] : -1, static_cast<int>(i));
  BubbleIsNull();
}

// Shows the "no bubbles" object only when every stored slot is -1. The callback's result asks the
// walk to go on while only empty slots have been seen, so the first filled slot settles the
// answer; an empty list counts as no bubbles.
void UIEntityReddemPanel::BubbleIsNull() {
  bool empty = true;
  Data().UIBubbleItemTypes.ForEach([&empty](const SInt& slot) {
    empty = slot.Value() == -1;
    return empty;
  });
  if (engine::SceneObject* o = BubbleNull.Get()) o->SetActive(empty);
}

// Fills the wheel from the store, creating its six slots and the refresh time on first use. This
// method has the same name as the slot's class and hides it inside this class, which is why the
// type is written ::UILuckySkinItem. State 0 is open and 1 is claimed.
void UIEntityReddemPanel::UILuckySkinItem() {
  PlayerData& data = Data();
  if (data.UILuckySkinDatas.Count() == 0) {
    StoreTransaction scope;
    data.LuckySpinRefreshTime = PlayerTime::NowText();
    for (int i = 0; i < kSlots; ++i) {
      LuckySpinData* slot = data.UILuckySkinDatas.AddLast();
      slot->Type = DrawType(2);
      slot->State = 0;
    }
  }
  std::vector<LuckySpinData*> slots = data.UILuckySkinDatas.ToList();
  for (size_t i = 0; i < UILuckySkinItems.size() && i < slots.size(); ++i)
    if (::UILuckySkinItem* item = UILuckySkinItems[i].Get()) item->SetData(slots[i]->Type.Value(), slots[i]->State.Value() == 1);
  CheckRefresh();
  ShowAdButtons();
}

// Works out the time left from the stored refresh time, so time spent with the window closed
// counts too. With a period of 600 s, 450 s elapsed leaves 150; 700 s elapsed gives -100, so the
// wheel is refilled and the countdown starts again at 600.
void UIEntityReddemPanel::CheckRefresh() {
  const int period = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->SpinRefreshtime.SpinRefreshtime : 0;
  CountDownTime = static_cast<float>(period - PlayerTime::SecondsSince(Data().LuckySpinRefreshTime.Value()));
  if (CountDownTime <= 0.0f) {
    {
      StoreTransaction scope;
      RefreshLuckySkin();
      Data().LuckySpinRefreshTime = PlayerTime::NowText();
    }
    CountDownTime = static_cast<float>(period);
  }
  CountDownAction = true;
}

// Draws a new type for each slot and reopens it. The countdown's stamp is left to the callers: the
// timed refills set it, the paid one does not.
void UIEntityReddemPanel::RefreshLuckySkin() {
  StoreTransaction scope;
  std::vector<LuckySpinData*> slots = Data().UILuckySkinDatas.ToList();
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i]->Type = DrawType(2);
    slots[i]->State = 0;
  }
  // Committed before the items are redrawn, so the scope is finished by the time the display work
  // starts.
  scope.Commit();
  for (size_t i = 0; i < UILuckySkinItems.size() && i < slots.size(); ++i)
    if (::UILuckySkinItem* item = UILuckySkinItems[i].Get()) item->SetData(slots[i]->Type.Value(), false);
  ShowAdButtons();
}

// The spin button works only while at least one slot is open and no spin is running. The walk is
// asked to stop at the first open slot; otherwise a claimed slot after it would overwrite the
// answer. Call this after each change to a slot's state or to m_spinning.
void UIEntityReddemPanel::ShowAdButtons() {
  hasLuckySpin = false;
  Data().UILuckySkinDatas.ForEach([this](const LuckySpinData& slot) {
    hasLuckySpin = slot.State.Value() != 1;
    return !hasLuckySpin;
  });
  if (ScaleButton* b = ADBtn.Get()) b->SetInteractable(hasLuckySpin && !m_spinning);
}

// Decides once per opening whether closing will show an interstitial, and requests that ad early.
// The close button reads hasInsertAD later, so it has to be reset here before the pacing check.
void UIEntityReddemPanel::LoadInsertAD() {
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  hasInsertAD = false;
  if (center)
    hasInsertAD = center->Pacing().CheckPlayInsertAD(center->IsChina, MyUserData::Instance().IsOldUser(),
                                                     Data().PlayGameData.lenght.Value(), GetScene().GetRandom());
  if (!hasInsertAD) return;
  if (ADMgr* hub = ADMgr::Instance()) {
    auto request = std::make_shared<ADStruct>();
    request->aDHandle = ADHandle::LOAD_INSERT;
    request->adInfo = kInsertADInfo;
    hub->LoadInsertAD(request);
  }
}

void UIEntityReddemPanel::Start() {
  // The listeners are added rather than replaced, so wiring twice would make one click spin or
  // redeem twice.
  if (m_wired) return;
  m_wired = true;
  engine::WeakRef<UIEntityReddemPanel> self(this);
  if (ScaleButton* b = ADBtn.Get()) {
    if (b->ADInfo.empty()) b->ADInfo = kSpinInfo;
    LoadAd(b->ADInfo);
    b->SuccessShowBack = [] { Send("ad_GiftSpin_success"); };
    b->AnalysisCallBack = [self] {
      Send(ICPlayerGroup::Pick("ad_old_GiftSpin_click", "ad_new_GiftSpin_click"));
      if (UIEntityReddemPanel* p = self.Get()) p->ClickBtnAudio();
    };
    // Runs when the rewarded ad has paid, unlike AnalysisCallBack, which reports the click. The
    // next ad is requested right after the spin starts, so it can load while the highlight runs.
    b->onClick.AddListener([self] {
      Send("ad_GiftSpin_complete");
      UIEntityReddemPanel* p = self.Get();
      if (!p) return;
      p->StartRollLuckySkin();
      if (ScaleButton* again = p->ADBtn.Get()) LoadAd(again->ADInfo);
    });
  }
  if (ScaleButton* b = refreshBtn.Get()) {
    if (b->ADInfo.empty()) b->ADInfo = kRefreshInfo;
    LoadAd(b->ADInfo);
    b->SuccessShowBack = [] { Send("ad_GiftRefresh_success"); };
    b->AnalysisCallBack = [self] {
      Send(ICPlayerGroup::Pick("ad_old_GiftRefresh_click", "ad_new_GiftRefresh_click"));
      if (UIEntityReddemPanel* p = self.Get()) p->ClickBtnAudio();
    };
    b->onClick.AddListener([self] {
      if (UIEntityReddemPanel* p = self.Get()) p->PaidRefresh();
    });
  }
  if (ScaleButton* b = CloseBtn.Get())
    b->onClick.AddListener([self] {
      UIEntityReddemPanel* p = self.Get();
      // Closing is refused during a spin and when the window is already sliding out.
      if (!p || p->m_hiding || p->m_spinning) return;
      p->ClickBtnAudio();
      if (p->hasInsertAD && RewardHooks::OpenADBreakPanel) RewardHooks::OpenADBreakPanel(kInsertADInfo);
      p->HideAnim();
    });
  if (ScaleButton* b = ContinueBtn.Get())
    b->onClick.AddListener([self] {
      if (UIEntityReddemPanel* p = self.Get()) p->ContinueFlight();
    });
  if (ScaleButton* b = RuleBtn.Get())
    b->onClick.AddListener([self] {
      UIEntityReddemPanel* p = self.Get();
      engine::SceneObject* rule = p ? p->RulePanel.Get() : nullptr;
      if (!rule) return;
      p->ClickBtnAudio();
      rule->GetTransform().SetLocalScale(glm::vec3(0.0f));
      rule->SetActive(true);
      engine::Tweens::Scale(rule, 1.0f, 0.3f);
    });
  if (ScaleButton* b = RuleCloseBtn.Get())
    b->onClick.AddListener([self] {
      UIEntityReddemPanel* p = self.Get();
      engine::SceneObject* rule = p ? p->RulePanel.Get() : nullptr;
      if (!rule) return;
      p->ClickBtnAudio();
      engine::WeakRef<engine::SceneObject> ref(rule);
      // The rules stay active until they have shrunk to nothing; deactivating them at once would
      // cut the animation off.
      engine::Tweens::Scale(rule, 0.0f, 0.3f).OnComplete([ref] {
        if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
      });
    });
  if (ScaleButton* b = RecordBtn.Get())
    b->onClick.AddListener([self] {
      if (UIEntityReddemPanel* p = self.Get()) p->ClickBtnAudio();
      UIEntityRecord::OpenPanel();
    });
}

void UIEntityReddemPanel::Update() {
  if (!CountDownAction) return;
  CountDownTime -= GetScene().GetTime().deltaTime;
  if (CountDownTime <= 0.0f) {
    {
      StoreTransaction scope;
      // A refill during a spin would replace the slot that was just won, and Settle would then
      // show a type other than the one decided. The refresh time is restarted in either case.
      if (!m_spinning) RefreshLuckySkin();
      Data().LuckySpinRefreshTime = PlayerTime::NowText();
    }
    CountDownTime = static_cast<float>(GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->SpinRefreshtime.SpinRefreshtime : 0);
  }
  // Composed again at a language switch, so the caption changes at once, not at the next tick.
  LanguageText::Show(CountDown.Get(), [time = TimeManager::FormatTime(std::max(0.0f, CountDownTime))] {
    return LanguageManager::GetStr(kCountDownKey) + time;
  });
}

void UIEntityReddemPanel::PaidRefresh() {
  Send("ad_GiftRefresh_complete");
  if (m_spinning) return;  // the highlight is on its way to a decided slot; the refill waits
  // The refresh time is not touched, so the timed refill still comes when the countdown says, even
  // after a paid one.
  RefreshLuckySkin();
  if (ScaleButton* b = refreshBtn.Get()) LoadAd(b->ADInfo);
}

// Draws evenly among the open slots, since `open` holds only their indices. With slots 1, 3 and 4
// open, a draw of 2 gives k = 4, and startMove gets 4 + 4 * 6 = 28, which lands on 28 % 6 = 4.
void UIEntityReddemPanel::StartRollLuckySkin() {
  if (m_spinning) return;
  std::vector<LuckySpinData*> slots = Data().UILuckySkinDatas.ToList();
  std::vector<int> open;
  // Taken before the won slot is marked as claimed, so the highlight can still stop on it.
  m_openAtSpin.assign(kSlots, false);
  for (int i = 0; i < kSlots && i < static_cast<int>(slots.size()); ++i)
    if (slots[static_cast<size_t>(i)]->State.Value() != 1) {
      open.push_back(i);
      m_openAtSpin[static_cast<size_t>(i)] = true;
    }
  if (open.empty()) return;
  const int k = open[static_cast<size_t>(GetScene().GetRandom().Range(0, static_cast<int>(open.size())))];
  LuckySpinData& won = *slots[static_cast<size_t>(k)];
  const int type = won.Type.Value();
  const float amount = PrizeFragments::PaidAmount(type);
  int32_t payment = 0;
  {
    // The slot is won and its fragments decided together, when the ad has paid.
    StoreTransaction scope;
    won.State = 1;
    payment = PrizeFragments::Decide(type, amount, "prize centre wheel");
    if (!scope.Commit()) payment = 0;
  }
  // Zero stands for a payment that was not decided or not stored. Leaving here means that no
  // highlight runs and no prize is shown for it.
  if (payment == 0) {
    CM_LOG_ERROR("UI", "prize centre: the spin could not be stored");
    return;
  }
  // From here on the id is owed by this window: OnDestroy pays it if the wheel or the pop-up never
  // finishes.
  m_pending.push_back(payment);
  m_spinPayment = payment;
  m_spinAmount = amount;
  startMove(k + kTurns * kSlots);
}

// `time` is the number of the last tick, and its remainder by kSlots is the winning slot. The
// caller guarantees at least one open slot. m_spinning is set before ShowAdButtons, which reads it
// to disable the spin button.
void UIEntityReddemPanel::startMove(int time) {
  m_spinning = true;
  ShowAdButtons();
  if (engine::SceneObject* o = BtnMask.Get()) o->SetActive(true);
  const int open = static_cast<int>(std::count(m_openAtSpin.begin(), m_openAtSpin.end(), true));
  int first = 0;
  while (first < kSlots && !m_openAtSpin[static_cast<size_t>(first)]) ++first;
  MoveSelect(first);
  if (engine::SceneObject* o = SelectTrans.Get()) o->SetActive(true);
  engine::WeakRef<UIEntityReddemPanel> self(this);
  // With a single open slot there is nowhere to run to, so the frame just rests on it for
  // kSettleWait and the prize follows.
  if (open == 1) {
    GetScene().GetScheduler().After(this, kSettleWait, [self, time] {
      if (UIEntityReddemPanel* p = self.Get()) p->Settle(time);
    });
    return;
  }
  Step(1, time);
}

// Plays tick s and schedules the next one. Tick numbers map to slots by remainder, so 26 ticks
// pass the six slots four times and end on slot 2. That last slot was open when the spin began, so
// it is never skipped.
void UIEntityReddemPanel::Step(int s, int time) {
  engine::WeakRef<UIEntityReddemPanel> self(this);
  if (s > time) {
    GetScene().GetScheduler().After(this, kSettleWait, [self, time] {
      if (UIEntityReddemPanel* p = self.Get()) p->Settle(time);
    });
    return;
  }
  const int slot = s % kSlots;
  if (!m_openAtSpin[static_cast<size_t>(slot)]) {
    Step(s + 1, time);  // a claimed slot is passed over without a stop
    return;
  }
  // The sound starts with the wait and the frame moves at its end. On the last tick the stop sound
  // therefore leads the landing by 0.6 s.
  PlayEffect(s == time ? kStopSound : kTickSound);
  const float wait = TickCurve(static_cast<float>(s) / static_cast<float>(time)) * kTickBase;
  GetScene().GetScheduler().After(this, wait, [self, s, time, slot] {
    UIEntityReddemPanel* p = self.Get();
    if (!p) return;
    p->MoveSelect(slot);
    p->Step(s + 1, time);
  });
}

// Copies the slot's anchored position to the frame, which lines up only while both are anchored
// the same way in the layout. A slot without an item leaves the frame where it was.
void UIEntityReddemPanel::MoveSelect(int slot) {
  engine::SceneObject* frame = SelectTrans.Get();
  if (!frame || slot < 0 || slot >= static_cast<int>(UILuckySkinItems.size())) return;
  ::UILuckySkinItem* item = UILuckySkinItems[static_cast<size_t>(slot)].Get();
  auto* to = item ? engine::ui::RectTransform::Find(item->GetObject()) : nullptr;
  auto* rect = engine::ui::RectTransform::Find(*frame);
  if (to && rect) rect->SetAnchoredPosition(to->GetAnchoredPosition());
}

// Ends the spin. The store has had the slot as claimed since the ad paid; only now does its item
// show it, so the result is not given away while the highlight runs.
void UIEntityReddemPanel::Settle(int time) {
  const int g = time % kSlots;
  std::vector<LuckySpinData*> slots = Data().UILuckySkinDatas.ToList();
  const int type = g < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(g)]->Type.Value() : 0;
  if (g < static_cast<int>(UILuckySkinItems.size()))
    if (::UILuckySkinItem* item = UILuckySkinItems[static_cast<size_t>(g)].Get()) item->SetClaim();
  // Cleared before ShowAdButtons, which would otherwise keep the spin button disabled.
  m_spinning = false;
  if (engine::SceneObject* o = BtnMask.Get()) o->SetActive(false);
  ShowAdButtons();
  const int32_t payment = m_spinPayment;
  m_spinPayment = 0;
  OpenGetEntityPanel(type, m_spinAmount, payment);
}

// While the allowance lasts, the bubble pays the drawn amount and is replaced: a count of 3
// becomes 2 and a new type is drawn. At 0 it pays exactly 1 fragment and its slot becomes -1.
void UIEntityReddemPanel::BubblePaid(UIBubbleItem& bubble) {
  PlayerData& data = Data();
  const int type = bubble.Type;
  // Read before the count is lowered. With one left, this bubble still pays in full and is
  // replaced, and the replacement becomes the last one.
  const bool last = data.BubbleCount.Count.Value() <= 0;
  const float amount = last ? 1.0f : PrizeFragments::PaidAmount(type);
  int next = -1;
  int32_t payment = 0;
  {
    StoreTransaction scope;
    payment = PrizeFragments::Decide(type, amount, "prize centre gift bubble");
    if (!last) {
      data.BubbleCount.Count = data.BubbleCount.Count.Value() - 1;
      next = DrawType(1);
    }
    // The new type is stored in the same transaction as the payment, so a used bubble cannot come
    // back without its payment being recorded.
    MyUserData::Instance().ChangeEntityBubbleType(next, bubble.index);
    if (!scope.Commit()) payment = 0;
  }
  if (payment == 0) {
    CM_LOG_ERROR("UI", "prize centre: the bubble could not be stored");
    return;
  }
  m_pending.push_back(payment);
  OpenGetEntityPanel(type, amount, payment);
  if (last) {
    bubble.Close();
    BubbleIsNull();
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowSimpleMsgKey(kNoBubbleKey);
  } else {
    bubble.SetData(this, next, bubble.index);
  }
  RefreshEntityItem();
}

void UIEntityReddemPanel::OpenGetEntityPanel(int type, float number, int32_t payment) {
  // A pop-up still waiting for its Continue is paid now rather than replaced and forgotten.
  if (m_popupPayment != 0 && m_popupPayment != payment) SettleNow(m_popupPayment);
  // Set before the panel check, so that SettleNow finds and clears it when there is no pop-up to
  // show.
  m_popupPayment = payment;
  entityType = type;
  fragCount = number;
  engine::SceneObject* panel = GetRewardPanel.Get();
  if (!panel) {
    // Without a pop-up there is no Continue button to start the flight, so the fragments are paid
    // at once.
    SettleNow(payment);
    return;
  }
  PlayEffect(kPopupSound);
  panel->SetActive(true);
  panel->GetTransform().SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(panel, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
  if (engine::ui::Image* img = GetEntityImg.Get()) img->SetSprite(PrizeSprites::kAtlas, PrizeSprites::PrizeSprite(type));
  if (engine::ui::Text* t = EntityCount.Get()) t->SetText("x" + DiceCtrlCenter::FragToNumber(number));
  const EntityBaseData* base = GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetEntityBaseData(type) : nullptr;
  if (engine::ui::Text* t = EntityName.Get()) t->SetKey(base ? base->Name : "");
}

// Pays one entry and drops it from both places that remember it, so OnDestroy will not settle it
// again. Zero is ignored, which lets callers pass on an id that has already been taken.
void UIEntityReddemPanel::SettleNow(int32_t payment) {
  if (payment == 0) return;
  MyUserData::Instance().Ledger().Settle(payment);
  m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), payment), m_pending.end());
  if (m_popupPayment == payment) m_popupPayment = 0;
  RefreshEntityItem();
}

void UIEntityReddemPanel::ContinueFlight() {
  engine::SceneObject* panel = GetRewardPanel.Get();
  if (!panel || !panel->IsActiveInHierarchy()) return;
  ClickBtnAudio();
  const int32_t payment = m_popupPayment;
  // The id now belongs to the flight. If it stayed here, the next pop-up would pay it while its
  // fragments are still in the air. A second press while the pop-up shrinks carries 0 and pays
  // nothing.
  m_popupPayment = 0;
  engine::WeakRef<engine::SceneObject> popup(panel);
  engine::Tweens::Scale(panel, 0.0f, 0.3f).OnComplete([popup] {
    if (engine::SceneObject* o = popup.Get()) o->SetActive(false);
  });
  // The fragments home on their prize's row; they are paid when the last one arrives.
  engine::SceneObject* target = nullptr;
  for (auto& ref : UIEntityItems)
    if (UIEntityItem* item = ref.Get(); item && item->EntityType == entityType) target = &item->GetObject();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  std::string error;
  engine::SceneObject* made =
      manager && target ? manager->GetLayouts().Instantiate(UIFlyEffectFllow::kAssetKey, GetScene(), &GetObject(), &error) : nullptr;
  auto* flight = made ? made->GetComponent<UIFlyEffectFllow>() : nullptr;
  // No row of that type, no manager or a failed layout all end here, and the fragments are paid
  // without the animation.
  if (!flight) {
    SettleNow(payment);
    return;
  }
  if (auto* rect = engine::ui::RectTransform::Find(*made)) {
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // Moves the flight's start from the window's centre to the prize picture, so the fragments
    // seem to leave the pop-up.
    if (engine::ui::Image* img = GetEntityImg.Get()) made->GetTransform().SetPosition(PosOf(&img->GetObject()));
  }
  engine::WeakRef<UIEntityReddemPanel> self(this);
  // If the window is destroyed before the fragments arrive, the weak reference is empty and this
  // does nothing; OnDestroy has settled the id by then.
  flight->SetData(target, [self, payment] {
    if (UIEntityReddemPanel* p = self.Get()) p->SettleNow(payment);
  });
}

// Refreshes the rows straight after a successful redeem, then follows what the result carries: a
// coin payment starts a coin flight from the row, and a request shows a message and opens the
// record window.
void UIEntityReddemPanel::Redeem(int type, engine::SceneObject& row) {
  if (m_spinning) return;
  ClickBtnAudio();
  const PrizeFragments::Redeemed done = PrizeFragments::Redeem(type);
  if (!done.ok) return;
  RefreshEntityItem();
  if (done.coinPayment != 0) {
    const int32_t id = done.coinPayment;
    // The callback holds only the ledger id and not the panel, so the coins are still settled if
    // this window closes during the flight.
    FlyRewards::Start(FlyEffectType::CoinFly, PosOf(&row), true, [id] { MyUserData::Instance().Ledger().Settle(id); });
  }
  if (done.request) {
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowSimpleMsgKey(kRequestKey);
    UIEntityRecord::OpenPanel();
  }
}

void UIEntityReddemPanel::HideAnim() {
  if (m_hiding) return;
  m_hiding = true;
  // Stops Update, so no timed refill happens while the window slides out.
  CountDownAction = false;
  engine::WeakRef<UIEntityReddemPanel> self(this);
  // Shared by the animated and the immediate way out. The main panel's guide check runs after
  // Close, and also when the panel is already gone.
  auto done = [self] {
    if (UIEntityReddemPanel* p = self.Get()) p->Close();
    if (UIMainPanel* main = UIMainPanel::Current()) main->CheckGuide();
  };
  engine::ui::RectTransform* r = RectTrans.Get();
  if (!r) {
    done();
    return;
  }
  // Ends a slide-in that is still running, which would otherwise set the same position each frame.
  // It must come before the new tween, since that one has the same target.
  engine::Tweens::KillTarget(&GetObject());
  const float w = CanvasWidth();
  engine::WeakRef<engine::ui::RectTransform> ref(r);
  engine::Tweens::To<float>([] { return 0.0f; },
                            [ref, w](float k) {
                              if (engine::ui::RectTransform* t = ref.Get()) t->SetAnchoredPosition({-w * k, 0.0f});
                            },
                            1.0f, kSlideTime, &GetObject())
      .SetEase(engine::Ease::OutBack)
      .OnComplete(done);
}

void UIEntityReddemPanel::OnDestroy() {
  // Whatever this window decided and did not see land is paid now: a window closed (or torn
  // down) mid-flight or mid-spin never loses fragments.
  for (int32_t id : std::vector<int32_t>(m_pending)) MyUserData::Instance().Ledger().Settle(id);
  m_pending.clear();
  // Comes after the payments, so the badge is worked out from the settled state.
  RefreshMainBadge();
  UIBase::OnDestroy();
}
