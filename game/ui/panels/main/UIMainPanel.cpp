/*
 * Runs the main screen: it binds layout fields, shows the four balances, opens feature windows,
 * and drives the idle hint and the lucky box. Awake binds the fields, InitPanel fills the screen
 * and decides which buttons show, and Start records positions, wires clicks and registers for
 * events. Balance events then lead through SetCounter to a count-up and, for a gain, to a floating
 * "+N" label. Update advances the hint and lucky box timers and runs requested tutorial steps.
 * Balances are read from the stored player data, while the events supply only the amount for the
 * label.
 */
#include "game/ui/panels/main/UIMainPanel.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/ADMgr.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LogicMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/data/EntityType.h"
#include "game/data/PrizeFragments.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/framework/WindowRegistry.h"
#include "game/ui/panels/fly/UIFlyMainPanel.h"
#include "game/ui/panels/exchange/UISkinShowcase.h"
#include "game/ui/panels/guide/GuideSteps.h"
#include "game/ui/panels/main/MainGuideSteps.h"
#include "game/ui/panels/fly/StartPayments.h"
#include "game/ui/panels/fly/UImainFlyText.h"
#include "game/ui/panels/strip/UIDiceProcess.h"

namespace {
constexpr const char* kCashOutClass = "UICashOutPanel";
constexpr const char* kBalloonBoxClass = "UIBalloonBoxPanel";

// A dead or unbound reference is skipped, so a layout may leave out a field without every caller
// having to test for it.
void SetActive(const engine::WeakRef<engine::SceneObject>& ref, bool on) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(on);
}

void Send(const std::string& name) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}

// Opens the window with an empty argument list. A failure is logged and returned as false; the
// screen itself carries on.
bool OpenWindow(const char* windowClass) {
  std::string error;
  if (WindowRegistry::Open(windowClass, nlohmann::json::array(), &error)) return true;
  CM_LOG_WARN("UI", "main screen: %s %s", windowClass, error.c_str());
  return false;
}

// Precondition: playerData is set before this screen is opened or updated, as nearly every method
// reads it through here.
PlayerData& Data() { return *MyUserData::Instance().playerData; }
}  // namespace

// One table drives both InitPanel, which decides visibility, and WireButtons, which adds the
// clicks, so a row added here gets both. The field must match a name in the layout and the class a
// name in WindowRegistry. The last column marks the buttons that restricted mode hides.
const std::array<UIMainPanel::FeatureButton, 9>& UIMainPanel::FeatureButtons() {
  static const std::array<FeatureButton, 9> buttons = {{
      {"SetBtn", "UISettingPanel", ICEventNames::kBtnSetup, false},
      {"GamePlayBtn", "UITouristPanel", ICEventNames::kBtnTutorials, true},
      {"LeftAdBtn", "UIAwardSkinPanel", ICEventNames::kBtnSkins, true},
      {"RightAdBtn", "UIAwardGameCoinPanel", ICEventNames::kBtnCurrency, true},
      {"SignInBtn", "UISigninPanel", ICEventNames::kBtnSignin, true},
      {"PaypalBtn", "UICashOutPanel", ICEventNames::kBtnCashout, true},
      {"ScratchCardBtn", "UIScratchCardPanel", ICEventNames::kBtnScratchcard, true},
      {"EntityBtn", "UIEntityReddemPanel", ICEventNames::kBtnGiftCenter, true},
      {"RaffleBtn", "UIRafflePanel", ICEventNames::kBtnRaffle, true},
  }};
  return buttons;
}

UIMainPanel* UIMainPanel::OpenPanel() {
  auto* panel = OpenUI<UIMainPanel>(UIResourcePath::UIMain);
  if (panel) panel->InitPanel();
  return panel;
}

// The cast also covers a controller whose UIMain is empty or refers to something else: the search
// then falls through to the window manager.
UIMainPanel* UIMainPanel::Current() {
  if (DiceCtrlCenter* center = DiceCtrlCenter::Existing())
    if (auto* main = dynamic_cast<UIMainPanel*>(center->UIMain.Get())) return main;
  UIMgr* mgr = UIMgr::Ins();
  return mgr ? dynamic_cast<UIMainPanel*>(mgr->GetUIByPath(UIResourcePath::UIMain)) : nullptr;
}

// Without a play controller the answer is false, so the cash features count as allowed until one
// exists.
bool UIMainPanel::IsChina() {
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  return center && center->IsChina;
}

std::string UIMainPanel::CoinText(double value) { return LogicMgr::ToNumber(value, true, false, 1); }
std::string UIMainPanel::DollarText(double value) { return LogicMgr::ToNumber(value, false, false, 1); }

void UIMainPanel::Awake() { BindFields(); }

void UIMainPanel::BindFields() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  SetBtn = f.Get<ScaleButton>("SetBtn");
  GamePlayBtn = f.Get<ScaleButton>("GamePlayBtn");
  CoinNum = f.Get<engine::ui::Text>("CoinNum");
  DiaNum = f.Get<engine::ui::Text>("DiaNum");
  DollarNum = f.Get<engine::ui::Text>("DollarNum");
  AmazonNum = f.Get<engine::ui::Text>("AmazonNum");
  CoinImg = f.Get("CoinImg");
  DiaImg = f.Get("DiaImg");
  DollarImg = f.Get("DollarImg");
  AmazonImg = f.Get("AmazonImg");
  LeftAdBtn = f.Get("LeftAdBtn");
  RightAdBtn = f.Get("RightAdBtn");
  EntityBtn = f.Get("EntityBtn");
  EntityBadge = f.Get("EntityBadge");
  process = f.Get("process");
  teachText = f.Get<engine::ui::Text>("teachText");
  SignInBtn = f.Get("SignInBtn");
  coin = f.Get("coin");
  dia = f.Get("dia");
  dollar = f.Get("dollar");
  amazon = f.Get("amazon");
  CashOutBtn = f.Get("CashOutBtn");
  ScratchCardBtn = f.Get("ScratchCardBtn");
  PaypalBtn = f.Get("PaypalBtn");
  RaffleBtn = f.Get("RaffleBtn");
  dollorObj = f.Get("dollorObj");
  AnamonObj = f.Get("AnamonObj");
  AddCoin = f.Get("AddCoin");
  AddDia = f.Get("AddDia");
  AddDollar = f.Get("AddDollar");
  LuckyChanceBoxBtn = f.Get("LuckyChanceBoxBtn");
  // Cleared first so that binding again does not append the same markers twice.
  LuckyChanceBoxPathPos.clear();
  if (engine::SceneObject* path = f.Get("LuckyChanceBoxPathPos"))
    for (engine::SceneObject* marker : path->GetChildren()) LuckyChanceBoxPathPos.emplace_back(marker);

  // Remembers the icon's scale as laid out. SetCounter returns to this value before each bounce,
  // so it has to be taken before any bounce has run.
  auto counter = [](engine::ui::Text* label, engine::SceneObject* icon, bool isInt) {
    Counter c;
    c.label = label;
    c.icon = icon;
    c.isInt = isInt;
    if (icon) c.rest = icon->GetTransform().GetLocalScale();
    return c;
  };
  m_coin = counter(CoinNum.Get(), CoinImg.Get(), true);
  m_dia = counter(DiaNum.Get(), DiaImg.Get(), true);
  m_dollar = counter(DollarNum.Get(), DollarImg.Get(), false);
  m_amazon = counter(AmazonNum.Get(), AmazonImg.Get(), false);
}

// Needs the references from BindFields. The strip and balances are filled in first, then the
// visibility rules run, and the sign-in window comes last, over a finished screen.
void UIMainPanel::InitPanel() {
  UIFlyMainPanel::OpenPanel();
  AttachStrip();
  ShowBalances();
  StartPayments::ShowOn(*this);  // what start-up paid, as "+N" on the counters
  Send(ICEventNames::FlowMain());
  const bool china = IsChina();
  CM_LOG_DEBUG("UI", "UImain:WebADBIPostSeccess:%s", china ? "True" : "False");

  // A feature shows only where its window exists: no button leads nowhere.
  auto& f = engine::ui::LayoutFields::On(GetObject());
  // Example in restricted mode: SetBtn has cash false, so it shows if UISettingPanel is
  // registered; PaypalBtn has cash true, so it is hidden even though its window exists.
  for (const FeatureButton& b : FeatureButtons())
    if (engine::SceneObject* o = f.Get(b.field)) o->SetActive(WindowRegistry::Has(b.windowClass) && !(b.cash && china));
  const bool cashOut = WindowRegistry::Has(kCashOutClass);
  SetActive(AddCoin, cashOut && !china);
  SetActive(AddDia, cashOut && !china);
  SetActive(AddDollar, cashOut && !china);
  SetActive(CashOutBtn, false);
  SetActive(dollorObj, !china);
  SetActive(AnamonObj, !china);
  // Must come after the loop above, which may just have shown the scratch card button. While the
  // stored tutorial value is 0 the button stays hidden whatever the registry says.
  if (Data().GuideData.Guide_ForceScartch.Value() == 0) SetActive(ScratchCardBtn, false);
  RefreshEntityBadge();

  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  // Offers the sign-in window by itself only when the play tutorial value is 1, the mode is
  // unrestricted and the stored sign-in time is not today. Has is asked first so that a build
  // without the window logs no warning.
  if (Data().GuideData.Guide_Play.Value() == 1 && !china && center &&
      !center->CheckIsCurDay(Data().SignInData.SignInTime.Value()) && WindowRegistry::Has("UISigninPanel"))
    OpenWindow("UISigninPanel");
}

// Safe to repeat: it returns if a strip is already attached, and adopts one that the layout placed
// under the holder before making its own. m_strip is a weak reference, so once the strip is
// destroyed a later call can attach a new one.
void UIMainPanel::AttachStrip() {
  engine::SceneObject* holder = process.Get();
  if (!holder || m_strip) return;
  if (auto* strip = holder->GetComponentInChildren<UIDiceProcess>(true)) {
    m_strip = strip;
    return;
  }
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!manager) return;
  std::string error;
  // The strip is its own layout; without it the screen works on, only the strip is missing.
  engine::SceneObject* made = manager->GetLayouts().Instantiate(kStripLayout, GetScene(), holder, &error);
  if (!made) {
    CM_LOG_WARN("UI", "main screen without the next-cube strip: %s", error.c_str());
    return;
  }
  m_strip = made->GetComponent<UIDiceProcess>();
}

// Only moves the strip on by one; without a strip the event has no effect.
void UIMainPanel::NewCubeNumber(EventMessageArgs&) {
  if (UIDiceProcess* strip = m_strip.Get()) strip->NextItem();
}

// Writes the stored balances without animation, so opening the screen does not count up from 0.
void UIMainPanel::ShowBalances() {
  SetCounter(m_coin, Data().CoinNum.Value(), false);
  SetCounter(m_dia, Data().DiaNum.Value(), false);
  SetCounter(m_dollar, Data().DollarsNum.Value(), false);
  SetCounter(m_amazon, Data().AmazonNum.Value(), false);
}

// Sets a counter to a balance, with a count-up only for an animated increase. counter.shown holds
// the target, not the digits currently on screen, so the next change starts from the last balance
// even if the previous count was cut short.
void UIMainPanel::SetCounter(Counter& counter, double value, bool animate) {
  engine::ui::Text* label = counter.label.Get();
  const bool isInt = counter.isInt;
  auto text = [isInt](double v) { return isInt ? CoinText(v) : DollarText(v); };
  // Stops the running count first; otherwise its next step would write an older number over the
  // new one.
  counter.countUp.Kill();
  if (!label) {
    counter.shown = value;
    return;
  }
  // A drop is shown at once: from 500 to 320 the label jumps straight to 320. From 320 to 500 it
  // counts.
  if (!animate || value <= counter.shown) {
    counter.shown = value;
    label->SetText(text(value));
    return;
  }
  // Counts up to the new balance; the last step writes the stored value exactly.
  engine::WeakRef<engine::ui::Text> ref(label);
  const double from = counter.shown;
  counter.shown = value;
  label->SetText(text(from));
  // Tweens a fraction from 0 to 1 rather than the balance itself, which keeps the ends in double.
  // From 100 to 300, t = 0.5 shows 200, and t = 1 uses the stored value with no float rounding.
  counter.countUp = engine::Tweens::To<float>(
                        [] { return 0.0f; },
                        [ref, text, from, value](float t) {
                          if (engine::ui::Text* l = ref.Get()) l->SetText(text(t >= 1.0f ? value : from + (value - from) * t));
                        },
                        1.0f, kCountUpTime, label)
                        .SetEase(engine::Ease::OutQuad);
  if (engine::SceneObject* icon = counter.icon.Get()) {
    counter.bounce.Kill();
    // Back to the rest scale before bouncing again. A bounce cut off at 1.1 times the size would
    // otherwise leave the new one starting from an enlarged icon.
    icon->GetTransform().SetLocalScale(counter.rest);
    counter.bounce = engine::Tweens::CreateSequence(icon)
                         .Append(engine::Tweens::Scale(icon, counter.rest * 1.25f, 0.1f).SetEase(engine::Ease::OutQuad))
                         .Append(engine::Tweens::Scale(icon, counter.rest, 0.2f).SetEase(engine::Ease::OutBack));
  }
}

void UIMainPanel::Start() {
  for (const auto& marker : LuckyChanceBoxPathPos)
    if (engine::SceneObject* m = marker.Get()) {
      // Sync comes before the position is read, because the path is kept as world positions taken
      // once, here, and not read from the markers again.
      if (auto* rect = engine::ui::RectTransform::Find(*m)) rect->Sync();
      LuckyChanceBoxPath.push_back(m->GetTransform().GetPosition());
    }
  // The box's home position is recorded before it is hidden; LuckyChanceBoxStartMove puts it back
  // there for each new outing.
  if (engine::SceneObject* box = LuckyChanceBoxBtn.Get()) {
    if (auto* rect = engine::ui::RectTransform::Find(*box)) rect->Sync();
    originalBalloonPos = box->GetTransform().GetPosition();
    box->SetActive(false);
  }
  WireButtons();
  EventManager::RegisterEvent(EventKey::UpdateCoin, this, &UIMainPanel::UpdateCoin);
  EventManager::RegisterEvent(EventKey::UpdateDia, this, &UIMainPanel::UpdateDia);
  EventManager::RegisterEvent(EventKey::UpdateDollar, this, &UIMainPanel::UpdateDollar);
  EventManager::RegisterEvent(EventKey::UpdateAmazon, this, &UIMainPanel::UpdateAmazon);
  EventManager::RegisterEvent(EventKey::CloseTeach, this, &UIMainPanel::CloseTeach);
  EventManager::RegisterEvent(EventKey::NewCubeNumber, this, &UIMainPanel::NewCubeNumber);
  if (engine::ui::Text* t = teachText.Get()) {
    // A key set in the layout wins; kTeachKey is only the fallback.
    if (t->GetKey().empty()) t->SetKey(kTeachKey);
    t->GetObject().SetActive(false);
  }
  // The banner is created here only when the play tutorial value is 1 and an ad manager exists.
  if (Data().GuideData.Guide_Play.Value() == 1)
    if (ADMgr* hub = ADMgr::Instance()) hub->CreateBannerAD();
  // Once signed in today the tutorial goes on at once; otherwise it waits for the next window to
  // close or the next dollar change.
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  if (center && center->CheckIsCurDay(Data().SignInData.SignInTime.Value())) CheckGuide();
}

// Restricted mode runs no tutorial checks from this screen.
void UIMainPanel::CheckGuide() {
  if (IsChina()) return;
  GuideSteps::RunCheck(MainGuideSteps::kHost);
}

void UIMainPanel::SetSpriteData() {
  if (auto* showcase = GetObject().GetComponentInChildren<UISkinShowcase>(true)) showcase->SetSpriteData();
}

// Only leaves a request under this screen's host name; RunRequested in Update picks it up, so the
// step does not run inside the caller.
void UIMainPanel::Guide_Play() { GuideSteps::Request(MainGuideSteps::kHost, MainGuideSteps::kPlay); }

void UIMainPanel::Guide_ReddemGameCoin() { GuideSteps::Request(MainGuideSteps::kHost, MainGuideSteps::kReddemGameCoin); }

// Shows the hint straight away instead of after the idle delay. Setting isTeach stops UpdateTeach
// from starting its own fade on the same text; CloseTeach ends both kinds.
void UIMainPanel::StartFirstPlayHint() {
  engine::ui::Text* t = teachText.Get();
  if (!t) return;
  t->GetObject().SetActive(true);
  // Full alpha first, since an earlier fade may have been killed part way and the new loop fades
  // from the current colour.
  engine::Color c = t->GetColor();
  c.a = 1.0f;
  t->SetColor(c);
  tweener.Kill();
  tweener = engine::ui::UiTweens::Fade(t, 0.0f, 1.0f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
  isTeach = true;
}

void UIMainPanel::WireButtons() {
  // Listeners are added, not replaced, so a second pass would make one click send its event and
  // open its window twice.
  if (m_wired) return;
  m_wired = true;
  auto& f = engine::ui::LayoutFields::On(GetObject());
  // The click handlers hold a weak reference, so a click that arrives after the panel is destroyed
  // does nothing.
  engine::WeakRef<UIMainPanel> self(this);
  for (const FeatureButton& b : FeatureButtons()) {
    ScaleButton* button = f.Get<ScaleButton>(b.field);
    if (!button) continue;
    const FeatureButton feature = b;
    button->onClick.AddListener([self, feature] {
      UIMainPanel* main = self.Get();
      if (!main) return;
      Send(feature.event);
      main->ClickBtnAudio();
      OpenWindow(feature.windowClass);
    });
  }
  for (const char* field : {"AddCoin", "AddDia", "AddDollar"})
    if (ScaleButton* button = f.Get<ScaleButton>(field))
      button->onClick.AddListener([self] {
        // The mode is tested again at click time, as it may have changed since InitPanel decided
        // what to show.
        if (!self || IsChina()) return;
        self->ClickBtnAudio();
        OpenWindow(kCashOutClass);
      });
  if (engine::SceneObject* box = LuckyChanceBoxBtn.Get()) {
    // ScaleButton is preferred and a plain Button is the fallback. With the else, a box that
    // carries both still reacts once per click.
    if (auto* scale = box->GetComponent<ScaleButton>())
      scale->onClick.AddListener([self] {
        if (UIMainPanel* main = self.Get()) main->OnLuckyChanceBoxClick();
      });
    else if (auto* button = box->GetComponent<engine::ui::Button>())
      button->OnClick().AddListener([self] {
        if (UIMainPanel* main = self.Get()) main->OnLuckyChanceBoxClick();
      });
  }
}

// Mirrors the registrations in Start. They were made with a plain `this`, so an event registered
// there but not removed here could still be sent to a destroyed panel.
void UIMainPanel::OnDestroy() {
  EventManager::UnregisterEvent(EventKey::UpdateCoin, this, &UIMainPanel::UpdateCoin);
  EventManager::UnregisterEvent(EventKey::UpdateDia, this, &UIMainPanel::UpdateDia);
  EventManager::UnregisterEvent(EventKey::UpdateDollar, this, &UIMainPanel::UpdateDollar);
  EventManager::UnregisterEvent(EventKey::UpdateAmazon, this, &UIMainPanel::UpdateAmazon);
  EventManager::UnregisterEvent(EventKey::CloseTeach, this, &UIMainPanel::CloseTeach);
  EventManager::UnregisterEvent(EventKey::NewCubeNumber, this, &UIMainPanel::NewCubeNumber);
}

// The counter follows the stored balance, so the balance has to be updated before the event is
// sent. Count only feeds the floating text; 0 or a negative count, as for spending, gives no text.
// The other three balance handlers follow the same pattern.
void UIMainPanel::UpdateCoin(EventMessageArgs& args) {
  SetCounter(m_coin, Data().CoinNum.Value(), true);
  const int count = args.GetMessage<int32_t>("Count");
  if (count > 0) CreateCoinFlyText(count);
}

void UIMainPanel::UpdateDia(EventMessageArgs& args) {
  SetCounter(m_dia, Data().DiaNum.Value(), true);
  const int count = args.GetMessage<int32_t>("Count");
  if (count > 0) CreateDiaFlyText(count);
}

void UIMainPanel::UpdateDollar(EventMessageArgs& args) {
  SetCounter(m_dollar, Data().DollarsNum.Value(), true);
  const float count = args.GetMessage<float>("Count");
  if (count > 0.0f) CreateDollarFlyText(count);
  CheckGuide();  // a dollar change can make the cash-out steps due
}

void UIMainPanel::UpdateAmazon(EventMessageArgs& args) {
  SetCounter(m_amazon, Data().AmazonNum.Value(), true);
  const float count = args.GetMessage<float>("Count");
  if (count > 0.0f) CreateAmazonFlyText(count);
}

// Ends the hint and restarts the idle wait: with the timer at 0 and isTeach false, UpdateTeach
// shows it again after another kTeachDelay seconds.
void UIMainPanel::CloseTeach(EventMessageArgs&) {
  tweener.Kill();
  SetActive(engine::WeakRef<engine::SceneObject>(teachText ? &teachText->GetObject() : nullptr), false);
  isTeach = false;
  teachTimer = 0.0f;
}

void UIMainPanel::CreateCoinFlyText(int number) { CreateFlyText(coin, number, true); }
void UIMainPanel::CreateDiaFlyText(int number) { CreateFlyText(dia, number, true); }
void UIMainPanel::CreateDollarFlyText(float number) { CreateFlyText(dollar, number, false); }
// In the whole-number form, as the main screen's other floating texts.
void UIMainPanel::CreateAmazonFlyText(float number) { CreateFlyText(amazon, number, true); }

// Creates the label as a child of its spot. If the spot or the window manager is missing it is
// skipped silently, while a layout that fails to load is logged; the counter has been updated
// already in either case.
void UIMainPanel::CreateFlyText(const engine::WeakRef<engine::SceneObject>& spot, double number, bool isInt) {
  engine::SceneObject* at = spot.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!at || !manager) return;
  std::string error;
  engine::SceneObject* label = manager->GetLayouts().Instantiate(kFlyTextLayout, GetScene(), at, &error);
  if (!label) {
    CM_LOG_ERROR("UI", "main screen: %s", error.c_str());
    return;
  }
  // The spot is where the label's top ends its rise, so it starts its rise from further down and
  // never climbs over the counter's digits or past the top of the screen.
  auto* text = label->GetComponent<UImainFlyText>();
  // Worked example: a label 40 high with a y of 60 starts at -20 - 60 = -80. After rising 60 its
  // centre is at -20 and its top edge at 0, level with the spot.
  if (auto* rect = engine::ui::RectTransform::Find(*label))
    rect->SetAnchoredPosition({0.0f, -rect->GetSize().y * 0.5f - (text ? text->y : 0.0f)});
  if (text) text->SetData(number, isInt);
}

void UIMainPanel::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  UpdateTeach(dt);
  UpdateLuckyChanceBox(dt);
  GuideSteps::RunRequested(MainGuideSteps::kHost);
}

// Counts idle time up to kTeachDelay, then starts a fade that loops back and forth until
// CloseTeach. The timer does not run while a hint is up.
void UIMainPanel::UpdateTeach(float dt) {
  if (isTeach) return;
  teachTimer += dt;
  if (teachTimer < kTeachDelay) return;
  // Set before the text is looked up, so a layout without teachText passes this point once and not
  // on every frame.
  isTeach = true;
  engine::ui::Text* t = teachText.Get();
  if (!t) return;
  t->GetObject().SetActive(true);
  engine::Color c = t->GetColor();
  c.a = 1.0f;
  t->SetColor(c);
  tweener = engine::ui::UiTweens::Fade(t, 0.0f, 0.8f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

// Also the guard for its callers: once it returns true, BaseConfig and the box reference can be
// used without testing them again. The player's CurPassNumber must have reached the configured
// threshold too; equal is enough.
bool UIMainPanel::LuckyBoxAvailable() const {
  return !IsChina() && GameConfigMgr::BaseConfig && WindowRegistry::Has(kBalloonBoxClass) && LuckyChanceBoxBtn &&
         Data().CurPassNumber.Value() >= GameConfigMgr::BaseConfig->BalloonConfig.BalloonRefreshTimimg;
}

void UIMainPanel::UpdateLuckyChanceBox(float dt) {
  if (!LuckyBoxAvailable()) return;
  // The box is either out, with its stay time running down, or away, with the interval counting
  // up; the two timers never advance in the same frame. With a stay of 30 and an interval of 60,
  // automatic outings begin about 90 seconds apart when nobody clicks.
  if (luckyChanceBoxShow) {
    luckyChanceBoxShowTimer -= dt;
    if (luckyChanceBoxShowTimer <= 0.0f) {
      luckyChanceBoxBtnTweener.Kill();
      SetActive(LuckyChanceBoxBtn, false);
      luckyChanceBoxShow = false;
    }
    return;
  }
  luckyChanceBoxSpanTimer += dt;
  if (luckyChanceBoxSpanTimer >= static_cast<float>(GameConfigMgr::BaseConfig->BalloonConfig.BalloonRefreshTime)) {
    luckyChanceBoxSpanTimer = 0.0f;
    LuckyChanceBoxStartMove();
  }
}

// Reached from the interval timer and from the PlayHooks entry, so it repeats the checks itself. A
// call while the box is out changes nothing and does not extend its stay.
void UIMainPanel::LuckyChanceBoxStartMove() {
  if (luckyChanceBoxShow || !LuckyBoxAvailable()) return;
  engine::SceneObject* box = LuckyChanceBoxBtn.Get();
  luckyChanceBoxShow = true;
  box->GetTransform().SetPosition(originalBalloonPos);
  luckyChanceBoxShowTimer = static_cast<float>(GameConfigMgr::BaseConfig->BalloonConfig.BalloonStayTime);
  box->SetActive(true);
  luckyChanceBoxBtnTweener.Kill();
  // With no path markers the box simply waits at its home position. Otherwise it repeats the path
  // until the stay time runs out, wherever on the path that finds it: 50 seconds at 20 per pass is
  // two and a half passes.
  if (!LuckyChanceBoxPath.empty())
    luckyChanceBoxBtnTweener = engine::Tweens::Path(box, LuckyChanceBoxPath, kLuckyPathTime, engine::PathType::Linear)
                                   .SetEase(engine::Ease::Linear)
                                   .SetLoops(-1, engine::LoopType::Restart);
}

// Resets only the state that starts a new interval; hiding the box and stopping its tween is done
// by the click handler or the stay timer.
void UIMainPanel::RefreshLuckyChanceBox() {
  luckyChanceBoxShow = false;
  luckyChanceBoxSpanTimer = 0.0f;
}

void UIMainPanel::RefreshEntityBadge() {
  bool full = false;
  // Stops at the first full prize, since one is enough for the badge. Lenght serves as the end
  // marker, so the prize types must run from 0 without gaps.
  for (int type = 0; type < static_cast<int>(EntityType::Lenght) && !full; ++type) full = PrizeFragments::IsFull(type);
  SetActive(EntityBadge, full);
}

void UIMainPanel::OnLuckyChanceBoxClick() {
  ClickBtnAudio();
  if (GameMain::Ins) GameMain::Ins->ChangeState(GameState::Pause);
  // Hides the box and stops its movement but leaves luckyChanceBoxShow set. A new interval
  // therefore cannot begin until RefreshLuckyChanceBox is called or the stay timer runs out.
  SetActive(LuckyChanceBoxBtn, false);
  luckyChanceBoxBtnTweener.Kill();
  Data().LuckyChanceBoxData.BoxCount = Data().LuckyChanceBoxData.BoxCount.Value() - 1;
  OpenWindow(kBalloonBoxClass);
}
