/*
 * Deals scratch cards one after another in a sliding window, shows the player's balances and
 * credits what a card wins. OpenPanel creates or reuses the window, and InitPanel pauses play,
 * deals a card and slides the window in; HideAnim slides it out and then gives play back.
 * RefreshNextCard reads the player's card count to decide whether the new card can be scratched,
 * and OnAdReward raises that count. Wins enter the ledger through PayReward, while the counters
 * are redrawn by UpdateDollar and UpdateTicket when their events arrive. Once m_hiding is set, the
 * window counts as closed although it is still on screen.
 */
#include "game/ui/panels/scratch/UIScratchCardPanel.h"

#include <memory>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/ADMgr.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LogicMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/EventMessageArgs.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIHooks.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/fly/UIFlyEffectItem.h"
#include "game/ui/panels/fly/UIFlyEffectPool.h"
#include "game/ui/panels/fly/UImainFlyText.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/rewards/RewardHooks.h"
#include "game/ui/panels/scratch/UIScratchCardItem.h"

namespace {
// Dereferences playerData unchecked, so the user data must be loaded before anything here runs.
PlayerData& Data() { return *MyUserData::Instance().playerData; }

void Send(const std::string& name) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}

// Gives 0 without a loaded config; the ad label then shows 0 and OnAdReward adds nothing.
int OnceADCardCount() { return GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->ScratchCardConfig.OnceADCardCount : 0; }

// World position of a UI object, or the origin for null. The rect is synced first because the
// position is read from the transform, not from the rect.
glm::vec3 PosOf(engine::SceneObject* o) {
  if (!o) return glm::vec3(0.0f);
  if (auto* rect = engine::ui::RectTransform::Find(*o)) rect->Sync();
  return o->GetTransform().GetPosition();
}
}  // namespace

// A window that is sliding out does not count as open, so a request during that half second goes
// on to OpenUI. The result is null when OpenUI gives no window.
UIScratchCardPanel* UIScratchCardPanel::OpenPanel() {
  UIMgr* mgr = UIMgr::Ins();
  // Only one at a time: a second open while one is up keeps the one that is there.
  if (mgr)
    if (auto* open = dynamic_cast<UIScratchCardPanel*>(mgr->GetUIByPath(UIResourcePath::UIScratchCardPanel));
        open && !open->IsHiding())
      return open;
  auto* panel = OpenUI<UIScratchCardPanel>(UIResourcePath::UIScratchCardPanel);
  if (panel) panel->InitPanel();
  return panel;
}

bool UIScratchCardPanel::Guide_ForceScartch() {
  UIMainPanel* main = UIMainPanel::Current();
  const GuideData& guide = Data().GuideData;
  if (!main || UIMainPanel::IsChina() || guide.Guide_ForcePaypal.Value() != 1 || guide.Guide_ForceScartch.Value() != 0)
    return false;
  engine::SceneObject* button = main->ScratchCardBtn.Get();
  if (!button) return false;
  button->SetActive(true);
  if (!RewardHooks::OpenGuidePanel) return false;
  GuideStruct step;
  step.isBlack = false;
  step.pos = button;
  step.HandImgPos = button;
  step.showPos = 2;
  step.showWards = LanguageManager::GetStr(kGuideKey);
  step.showKey = kGuideKey;
  // The tutorial's tap handler captures nothing, so it does not depend on the main panel or the
  // button still being alive when it runs.
  step.maskBtnAction = [] {
    Send("teach_stepcount_9");
    OpenPanel();
  };
  RewardHooks::OpenGuidePanel(step);
  return true;
}

void UIScratchCardPanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  text = f.Get<engine::ui::Text>("text");
  CheckBtn = f.Get<ScaleButton>("CheckBtn");
  AdBtn = f.Get<ScaleButton>("AdBtn");
  closeBtn = f.Get<ScaleButton>("closeBtn");
  cards = f.Get("cards");
  dollar = f.Get("dollar");
  ticket = f.Get("ticket");
  DollarNum = f.Get<engine::ui::Text>("DollarNum");
  TicketNum = f.Get<engine::ui::Text>("TicketNum");
  DollarImg = f.Get("DollarImg");
  TicketImg = f.Get("TicketImg");
  AddCard = f.Get<engine::ui::Text>("AddCard");
  brashSize = f.Get<engine::ui::Slider>("brashSize");
  process = f.Get<engine::ui::Slider>("process");
  brashSizeT = f.Get<engine::ui::Text>("brashSizeT");
  processT = f.Get<engine::ui::Text>("processT");
  ticketObj = f.Get("ticketObj");
  RectTrans = engine::ui::RectTransform::Find(GetObject());
}

// The fallback of 1080 covers a missing rect and one whose width is still 0; with a width of 0 the
// window would not move in either slide.
float UIScratchCardPanel::CanvasWidth() const {
  engine::ui::RectTransform* r = RectTrans.Get();
  const float w = r ? r->GetSize().x : 0.0f;
  return w > 0.0f ? w : 1080.0f;
}

// Must run after Awake has filled the fields: each use skips an empty reference silently, so an
// earlier call would deal no card and write no numbers.
void UIScratchCardPanel::InitPanel() {
  m_hiding = false;
  // Paired with RecoverState at the end of HideAnim.
  if (GameMain::Ins) GameMain::Ins->ChangeState(GameState::Pause);
  UpadateCheckBtnState();
  RefreshNextCard();
  // RefreshNextCard also pauses the surface when another card is still under `cards`. On opening,
  // only the new card's own pause flag is to count, so it is applied again here.
  if (UIScratchCardItem* card = curCard.Get())
    if (engine::ui::ScratchSurface* s = card->curCard.Get()) s->SetPaused(card->pause);
  // The balances are written here because the update handlers run only on an event, which opening
  // the window does not wait for.
  if (engine::ui::Text* t = DollarNum.Get()) t->SetText(LogicMgr::ToNumber(Data().DollarsNum.Value(), true, false, 1));
  if (engine::ui::Text* t = TicketNum.Get()) t->SetText(LogicMgr::ToNumber(Data().TicketNum.Value(), true, false, 1));
  Send(ICPlayerGroup::Pick("ad_old_ScratchCard_show", "ad_new_ScratchCard_show"));
  if (engine::ui::Text* t = AddCard.Get()) LanguageManager::SetText(t, kAddCardKey, std::to_string(OnceADCardCount()));
  bool hasRequest = false;
  // hasRequest is assigned for each request, not accumulated, so the walk has to end at the first
  // match, which is what returning false is for. With requests of 300, 500 and 1000, going on past
  // 500 would set it back to false.
  Data().GameCashOutDatas.ForEach([&hasRequest](const GameCashOutData& r) {
    hasRequest = r.CashOutCount.Value() == UIScratchCardItem::kTicketRequest;
    return !hasRequest;
  });
  if (engine::SceneObject* o = ticketObj.Get()) o->SetActive(hasRequest);
  OpenAnim();
}

void UIScratchCardPanel::Start() {
  // The listeners and event handlers below may be added only once; a second pass would make one
  // tap or one balance change act twice.
  if (m_wired) return;
  m_wired = true;
  engine::WeakRef<UIScratchCardPanel> self(this);
  if (ScaleButton* b = closeBtn.Get())
    b->onClick.AddListener([self] {
      UIScratchCardPanel* p = self.Get();
      // Taps during the slide-out are ignored, so the two hooks below run once per closing. They
      // run as soon as the slide starts, not when the window is gone.
      if (!p || p->m_hiding) return;
      p->ClickBtnAudio();
      p->HideAnim();
      if (UIHooks::CheckOpenAwardPanel) UIHooks::CheckOpenAwardPanel();
      if (RewardHooks::MainCheckGuide) RewardHooks::MainCheckGuide();
    });
  if (ScaleButton* b = CheckBtn.Get())
    b->onClick.AddListener([self] {
      UIScratchCardPanel* p = self.Get();
      if (!p || p->m_hiding) return;
      p->ClickBtnAudio();
      // Reads curCard at the time of the tap, so the button acts on whichever card was dealt last.
      if (UIScratchCardItem* c = p->curCard.Get()) c->AutoScartch();
    });
  if (ScaleButton* b = AdBtn.Get()) {
    // A placement set in the layout wins over the default. It has to be settled before the request
    // below, which copies it to load the ad ahead of the tap.
    if (b->ADInfo.empty()) b->ADInfo = kAdInfo;
    if (ADMgr* hub = ADMgr::Instance()) {
      auto request = std::make_shared<ADStruct>();
      request->aDHandle = ADHandle::LOAD_REWARD;
      request->adInfo = b->ADInfo;
      hub->LoadAwardAD(request);
    }
    b->SuccessShowBack = [] { Send("ad_ScratchCard_success"); };
    b->AnalysisCallBack = [self] {
      Send(ICPlayerGroup::Pick("ad_old_ScratchCard_click", "ad_new_ScratchCard_click"));
      if (UIScratchCardPanel* p = self.Get()) p->ClickBtnAudio();
    };
    // This listener grants the cards; the click sound and click event belong to AnalysisCallBack
    // above. Unlike the other two buttons it does not test m_hiding, so the cards are still
    // credited while the window slides out.
    b->onClick.AddListener([self] {
      if (UIScratchCardPanel* p = self.Get()) p->OnAdReward();
    });
  }
  BindTuning();
  EventManager::RegisterEvent(EventKey::UpdateDollar, this, &UIScratchCardPanel::UpdateDollar);
  EventManager::RegisterEvent(EventKey::UpdateTicket, this, &UIScratchCardPanel::UpdateTicket);
}

// Each slider is bound only if the layout has it. The callbacks look up curCard when they fire, so
// they follow the deal from card to card.
void UIScratchCardPanel::BindTuning() {
  engine::WeakRef<UIScratchCardPanel> self(this);
  if (engine::ui::Slider* s = brashSize.Get())
    s->OnValueChanged().AddListener([self](float v) {
      UIScratchCardPanel* p = self.Get();
      if (!p) return;
      p->BrashSize = v;
      if (UIScratchCardItem* c = p->curCard.Get())
        if (engine::ui::ScratchSurface* surface = c->curCard.Get()) surface->SetBrushScale({v, v});
      if (engine::ui::Text* t = p->brashSizeT.Get()) t->SetText(LogicMgr::DefaultText(v));
    });
  if (engine::ui::Slider* s = process.Get())
    s->OnValueChanged().AddListener([self](float v) {
      UIScratchCardPanel* p = self.Get();
      if (!p) return;
      // Changes only the card now on top. The window keeps no copy of this value, so the next card
      // starts from its own MaxProgress.
      if (UIScratchCardItem* c = p->curCard.Get()) c->MaxProgress = v;
      if (engine::ui::Text* t = p->processT.Get()) t->SetText(LogicMgr::DefaultText(v));
    });
}

// Removes the same event and method pairs that Start registered, so that no event reaches a
// destroyed window.
void UIScratchCardPanel::OnDestroy() {
  EventManager::UnregisterEvent(EventKey::UpdateDollar, this, &UIScratchCardPanel::UpdateDollar);
  EventManager::UnregisterEvent(EventKey::UpdateTicket, this, &UIScratchCardPanel::UpdateTicket);
  UIBase::OnDestroy();
}

// The count is raised before anything reads it. With 0 cards and a config value of 3, the count
// becomes 3, the paused card turns playable and the scratch-all button is enabled. If a settled
// card is still showing, only the count and the button change, and the next RefreshNextCard deals
// a playable card from the new count.
void UIScratchCardPanel::OnAdReward() {
  const int added = OnceADCardCount();
  Data().ScratchCardNum = Data().ScratchCardNum.Value() + added;
  ShowCount();
  Send("ad_ScratchCard_complete");
  if (UIScratchCardItem* c = curCard.Get(); c && (c->pause || c->isEnd)) {
    // A settled card is leaving; only a card dealt without a card to spend turns playable.
    if (c->pause) c->SetCanScartch();
  }
  UpadateCheckBtnState();
  if (UIMgr* ui = UIMgr::Ins()) ui->ShowSimpleMsgKey(kAddCardKey, added, false);
}

void UIScratchCardPanel::ShowCount() {
  if (engine::ui::Text* t = text.Get()) t->SetText("x" + LogicMgr::ToNumber(Data().ScratchCardNum.Value(), true, false, 1));
}

void UIScratchCardPanel::UpadateCheckBtnState() {
  if (ScaleButton* b = CheckBtn.Get()) b->SetInteractable(Data().ScratchCardNum.Value() > 0);
}

// Dealing spends nothing: the count is only read, to tell the card whether it may be scratched.
// The count text is written first, so it is right even when no card can be dealt. On a failed deal
// curCard keeps its previous value.
void UIScratchCardPanel::RefreshNextCard() {
  ShowCount();
  engine::SceneObject* parent = cards.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!parent || !manager) return;
  std::string error;
  engine::SceneObject* made = manager->GetLayouts().Instantiate(prafab, GetScene(), parent, &error);
  auto* card = made ? made->GetComponent<UIScratchCardItem>() : nullptr;
  if (!card) {
    CM_LOG_ERROR("UI", "scratch card: %s", made ? "the card layout has no UIScratchCardItem" : error.c_str());
    return;
  }
  curCard = card;
  card->SetData(this, Data().ScratchCardNum.Value() > 0);
  // Under a card that is still leaving, so that one slides off over it.
  made->SetSiblingIndex(0);
  if (engine::ui::ScratchSurface* s = card->curCard.Get()) {
    s->SetBrushScale({2.0f * BrashSize, 2.0f * BrashSize});
    // The leaving card hands the finger over when it is gone.
    bool leaving = false;
    for (engine::SceneObject* other : parent->GetChildren())
      if (other != made && other->GetComponent<UIScratchCardItem>()) leaving = true;
    // Two separate reasons to block the finger: a playable card waits while another card is still
    // there, and a card dealt at a count of 0 stays blocked even when it is alone.
    s->SetPaused(leaving || card->pause);
  }
}

void UIScratchCardPanel::OpenAnim() {
  engine::ui::RectTransform* r = RectTrans.Get();
  if (!r) return;
  const float w = CanvasWidth();
  // Placed off to the right at once, so the window is not seen at rest before the tween's first
  // step. With a width of 1080, x runs from 1080 through 540 at k = 0.5 to 0.
  r->SetAnchoredPosition({w, 0.0f});
  engine::WeakRef<UIScratchCardPanel> self(this);
  engine::WeakRef<engine::ui::RectTransform> ref(r);
  engine::Tweens::To<float>([] { return 0.0f; },
                            [ref, w](float k) {
                              if (engine::ui::RectTransform* t = ref.Get()) t->SetAnchoredPosition({w * (1.0f - k), 0.0f});
                            },
                            1.0f, kSlideTime, &GetObject())
      .OnComplete([self] {
        // The guide's hand demonstration waits for the slide to end, and is skipped if the window
        // is closing or the card cannot be scratched.
        UIScratchCardPanel* p = self.Get();
        if (!p || p->m_hiding) return;
        const GuideData& guide = Data().GuideData;
        if (guide.Guide_ForcePaypal.Value() == 1 && guide.Guide_ForceScartch.Value() == 0)
          if (UIScratchCardItem* c = p->curCard.Get(); c && !c->pause) c->HandMoveTeach();
      });
}

// Setting m_hiding first makes this run once per closing, turns off the close and scratch-all
// buttons, and lets OpenPanel stop treating this window as open.
void UIScratchCardPanel::HideAnim() {
  if (m_hiding) return;
  m_hiding = true;
  engine::WeakRef<UIScratchCardPanel> self(this);
  auto done = [self] {
    UIScratchCardPanel* p = self.Get();
    if (!p) return;
    // Close comes first and the panel is not touched after it; RecoverState goes through the
    // GameMain static. Without a rect to slide, this runs at once.
    p->Close();
    if (GameMain::Ins) GameMain::Ins->RecoverState();
  };
  engine::ui::RectTransform* r = RectTrans.Get();
  if (!r) {
    done();
    return;
  }
  // Stops an opening slide that is still running, since both tweens write the same position and
  // are tied to this object.
  engine::Tweens::KillTarget(&GetObject());
  const float w = CanvasWidth();
  // Starts from the current position, so closing halfway through the opening does not jump: from x
  // = 540 with a width of 1080 it ends at 1620. OutBack carries k a little past 1 before it
  // settles, which only pushes the window further out.
  const glm::vec2 from = r->GetAnchoredPosition();
  engine::WeakRef<engine::ui::RectTransform> ref(r);
  engine::Tweens::To<float>([] { return 0.0f; },
                            [ref, from, w](float k) {
                              if (engine::ui::RectTransform* t = ref.Get()) t->SetAnchoredPosition({from.x + w * k, from.y});
                            },
                            1.0f, kSlideTime, &GetObject())
      .SetEase(engine::Ease::OutBack)
      .OnComplete(done);
}

// Each payment is decided first and settled once, either by the landing icons or at once when
// nothing can fly. An unknown type is logged and decides nothing.
void UIScratchCardPanel::PayReward(FlyEffectType type, float amount, const glm::vec3& from) {
  PaymentKind kind = PaymentKind::Dollar;
  engine::SceneObject* target = nullptr;
  double paid = amount;
  if (type == FlyEffectType::DollarFly) {
    target = DollarImg.Get();
  } else if (type == FlyEffectType::TicketFly) {
    kind = PaymentKind::Ticket;
    // Tickets are whole, so a fraction is cut off: 2.9 pays 2.
    paid = static_cast<int>(amount);
    target = TicketImg.Get();
  } else {
    CM_LOG_ERROR("UI", "scratch card: no payment of fly type %d", static_cast<int>(type));
    return;
  }
  // Decided with the card's use (the caller's scope); the icons' landing settles it.
  const int32_t id = MyUserData::Instance().Ledger().Decide(kind, paid, "scratch card");
  // An id of 0 means there is no payment to settle, so no icons fly either.
  if (id == 0) return;
  UIFlyEffectPool* pool = UIFlyEffectPool::Instance();
  // The pool is asked last, after the target is known to be active, so an item is not taken and
  // then left unused.
  UIFlyEffectItem* item = pool && target && target->IsActiveInHierarchy() ? pool->Get(type) : nullptr;
  if (!item) {
    MyUserData::Instance().Ledger().Settle(id);  // nothing to fly with: paid at once
    return;
  }
  item->UIFly(from, PosOf(target), FlyRewards::SettleOnLanding(id));
}

// The counter is redrawn from the stored balance on each event, while Count only feeds the "+N"
// label. A Count of 0 or less, such as -5, updates the number without a label.
void UIScratchCardPanel::UpdateDollar(EventMessageArgs& args) {
  if (engine::ui::Text* t = DollarNum.Get()) t->SetText(LogicMgr::ToNumber(Data().DollarsNum.Value(), false, false, 1));
  const float count = args.GetMessage<float>("Count");
  if (count > 0.0f) CreateDollarFlyText(count);
}

void UIScratchCardPanel::UpdateTicket(EventMessageArgs& args) {
  if (engine::ui::Text* t = TicketNum.Get()) t->SetText(LogicMgr::ToNumber(Data().TicketNum.Value(), true, false, 1));
  const int count = args.GetMessage<int32_t>("Count");
  if (count > 0) CreateTicketFlyText(count);
}

void UIScratchCardPanel::CreateDollarFlyText(float number) { CreateFlyText(dollar, number, false); }
void UIScratchCardPanel::CreateTicketFlyText(int number) { CreateFlyText(ticket, number, true); }

// The label becomes a child of the spot and is set to its anchor, so it starts there and moves
// with the window. A missing spot or layout costs only the label; the balance is not touched here.
void UIScratchCardPanel::CreateFlyText(const engine::WeakRef<engine::SceneObject>& spot, double number, bool isInt) {
  engine::SceneObject* at = spot.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!at || !manager) return;
  std::string error;
  engine::SceneObject* label = manager->GetLayouts().Instantiate(kFlyTextLayout, GetScene(), at, &error);
  if (!label) {
    CM_LOG_ERROR("UI", "scratch card: %s", error.c_str());
    return;
  }
  if (auto* rect = engine::ui::RectTransform::Find(*label)) rect->SetAnchoredPosition({0.0f, 0.0f});
  if (auto* t = label->GetComponent<UImainFlyText>()) t->SetData(number, isInt);
}
