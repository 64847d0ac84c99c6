/*
 * Carries a reward offer from its opening to its payment for the windows derived from it. A
 * derived OpenPanel asks WaitIfBusy first, and its InitPanel calls BeginOffer, which clears the
 * payout and hide flags. A tap or a watched ad must then win BeginPayout before the amount is
 * paid, either at once or through SpinAndPay. Both ways lead to Hide, and OnClose lets one waiting
 * offer open. The button and tween callbacks here hold weak references, because they can run after
 * the window is gone.
 */
#include "game/ui/panels/rewards/UIChancePanelBase.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/ads/ADMgr.h"
#include "game/ads/InsertADPacing.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/panels/ads/UIADBreakPanel.h"
#include "game/ui/panels/fly/FlyRewards.h"
#include "game/ui/panels/rewards/RewardHooks.h"
#include "game/ui/panels/rewards/UIRollItem.h"
#include "game/ui/panels/rewards/UIRollList.h"

void UIChancePanelBase::Awake() {
  engine::ui::LayoutFields& fields = engine::ui::LayoutFields::On(GetObject());
  Board = fields.Get("Board");
  ADBtn = fields.Get<ScaleButton>("ADBtn");
  CloseBtn = fields.Get<ScaleButton>("CloseBtn");
  GetBtn = fields.Get<ScaleButton>("GetBtn");
  Number = fields.Get<engine::ui::Text>("Number");
  rollMachine = fields.Get<UIRollList>("rollMachine");
  cubeImg = fields.Get<engine::ui::Image>("cubeImg");
  RollMachineObj = fields.Get("RollMachineObj");
  // Set in Awake because Start copies this code into its load request.
  if (ScaleButton* ad = ADBtn.Get()) ad->ADInfo = ADPlacement();
  Effects.clear();
  // rfind from position 0 matches only at the start of the name, so this collects the fields whose
  // names begin with "Effect". ShowAnim switches them on later.
  for (const auto& [name, obj] : fields.GetFields())
    if (name.rfind("Effect", 0) == 0 && obj) Effects.push_back(obj);
}

void UIChancePanelBase::Start() {
  ScaleButton* ad = ADBtn.Get();
  // Without an ad button there is nothing to load and no callback to attach.
  if (!ad) return;
  if (ADMgr* hub = ADMgr::Instance()) {
    auto request = std::make_shared<ADStruct>();
    request->aDHandle = ADHandle::LOAD_REWARD;
    request->adInfo = ad->ADInfo;
    hub->LoadAwardAD(request);
  }
  engine::WeakRef<UIChancePanelBase> self(this);
  ad->AnalysisCallBack = [self] {
    if (UIChancePanelBase* p = self.Get()) {
      const ADEvents e = p->Events();
      Send(Pick(e.clickOld, e.clickNew));
      p->ClickBtnAudio();
    }
  };
  ad->SuccessShowBack = [self] {
    if (UIChancePanelBase* p = self.Get()) Send(p->Events().success);
  };
  ad->onClick.AddListener([self] {
    UIChancePanelBase* p = self.Get();
    // The watched ad counts only if no other button has claimed the payout; otherwise it pays
    // nothing here.
    if (!p || !p->BeginPayout()) return;
    p->OnADWatched();
  });
}

// The comparison is exact, so 0 can mean either the first slot or no match. ShowRateOnReel tells
// the two apart by comparing the slot again.
int UIChancePanelBase::RateIndex(float rate) const {
  for (size_t i = 0; i < rateList.size(); ++i)
    if (rateList[i] == rate) return static_cast<int>(i);
  return 0;
}

int UIChancePanelBase::ShowRateOnReel(float rate) {
  const int exact = RateIndex(rate);
  if (rateList.empty() || rateList[static_cast<size_t>(exact)] == rate) return exact;
  // A rate the reel does not carry (a table of another build) takes the place of the nearest
  // one, so the reel stops on the rate that is paid.
  size_t nearest = 0;
  // With the default list, a rate of 3 is 1 away from slot 2 (2.0) and 2 away from slot 3 (5.0),
  // so slot 2 is taken. The strict comparison leaves a tie with the lower slot: 6.5 goes to slot
  // 3, not slot 4.
  for (size_t i = 1; i < rateList.size(); ++i)
    if (std::fabs(rateList[i] - rate) < std::fabs(rateList[nearest] - rate)) nearest = i;
  // The list keeps the new rate for later spins of this window, in step with the label changed
  // below.
  rateList[nearest] = rate;
  UIRollList* reel = rollMachine.Get();
  UIRollItem* item = reel ? reel->ItemAt(static_cast<int>(nearest)) : nullptr;
  engine::SceneObject* label = item ? item->GetObject().Find("Rate") : nullptr;
  // PlusFloat puts a "+" in front, which substr(1) drops, so 3 reads "x3".
  if (auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr) text->SetText("x" + PlusFloat(rate).substr(1));
  return static_cast<int>(nearest);
}

std::string UIChancePanelBase::PlusInt(float value) {
  char buffer[48];
  // "%.0f" alone would round 12.9 up to 13; cutting the fraction first gives "+12", in line with
  // windows that pay whole units.
  std::snprintf(buffer, sizeof buffer, "+%.0f", std::trunc(static_cast<double>(value)));
  return buffer;
}

std::string UIChancePanelBase::PlusFloat(float value) {
  char buffer[48];
  // Seven significant digits hide the noise of a float widened to double: 1.1f prints as 1.1 and
  // not 1.10000002.
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  std::string text = buffer;
  // Text with an exponent is left alone, since cutting zeros from "1.5e+10" would turn it into
  // "1.5e+1".
  if (text.find('.') != std::string::npos && text.find('e') == std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return "+" + text;
}

DiceCtrlCenter* UIChancePanelBase::Center() { return DiceCtrlCenter::Existing(); }

int UIChancePanelBase::ADNumber() {
  DiceCtrlCenter* center = Center();
  return center ? center->GetADNumber() : 0;
}

bool UIChancePanelBase::IsChina() {
  DiceCtrlCenter* center = Center();
  return center && center->IsChina;
}

void UIChancePanelBase::Send(const std::string& name) {
  // An event left without a name in Events is skipped here, so callers need not test for it.
  if (name.empty()) return;
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
}

std::string UIChancePanelBase::Pick(const std::string& oldName, const std::string& newName) {
  return ICPlayerGroup::Pick(oldName.c_str(), newName.c_str());
}

void UIChancePanelBase::SetActive(const engine::WeakRef<engine::SceneObject>& obj, bool on) {
  if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void UIChancePanelBase::PausePlay(UIBase& window) {
  window.HoldPause();
  PlayEffect(kOpenSound);
}

void UIChancePanelBase::RecoverPlay(UIBase& window) {
  window.ReleasePause();
}

void UIChancePanelBase::OpenADBreak(const std::string& adType) {
  // A hook, when set, takes the place of the real panel.
  if (RewardHooks::OpenADBreakPanel)
    RewardHooks::OpenADBreakPanel(adType);
  else
    UIADBreakPanel::OpenPanel(adType);
}

void UIChancePanelBase::MainCheckGuide() {
  if (RewardHooks::MainCheckGuide) RewardHooks::MainCheckGuide();
}

glm::vec3 UIChancePanelBase::PosOf(const engine::SceneObject* obj) {
  return obj ? obj->GetTransform().GetPosition() : glm::vec3(0.0f);
}

void UIChancePanelBase::ShowAnim() {
  engine::SceneObject* board = Board.Get();
  if (!board) return;
  // The board must start from zero, or the tween would have nothing to grow when the window is
  // shown again at full size.
  board->GetTransform().SetLocalScale(glm::vec3(0.0f));
  engine::WeakRef<UIChancePanelBase> self(this);
  engine::Tweens::Scale(board, 1.0f, kShowTime).SetEase(engine::Ease::OutBack).OnComplete([self] {
    if (UIChancePanelBase* p = self.Get())
      for (const auto& e : p->Effects) SetActive(e, true);
  });
}

void UIChancePanelBase::HideAnim(std::function<void()> done) {
  engine::SceneObject* board = Board.Get();
  // The callback still has to run without a board, because the derived windows close themselves
  // inside it.
  if (!board) {
    if (done) done();
    return;
  }
  // A tap during the opening animation would otherwise leave two tweens pulling the board's scale
  // in opposite directions.
  engine::Tweens::KillTarget(board);
  engine::Tweens::Scale(board, 0.0f, kShowTime).SetEase(engine::Ease::InBack).OnComplete(std::move(done));
}

// An open window that is neither paying nor hiding also gives nullptr, so the caller goes on and
// InitPanel replaces its offer. Only a busy one puts `reopen` in the queue. The caller must return
// at once when it gets a window back, or the offer would be shown twice.
UIChancePanelBase* UIChancePanelBase::WaitIfBusy(const std::string& key, std::function<void()> reopen) {
  UIMgr* mgr = UIMgr::Ins();
  auto* open = mgr ? dynamic_cast<UIChancePanelBase*>(mgr->GetUIByPath(key)) : nullptr;
  if (!open || !(open->m_payout || open->m_hiding)) return nullptr;
  s_waiting[key].push_back(std::move(reopen));
  return open;
}

// Needed on each offer because the same window object can take several; a flag left set would make
// its buttons dead or stop it from hiding.
void UIChancePanelBase::BeginOffer() {
  m_payout = false;
  m_hiding = false;
}

// Releases a single waiting offer per closing. With three queued, the first opens now and the
// second waits until that one closes in turn. The lookup uses UIPath, so it has to equal the key
// given to WaitIfBusy.
void UIChancePanelBase::OnClose() {
  UIBase::OnClose();
  auto it = s_waiting.find(UIPath);
  if (it == s_waiting.end() || it->second.empty()) return;
  std::function<void()> next = std::move(it->second.front());
  it->second.pop_front();
  // Next frame: the manager is still closing this window, and an open now would reuse it.
  GetScene().GetScheduler().AfterFrames(nullptr, 1, std::move(next));
}

bool UIChancePanelBase::BeginHide() {
  if (m_hiding) return false;
  m_hiding = true;
  return true;
}

bool UIChancePanelBase::BeginPayout() {
  if (m_payout) return false;
  m_payout = true;
  return true;
}

// An id of 0 is DecidePayment's answer for nothing to pay, so no icons fly, while the caller still
// goes on to hide the window.
void UIChancePanelBase::FlyDecided(int32_t ledgerId) {
  if (ledgerId == 0) return;
  engine::ui::Text* label = Number.Get();
  FlyRewards::FlyPayment(ledgerId, PosOf(label ? &label->GetObject() : nullptr), true);
}

// With base 7 and rate 1.5 the target is 10.5. A window that cuts to whole units books 10, and its
// label runs from "+7" to "+10". The caller must hold the payout claim already, since nothing here
// tests it.
void UIChancePanelBase::SpinAndPay(float base, float rate, std::function<std::string(float)> text) {
  engine::WeakRef<UIChancePanelBase> self(this);
  const float target = base * rate;
  // Decided before the reel turns: a game that ends during the spin or the count-up still pays
  // it at the next start.
  const int32_t id = DecidePayment(target);
  auto countUp = [self, base, target, text, id] {
    UIChancePanelBase* p = self.Get();
    if (!p) return;
    PlayEffect(kIncreaseSound);
    auto write = [self, text](float v) {
      UIChancePanelBase* q = self.Get();
      if (q && q->Number && text) q->Number->SetText(text(v));
    };
    write(base);
    // Shared by the getter and the setter, which both outlive this function while the tween runs.
    auto value = std::make_shared<float>(base);
    engine::Tweens::To<float>([value] { return *value; },
                              [value, write](float v) {
                                *value = v;
                                write(v);
                              },
                              target, kCountUpTime, p)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, target, write, id] {
          UIChancePanelBase* q = self.Get();
          if (!q) return;
          // Writes the exact target, so the final label does not depend on the last tween step.
          write(target);
          // The icons take the label's position now, before Hide starts to shrink the board.
          q->FlyDecided(id);
          q->Hide();
        });
  };
  // Without a reel the count-up starts at once, so the payment still flies and the window still
  // closes.
  if (UIRollList* reel = rollMachine.Get())
    reel->StartRool(ShowRateOnReel(rate), countUp);
  else
    countUp();
}

// Runs when the offer opens, so the interstitial has time to load before a refusal. The pacing
// answer is stored in hasInsertAD and Refuse reads it again instead of asking anew, because the
// check takes a random source and could answer differently.
void UIChancePanelBase::LoadInsertAD() {
  DiceCtrlCenter* center = Center();
  hasInsertAD = false;
  if (center) {
    PlayerData& data = *MyUserData::Instance().playerData;
    hasInsertAD = center->Pacing().CheckPlayInsertAD(center->IsChina, MyUserData::Instance().IsOldUser(),
                                                     data.PlayGameData.lenght.Value(), GetScene().GetRandom());
  }
  // IsChina asks for the load even when the pacing check said no; Refuse tests the same pair.
  if (!hasInsertAD && !IsChina()) return;
  ADMgr* hub = ADMgr::Instance();
  if (!hub) return;
  auto request = std::make_shared<ADStruct>();
  request->aDHandle = ADHandle::LOAD_INSERT;
  request->adInfo = kInsertADInfo;
  // Its success is reported by the ad provider, once per loaded interstitial.
  hub->LoadInsertAD(request);
}

void UIChancePanelBase::Refuse(std::function<void()> payBase) {
  // Claims the payout like the other buttons, so a second tap neither opens the break again nor
  // pays twice.
  if (!BeginPayout()) return;
  ClickBtnAudio();
  if ((hasInsertAD || IsChina())) OpenADBreak(kInsertADInfo);
  if (payBase) payBase();
  Hide();
}

void UIChancePanelBase::SendShow() {
  const ADEvents e = Events();
  Send(Pick(e.showOld, e.showNew));
}

void UIChancePanelBase::BindButton(const engine::WeakRef<ScaleButton>& btn, std::function<void()> action) {
  if (ScaleButton* b = btn.Get()) b->onClick.AddListener(std::move(action));
}
