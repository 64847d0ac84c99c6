/*
 * Runs the raffle window from opening to closing. OpenPanel reuses an open window or makes one and
 * calls InitData, which prepares the draws, settles ended periods, fills the carousel and shows a
 * waiting win. Update then ticks the timers, and a period settled there refreshes the panel. The
 * selected draw, taken from the carousel's centre view, decides which codes, dot, countdown and ad
 * button state are shown. Wins appear one at a time: claiming one closes the prize window, and the
 * end of that closing looks for the next. Callbacks that need the window hold it weakly and check
 * it first.
 */
#include "game/ui/panels/raffle/UIRafflePanel.h"

#include <functional>
#include <memory>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ADMgr.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"
#include "game/data/MyUserData.h"
#include "game/data/PlayerTime.h"
#include "game/services/TimeManager.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/raffle/RaffleCodeItem.h"
#include "game/ui/panels/raffle/RaffleDraws.h"
#include "game/ui/panels/raffle/RaffleSlider.h"
#include "game/ui/panels/raffle/RaffleSliderItem.h"
#include "game/ui/panels/raffle/RaffleSprites.h"
#include "game/ui/panels/raffle/UIRaffleRecordItem.h"
#include "game/ui/panels/rewards/RewardHooks.h"

namespace {
// The player data must be loaded before the window opens, since the pointer is dereferenced
// directly.
PlayerData& Data() { return *MyUserData::Instance().playerData; }

void Send(const std::string& name) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}

// World position of an object, the origin for null. Sync comes first so that the transform holds
// the place the layout gives the rect.
glm::vec3 PosOf(engine::SceneObject* o) {
  if (!o) return glm::vec3(0.0f);
  if (auto* rect = engine::ui::RectTransform::Find(*o)) rect->Sync();
  return o->GetTransform().GetPosition();
}

void SetTextOf(const engine::WeakRef<engine::ui::Text>& ref, const std::string& text) {
  if (engine::ui::Text* t = ref.Get()) t->SetText(text);
}

// A text of table texts and values, composed again when the player's language changes.
void ShowOf(const engine::WeakRef<engine::ui::Text>& ref, std::function<std::string()> build) {
  LanguageText::Show(ref.Get(), std::move(build));
}

// A table text followed by `value` ("Last winning code" and the code).
void ShowKeyThen(const engine::WeakRef<engine::ui::Text>& ref, const std::string& key, const std::string& value) {
  // Key and value are captured as copies because the function runs again on a language change,
  // long after the caller's strings are gone. Only the key is looked up anew; the value stays as
  // it was formatted.
  ShowOf(ref, [key, value] { return LanguageManager::GetStr(key) + value; });
}

void ShowCountDown(const engine::WeakRef<engine::ui::Text>& ref, float seconds) {
  ShowKeyThen(ref, "抽奖倒计时", " " + TimeManager::FormatTime(seconds));
}
}  // namespace

// A window that is sliding out does not count as open, so OpenUI is asked for one instead.
// InitData uses the references found in Awake and is therefore called on the panel OpenUI returns.
UIRafflePanel* UIRafflePanel::OpenPanel() {
  UIMgr* mgr = UIMgr::Ins();
  if (mgr)
    if (auto* open = dynamic_cast<UIRafflePanel*>(mgr->GetUIByPath(UIResourcePath::UIRafflePanel));
        open && !open->IsHiding())
      return open;
  auto* panel = OpenUI<UIRafflePanel>(UIResourcePath::UIRafflePanel);
  if (panel) panel->InitData();
  return panel;
}

void UIRafflePanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  CountDown = f.Get<engine::ui::Text>("CountDown");
  CodeNumber = f.Get<engine::ui::Text>("CodeNumber");
  ActivtyType = f.Get<engine::ui::Text>("ActivtyType");
  AwardActivtyType = f.Get<engine::ui::Text>("AwardActivtyType");
  ADBtn = f.Get<ScaleButton>("ADBtn");
  slider = f.Get<RaffleSlider>("slider");
  closeBtn = f.Get<ScaleButton>("closeBtn");
  GamePlayBtn = f.Get<ScaleButton>("GamePlayBtn");
  GamePlayCloseBtn = f.Get<ScaleButton>("GamePlayCloseBtn");
  recordParent = f.Get("recordParent");
  RecordNUll = f.Get("RecordNUll");
  // "Code0" to "Code5" are the slots in the order ShowCodes fills them.
  for (int i = 0; i < 6; ++i)
    RaffleCodeItems[static_cast<size_t>(i)] = f.Get<RaffleCodeItem>("Code" + std::to_string(i));
  GetAwardPanel = f.Get("GetAwardPanel");
  AwardBg = f.Get("AwardBg");
  AwardImg = f.Get<engine::ui::Image>("AwardImg");
  AwardName = f.Get<engine::ui::Text>("AwardName");
  Awardcount = f.Get<engine::ui::Text>("Awardcount");
  GetAwardBtn = f.Get<ScaleButton>("GetAwardBtn");
  AwardUrlBtn = f.Get<ScaleButton>("AwardUrlBtn");
  LastCode = f.Get<engine::ui::Text>("LastCode");
  // The number in "Point0" to "Point3" is the draw type whose dot it is; SetPanelData relies on
  // that.
  for (int i = 0; i < 4; ++i) Points[static_cast<size_t>(i)] = f.Get("Point" + std::to_string(i));
  GamePlayPanel = f.Get("GamePlayPanel");
  GamePlayBg = f.Get("GamePlayBg");
  GetAwardCode = f.Get<engine::ui::Text>("GetAwardCode");
  GetAwardTime = f.Get<engine::ui::Text>("GetAwardTime");
  RectTrans = engine::ui::RectTransform::Find(GetObject());
}

float UIRafflePanel::CanvasWidth() const {
  engine::ui::RectTransform* r = RectTrans.Get();
  const float w = r ? r->GetSize().x : 0.0f;
  // With a width of 0 the slides would have no distance to cover, so a missing or unsized rect
  // counts as 1080 wide.
  return w > 0.0f ? w : 1080.0f;
}

// The order matters. EnsurePool runs before the draws are listed, the timers are ticked before the
// carousel and texts are filled so that these show the settled state, and the prize window is
// reset before CheckOpenAwardPanel may raise it. m_hiding is cleared first because
// CheckOpenAwardPanel returns while it is set.
void UIRafflePanel::InitData() {
  m_hiding = false;
  OpenAnim();
  engine::Random& random = GetScene().GetRandom();
  const engine::DateTime now = PlayerTime::Now();
  RaffleDraws::EnsurePool(random, now);
  std::vector<LuckyDrawPoolData*> draws = Data().LuckyDrawPool.ToList();
  // With fewer than four draws the remaining timers get null and stay idle.
  for (size_t i = 0; i < UIRaffleItems.size(); ++i)
    UIRaffleItems[i].SetData(this, i < draws.size() ? draws[i] : nullptr);
  // Every period that ended while the window was closed is settled now, once.
  for (UIRaffleItem& item : UIRaffleItems) item.Tick();
  if (RaffleSlider* s = slider.Get()) s->SetData(draws, this);
  SetPanelData();
  RefreshRecord();
  // Update does nothing until this is set, so timers are not ticked there before their draws are
  // in place.
  isAction = true;
  if (engine::SceneObject* p = GetAwardPanel.Get()) p->SetActive(false);
  if (engine::SceneObject* p = GamePlayPanel.Get()) p->SetActive(false);
  AwardPanelisOpen = false;
  CheckOpenAwardPanel();
}

void UIRafflePanel::Start() {
  // The listeners are added once; a second set would make a single ad click ask for two codes.
  if (m_wired) return;
  m_wired = true;
  engine::WeakRef<UIRafflePanel> self(this);
  if (ScaleButton* b = closeBtn.Get())
    b->onClick.AddListener([self] {
      UIRafflePanel* p = self.Get();
      if (!p || p->m_hiding) return;
      p->ClickBtnAudio();
      p->HideAnim();
    });
  BindClick(GamePlayBtn, this, &UIRafflePanel::OpenGamePlayPanel);
  BindClick(GamePlayCloseBtn, this, &UIRafflePanel::CloseGamePlayPanel);
  BindClick(GetAwardBtn, this, &UIRafflePanel::ClaimAward);
  if (ScaleButton* b = AwardUrlBtn.Get())
    b->onClick.AddListener([self] {
      UIRafflePanel* p = self.Get();
      // ClaimAward clears AwardData, so the link does nothing while the prize window shrinks away.
      if (!p || !p->AwardData) return;
      p->ClickBtnAudio();
      RaffleSliderItem::OpenPrizeLink(p->AwardData->AwardType.Value());
    });
  if (ScaleButton* b = ADBtn.Get()) {
    // A placement already set on the button wins over kAdInfo. The ad is requested now so that
    // loading can begin before the player asks for it.
    if (b->ADInfo.empty()) b->ADInfo = kAdInfo;
    if (ADMgr* hub = ADMgr::Instance()) {
      auto request = std::make_shared<ADStruct>();
      request->aDHandle = ADHandle::LOAD_REWARD;
      request->adInfo = b->ADInfo;
      hub->LoadAwardAD(request);
    }
    b->SuccessShowBack = [] { Send("ad_Raffle_success"); };
    b->AnalysisCallBack = [self] {
      Send(ICPlayerGroup::Pick("ad_old_Raffle_click", "ad_new_Raffle_click"));
      if (UIRafflePanel* p = self.Get()) p->ClickBtnAudio();
    };
    b->onClick.AddListener([self] {
      Send("ad_Raffle_complete");
      // hasCode is tested again here, and the code goes to the draw selected at this moment. If
      // that draw takes no more codes, the event is still sent but GetCode is not called.
      if (UIRafflePanel* p = self.Get(); p && p->hasCode) p->GetCode();
    });
  }
}

void UIRafflePanel::Update() {
  if (!isAction || m_hiding) return;
  // Tick is true only in the frame that settles a period, so the full refresh runs once per
  // settlement, while the countdown text is renewed each frame.
  for (UIRaffleItem& item : UIRaffleItems)
    if (item.Tick()) OnPeriodEnded(item);
  if (selectItem) ShowCountDown(CountDown, selectItem->CountDownTime);
}

// The item is not needed: the selected draw is shown again whichever period ended. The settlement
// may have added a record or a waiting win, hence the last two calls.
void UIRafflePanel::OnPeriodEnded(UIRaffleItem&) {
  SetPanelData();
  RefreshLastCode();
  RefreshRecord();
  CheckOpenAwardPanel();
}

// Picks the selected draw and shows everything that depends on it. The carousel is refreshed
// first, because the centre view's Data is read right after.
void UIRafflePanel::SetPanelData() {
  RaffleSlider* s = slider.Get();
  if (s) s->RefreshItem();
  // While the views move no view may sit in the centre: the selected draw stays as it was.
  RaffleSliderItem* centre = s ? s->GetCenterItem() : nullptr;
  if (centre && centre->Data) selectLuckyDrawPoolData = centre->Data;
  // Nothing has been selected yet and no centre view offers a draw: start with the first one in
  // the pool.
  if (!selectLuckyDrawPoolData) {
    std::vector<LuckyDrawPoolData*> draws = Data().LuckyDrawPool.ToList();
    if (!draws.empty()) selectLuckyDrawPoolData = draws.front();
  }
  LuckyDrawPoolData* draw = selectLuckyDrawPoolData;
  if (!draw) return;
  // selectItem points into the panel's own fixed array, so the pointer stays good as long as the
  // panel lives.
  for (UIRaffleItem& item : UIRaffleItems)
    if (item.data == draw) selectItem = &item;
  ShowCodes();
  RefreshADBtnState();
  RefreshLastCode();
  const int type = draw->Type.Value();
  // Exactly the dot whose number equals the type is lit: type 2 turns on Point2 and turns off the
  // other three.
  for (int i = 0; i < 4; ++i)
    if (engine::SceneObject* dot = Points[static_cast<size_t>(i)].Get()) dot->SetActive(i == type);
  LanguageText::Show(ActivtyType.Get(), RaffleDraws::NameKey(type));
  if (selectItem) ShowCountDown(CountDown, selectItem->CountDownTime);
}

// Without a draw or an entry the list stays empty, which clears all slots and shows a count of 0.
// With two codes, slots 0 and 1 are filled and slots 2 to 5 get an empty text.
void UIRafflePanel::ShowCodes() {
  LuckyDrawPoolData* draw = selectLuckyDrawPoolData;
  std::vector<std::string> codes;
  if (draw)
    if (LuckyDrawData* entry = RaffleDraws::EntryOf(*draw))
      for (SString* c : entry->LuckDrawCode.ToList()) codes.push_back(c->Value());
  for (size_t i = 0; i < RaffleCodeItems.size(); ++i)
    if (RaffleCodeItem* slot = RaffleCodeItems[i].Get()) slot->SetData(i < codes.size() ? codes[i] : "");
  ShowKeyThen(CodeNumber, "我的中奖号码",
              " " + std::to_string(codes.size()) + "/" + std::to_string(RaffleDraws::kMaxCodes));
}

void UIRafflePanel::RefreshADBtnState() {
  // hasCode drives the button's look and is also what the ad button's listener checks, so it must
  // be renewed whenever the selection or the number of codes changes.
  hasCode = selectLuckyDrawPoolData && RaffleDraws::TakesCode(*selectLuckyDrawPoolData);
  if (ScaleButton* b = ADBtn.Get()) b->SetInteractable(hasCode);
}

void UIRafflePanel::RefreshLastCode() {
  if (!selectLuckyDrawPoolData) return;
  // The last code is looked up by draw type, not read from the draw record.
  ShowKeyThen(LastCode, "上次中奖号码", RaffleDraws::LastCode(selectLuckyDrawPoolData->Type.Value()));
}

void UIRafflePanel::GetCode() {
  LuckyDrawPoolData* draw = selectLuckyDrawPoolData;
  if (!draw) return;
  const std::string code = RaffleDraws::AddCode(*draw, GetScene().GetRandom(), PlayerTime::Now());
  // An empty string means that no code was added. This is only logged; the slots and the button
  // are refreshed either way.
  if (code.empty()) CM_LOG_WARN("Raffle", "no code given for draw %d", draw->Type.Value());
  ShowCodes();
  RefreshADBtnState();
}

// Rows are reused: new ones are made only when there are more records than rows, and surplus rows
// are switched off rather than destroyed. Each pass of the loop adds one row or leaves the method,
// so it ends.
void UIRafflePanel::RefreshRecord() {
  const std::vector<RaffleRecodeData*> records = Data().RaffleRecodeDatas.ToList();
  if (engine::SceneObject* none = RecordNUll.Get()) none->SetActive(records.empty());
  engine::SceneObject* parent = recordParent.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!parent || !manager) return;
  // Newest first.
  while (recordItems.size() < records.size()) {
    std::string error;
    engine::SceneObject* made = manager->GetLayouts().Instantiate(kRecordLayout, GetScene(), parent, &error);
    if (!made) {
      CM_LOG_ERROR("UI", "raffle record row: %s", error.c_str());
      return;
    }
    recordItems.emplace_back(made);
  }
  for (size_t i = 0; i < recordItems.size(); ++i) {
    engine::SceneObject* row = recordItems[i].Get();
    if (!row) continue;
    row->SetActive(i < records.size());
    if (i >= records.size()) continue;
    // With three records, row 0 shows records[2] and row 2 shows records[0].
    const size_t at = records.size() - 1 - i;
    if (auto* item = row->GetComponent<UIRaffleRecordItem>()) item->SetData(*records[at], static_cast<int>(i));
  }
}

void UIRafflePanel::CheckOpenAwardPanel() {
  // A win already on show stays until it is claimed, so this can be called after any change.
  if (AwardPanelisOpen || m_hiding) return;
  RaffleAwardWait* wait = RaffleDraws::FirstWaiting();
  if (!wait) return;
  // This points at the stored entry itself, which stays in the waiting list until ClaimAward takes
  // it out.
  AwardData = wait;
  AwardPanelisOpen = true;
  LanguageText::Show(AwardName.Get(), wait->Name.Value());
  if (engine::ui::Image* img = AwardImg.Get())
    img->SetSprite(RaffleSprites::kAtlas, RaffleSprites::AwardSprite(wait->AwardType.Value()));
  ShowKeyThen(GetAwardCode, "中奖号码", wait->AwardCode.Value());
  ShowKeyThen(GetAwardTime, "开奖时间", wait->Time.Value());
  SetTextOf(Awardcount, "x" + std::to_string(wait->AwardCount.Value()));
  LanguageText::Show(AwardActivtyType.Get(), RaffleDraws::NameKey(wait->Type.Value()));
  // Types 0 and 1 are coins and dollars, which have no web page; the link is shown from type 2 up.
  if (ScaleButton* b = AwardUrlBtn.Get()) b->GetObject().SetActive(wait->AwardType.Value() > 1);
  if (engine::SceneObject* p = GetAwardPanel.Get()) p->SetActive(true);
  if (engine::SceneObject* bg = AwardBg.Get()) {
    // An earlier tween on the background would fight over the scale. Starting from 0 makes the
    // window grow from nothing, with a slight overshoot from OutBack.
    engine::Tweens::KillTarget(bg);
    bg->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(bg, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
  }
}

void UIRafflePanel::ClaimAward() {
  RaffleAwardWait* wait = AwardData;
  // m_awardClosing stays set during the shrink, so a second click in that time claims nothing.
  if (!AwardPanelisOpen || !wait || m_awardClosing) return;
  // Type and count are read before ClaimWaiting, because the entry is not to be used once it has
  // left the list.
  const int awardType = wait->AwardType.Value();
  const int count = wait->AwardCount.Value();
  const int32_t payment = RaffleDraws::ClaimWaiting(wait);
  AwardData = nullptr;
  const glm::vec3 from = PosOf(AwardImg.Get() ? &AwardImg.Get()->GetObject() : nullptr);
  // The payment was decided at the draw; the icons only settle it (a second settlement of the
  // same entry pays nothing).
  auto settle = [payment] {
    // Only the payment number is captured, not the panel, so the icons can land after the window
    // has closed. A payment of 0 has nothing to settle.
    if (payment != 0) MyUserData::Instance().Ledger().Settle(payment);
  };
  // Only coins and dollars have flying icons, and they start from the prize picture's position,
  // taken before the window begins to shrink.
  if (awardType == 0 && count > 0) FlyRewards::Start(FlyEffectType::CoinFly, from, true, settle);
  if (awardType == 1 && count > 0) FlyRewards::Start(FlyEffectType::DollarFly, from, true, settle);
  CloseAwardPanel();
}

// Shrinks the prize window, then shows the next waiting win. Both flags are cleared before
// CheckOpenAwardPanel, which would return at once if AwardPanelisOpen were still set.
void UIRafflePanel::CloseAwardPanel() {
  m_awardClosing = true;
  engine::WeakRef<UIRafflePanel> self(this);
  auto done = [self] {
    UIRafflePanel* p = self.Get();
    if (!p) return;
    if (engine::SceneObject* panel = p->GetAwardPanel.Get()) panel->SetActive(false);
    p->AwardPanelisOpen = false;
    p->m_awardClosing = false;
    p->CheckOpenAwardPanel();
  };
  engine::SceneObject* bg = AwardBg.Get();
  // Without a background there is nothing to animate, so the closing finishes at once and the
  // chain of wins goes on.
  if (!bg) {
    done();
    return;
  }
  engine::Tweens::KillTarget(bg);
  engine::Tweens::Scale(bg, 0.0f, kPopTime).OnComplete(done);
}

void UIRafflePanel::OpenGamePlayPanel() {
  if (engine::SceneObject* p = GamePlayPanel.Get()) p->SetActive(true);
  if (engine::SceneObject* bg = GamePlayBg.Get()) {
    // Stops a shrink that may still be running before the scale is reset for the pop.
    engine::Tweens::KillTarget(bg);
    bg->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(bg, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
  }
}

// The panel is switched off only when the shrink ends; doing it earlier would cut the animation
// short.
void UIRafflePanel::CloseGamePlayPanel() {
  engine::WeakRef<UIRafflePanel> self(this);
  auto done = [self] {
    if (UIRafflePanel* p = self.Get())
      if (engine::SceneObject* panel = p->GamePlayPanel.Get()) panel->SetActive(false);
  };
  engine::SceneObject* bg = GamePlayBg.Get();
  if (!bg) {
    done();
    return;
  }
  engine::Tweens::KillTarget(bg);
  engine::Tweens::Scale(bg, 0.0f, kPopTime).OnComplete(done);
}

void UIRafflePanel::OpenAnim() {
  Send(ICEventNames::kAdRaffleShow);
  // Comes before the rect check, so play is held even if there is nothing to slide.
  HoldPause();
  engine::ui::RectTransform* r = RectTrans.Get();
  if (!r) return;
  const float w = CanvasWidth();
  // Set at once so that the window is off the left edge before the tween's first step.
  r->SetAnchoredPosition({-w, 0.0f});
  engine::WeakRef<engine::ui::RectTransform> ref(r);
  // k runs from 0 to 1. At a width of 1080 the panel goes from x = -1080 through -540 at k = 0.5
  // to 0. The panel's object is the tween's target, which lets HideAnim stop it.
  engine::Tweens::To<float>([] { return 0.0f; },
                            [ref, w](float k) {
                              if (engine::ui::RectTransform* t = ref.Get())
                                t->SetAnchoredPosition({-w * (1.0f - k), 0.0f});
                            },
                            1.0f, kSlideTime, &GetObject());
}

void UIRafflePanel::HideAnim() {
  if (m_hiding) return;
  // From here on a second close click is ignored, OpenPanel no longer returns this window, and
  // Update and new prize windows stop.
  m_hiding = true;
  isAction = false;
  engine::WeakRef<UIRafflePanel> self(this);
  auto done = [self] {
    UIRafflePanel* p = self.Get();
    if (!p) return;
    p->Close();
    // The hook is optional and runs after Close, when the window has been told to go.
    if (RewardHooks::MainCheckGuide) RewardHooks::MainCheckGuide();
  };
  engine::ui::RectTransform* r = RectTrans.Get();
  if (!r) {
    done();
    return;
  }
  // A close during the opening slide must stop that slide first, as both write the same position.
  engine::Tweens::KillTarget(&GetObject());
  const float w = CanvasWidth();
  // The slide starts from where the panel is now, so closing halfway through the opening does not
  // jump. From x = 0 and a width of 1080 it ends at -1080; OutBack takes it a little further left
  // before it settles there.
  const glm::vec2 from = r->GetAnchoredPosition();
  engine::WeakRef<engine::ui::RectTransform> ref(r);
  engine::Tweens::To<float>([] { return 0.0f; },
                            [ref, from, w](float k) {
                              if (engine::ui::RectTransform* t = ref.Get())
                                t->SetAnchoredPosition({from.x - w * k, from.y});
                            },
                            1.0f, kSlideTime, &GetObject())
      .SetEase(engine::Ease::OutBack)
      .OnComplete(done);
}
