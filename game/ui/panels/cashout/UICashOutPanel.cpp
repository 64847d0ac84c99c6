#include "game/ui/panels/cashout/UICashOutPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Utf8.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/config/BaseConfig.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"
#include "game/data/PlayerTime.h"
#include "game/data/PrefsStorage.h"
#include "game/services/CommonTool.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIOpen.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/cashout/UICashOutItem.h"
#include "game/ui/panels/cashout/UIDollarRecord.h"
#include "game/ui/panels/gameover/UIDollarGamePlay.h"
#include "game/ui/panels/guide/GuideSteps.h"
#include "game/ui/panels/rewards/RewardHooks.h"

namespace {
constexpr const char* kSubmitOn = "ButtonGreen";
constexpr const char* kSubmitOff = "ButtonGrey";

const BaseConfig* Tables() { return GameConfigMgr::BaseConfig.get(); }

void SetActive(const engine::WeakRef<engine::SceneObject>& ref, bool on) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(on);
}

bool IsWordChar(uint32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') return true;
  // Letters of other scripts; the punctuation, symbols and spaces of Latin-1 and the general
  // punctuation block are not.
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;
  if (c >= 0x3000 && c <= 0x303F) return false;
  if (c >= 0xFF00 && c <= 0xFF0F) return false;
  return true;
}
}  // namespace

UICashOutPanel* UICashOutPanel::OpenPanel() {
  auto* panel = OpenUI<UICashOutPanel>(UIResourcePath::UICashOutPanel);
  if (panel) panel->InitPanel();
  return panel;
}

UICashOutPanel* UICashOutPanel::Current() {
  UIMgr* mgr = UIMgr::Ins();
  return mgr ? dynamic_cast<UICashOutPanel*>(mgr->GetUIByPath(UIResourcePath::UICashOutPanel)) : nullptr;
}

void UICashOutPanel::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  CashMethodToggles.clear();
  if (engine::SceneObject* row = f.Get("CashMethodToggles"))
    for (engine::SceneObject* t : row->GetChildren())
      if (auto* toggle = t->GetComponent<engine::ui::Toggle>()) CashMethodToggles.emplace_back(toggle);
  content = f.Get("content");
  EmailOBJ = f.Get("EmailOBJ");
  emailField = f.Get<engine::ui::InputField>("emailField");
  Submit = f.Get<ScaleButton>("Submit");
  close = f.Get<ScaleButton>("close");
  ReturnBtn = f.Get<ScaleButton>("ReturnBtn");
  ruleBtn = f.Get<ScaleButton>("ruleBtn");
  recordBtn = f.Get<ScaleButton>("recordBtn");
  CashOutConnectWeb = f.Get("CashOutConnectWeb");
}

void UICashOutPanel::Start() {
  if (m_wired) return;
  m_wired = true;
  engine::WeakRef<UICashOutPanel> self(this);
  for (size_t i = 0; i < CashMethodToggles.size(); ++i)
    if (engine::ui::Toggle* t = CashMethodToggles[i].Get())
      t->OnValueChanged().AddListener([self, i](bool on) {
        UICashOutPanel* p = self.Get();
        if (!p || !on) return;
        p->ClickBtnAudio();
        p->UpdateScrollView(static_cast<int>(i));
        p->cashMethod = static_cast<int>(i);
      });
  if (engine::ui::InputField* field = emailField.Get())
    field->OnEndEdit().AddListener([self](const std::string& text) {
      if (UICashOutPanel* p = self.Get()) p->OnEmailEndEdit(text);
    });
  auto wire = [self](const engine::WeakRef<ScaleButton>& button, void (*fn)(UICashOutPanel&)) {
    if (ScaleButton* b = button.Get())
      b->onClick.AddListener([self, fn] {
        if (UICashOutPanel* p = self.Get()) fn(*p);
      });
  };
  wire(Submit, [](UICashOutPanel& p) { p.OnSubmit(); });
  wire(close, [](UICashOutPanel& p) {
    p.ClickBtnAudio();
    p.CloseEmailPanel();
  });
  wire(ReturnBtn, [](UICashOutPanel& p) {
    p.ClickBtnAudio();
    p.Hide();
  });
  wire(ruleBtn, [](UICashOutPanel& p) {
    p.ClickBtnAudio();
    UIDollarGamePlay::OpenPanel();
  });
  wire(recordBtn, [](UICashOutPanel& p) {
    p.ClickBtnAudio();
    UIDollarRecord::OpenPanel();
  });
}

void UICashOutPanel::OnDestroy() { m_slide.Kill(); }

void UICashOutPanel::InitPanel() {
  if (GameMain::Ins) GameMain::Ins->ChangeState(GameState::Pause);
  SetActive(EmailOBJ, false);
  SetActive(CashOutConnectWeb, false);
  ShowSubmitAccepted(!email.empty());
  for (size_t i = 0; i < CashMethodToggles.size(); ++i)
    if (engine::ui::Toggle* t = CashMethodToggles[i].Get()) t->SetIsOn(i == 0, false);
  cashMethod = 0;
  UpdateScrollView(0);
  // Slides in from one canvas width to the left.
  if (auto* rect = engine::ui::RectTransform::Find(GetObject())) {
    const float width = rect->GetParentRect() ? rect->GetParentRect()->GetSize().x : 1080.0f;
    rect->SetAnchoredPosition({-width, 0.0f});
    engine::WeakRef<UICashOutPanel> self(this);
    m_slide.Kill();
    m_slide = engine::ui::UiTweens::AnchorPos(rect, {0.0f, 0.0f}, kSlideTime).SetEase(engine::Ease::OutQuad).OnComplete([self] {
      if (UICashOutPanel* p = self.Get()) p->AfterSlideIn();
    });
  } else {
    AfterSlideIn();
  }
}

void UICashOutPanel::AfterSlideIn() {
  // A few frames for the rows to be laid out before a step measures them.
  engine::WeakRef<UICashOutPanel> self(this);
  const float frame = std::max(GetScene().GetTime().deltaTime, 1.0f / 80.0f);
  engine::Tweens::DelayedCall(frame * kGuideFrames, [self] {
    UICashOutPanel* p = self.Get();
    if (!p || p->m_hiding) return;
    GuideSteps::RunCheck(kHost);
  }, this);
}

void UICashOutPanel::UpdateScrollView(int method) {
  const BaseConfig* config = Tables();
  engine::SceneObject* parent = content.Get();
  UIMgr* manager = mgr ? mgr : UIMgr::Ins();
  if (!config || !parent || !manager) return;
  const auto& options = config->CashOutDatas;
  while (uiCashOutItems.size() < options.size()) {
    std::string error;
    engine::SceneObject* made = manager->GetLayouts().Instantiate(kItemLayout, GetScene(), parent, &error);
    auto* row = made ? made->GetComponent<UICashOutItem>() : nullptr;
    if (!row) {
      CM_LOG_ERROR("UI", "cash-out row: %s", error.c_str());
      return;
    }
    // Named by place, so that every row has a path of its own ("…/Content/Row3/…").
    made->SetName("Row" + std::to_string(uiCashOutItems.size()));
    made->SetActive(true);
    uiCashOutItems.emplace_back(row);
  }
  for (size_t i = 0; i < options.size(); ++i) {
    UICashOutItem* row = uiCashOutItems[i].Get();
    if (!row) continue;
    const CashOutData& option = options[i];
    if (GameCashOutData* request = MyUserData::Instance().GetGameCashOutData(option.CashOutCount, option.CashOutNeedType))
      row->SetData(*request, this);
    else
      row->SetData(method, option, this);
  }
}

void UICashOutPanel::OpenEmailPanel(const CashOutData& option) {
  cashOutData = &option;
  m_dialogOpen = true;
  engine::SceneObject* dialog = EmailOBJ.Get();
  if (!dialog) return;
  dialog->SetActive(true);
  if (!dialog->GetChildren().empty()) {
    engine::SceneObject* board = dialog->GetChildren().front();
    engine::Tweens::KillTarget(board);
    board->GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(board, 1.0f, kDialogTime).SetEase(engine::Ease::OutBack);
  }
}

void UICashOutPanel::CloseEmailPanel() {
  m_dialogOpen = false;
  cashOutData = nullptr;
  engine::SceneObject* dialog = EmailOBJ.Get();
  if (!dialog) return;
  if (dialog->GetChildren().empty()) {
    dialog->SetActive(false);
    return;
  }
  engine::SceneObject* board = dialog->GetChildren().front();
  engine::Tweens::KillTarget(board);
  engine::WeakRef<engine::SceneObject> ref(dialog);
  engine::Tweens::Scale(board, 0.0f, kDialogTime).OnComplete([ref] {
    if (engine::SceneObject* d = ref.Get()) d->SetActive(false);
  });
}

void UICashOutPanel::OpenCashOutConnectWeb(std::function<void()> callback) {
  if (m_connecting) return;
  m_connecting = true;
  SetActive(CashOutConnectWeb, true);
  const float wait = GetScene().GetRandom().Range(kConnectMin, kConnectMax);
  engine::WeakRef<UICashOutPanel> self(this);
  engine::Tweens::DelayedCall(wait, [self, callback = std::move(callback)] {
    UICashOutPanel* p = self.Get();
    if (!p) return;
    p->m_connecting = false;
    SetActive(p->CashOutConnectWeb, false);
    if (callback) callback();
  }, this);
}

bool UICashOutPanel::IsEmail(const std::string& text) {
  const std::vector<uint32_t> cps = engine::ui::DecodeUtf8(text);
  const auto at = std::find(cps.begin(), cps.end(), static_cast<uint32_t>('@'));
  if (at == cps.end() || at == cps.begin()) return false;
  const auto isPart = [](uint32_t c) { return IsWordChar(c) || c == '-'; };
  if (!std::all_of(cps.begin(), at, isPart)) return false;
  const std::vector<uint32_t> rest(at + 1, cps.end());
  const auto dot = std::find(rest.begin(), rest.end(), static_cast<uint32_t>('.'));
  if (dot == rest.end() || dot == rest.begin() || !std::all_of(rest.begin(), dot, isPart)) return false;
  const std::string tld = engine::ui::EncodeUtf8(std::vector<uint32_t>(dot + 1, rest.end()));
  static const char* kDomains[] = {"com", "net", "org", "edu", "mil", "tv", "biz", "info"};
  return std::any_of(std::begin(kDomains), std::end(kDomains), [&](const char* d) { return tld == d; });
}

std::string UICashOutPanel::Fill(const std::string& text, const std::string& arg) {
  std::string out = text;
  const size_t at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, arg);
  return out;
}

void UICashOutPanel::Toast(const std::string& key) {
  if (UIMgr* m = UIMgr::Ins()) m->ShowSimpleMsgKey(key);
}

void UICashOutPanel::ShowSubmitAccepted(bool accepted) {
  if (ScaleButton* b = Submit.Get())
    if (auto* img = b->GetObject().GetComponent<engine::ui::Image>()) img->SetSprite("UI", accepted ? kSubmitOn : kSubmitOff);
}

void UICashOutPanel::OnEmailEndEdit(const std::string& text) {
  if (IsEmail(text)) {
    email = text;
    ShowSubmitAccepted(true);
  } else {
    ShowSubmitAccepted(false);  // the address accepted before, if any, stays
  }
}

void UICashOutPanel::SendStage(const char* event, const char* dollarKey, const char* otherKey, const char* timeKey,
                               int amount, int needType) {
  ICMgr* ic = ICMgr::Instance();
  if (!ic) return;
  const std::string key = Fill(needType == 3 ? dollarKey : otherKey, std::to_string(amount));
  ic->SendEvent(event, ICDict{{key, CommonTool::GetMachineID()}, {timeKey, PlayerTime::NowText()}});
}

void UICashOutPanel::OnSubmit() {
  // The dialog files once: a second tap while it closes finds no option.
  if (email.empty() || !cashOutData || !m_dialogOpen) return;
  ClickBtnAudio();
  const CashOutData option = *cashOutData;
  cashOutData = nullptr;
  if (!MyUserData::Instance().FileCashOutRequest(cashMethod, option, email)) {
    Toast("美钞不足");
    CloseEmailPanel();
    return;
  }
  const bool dollars = option.CashOutNeedType == 3;
  SendStage(ICEventNames::kCashOutTask1, "cashout_Cash{0}_mission1", "cashout_AmazonCard{0}_mission",
            dollars ? "cashout_count_time_mission1" : "cashout_count_time_mission", option.CashOutCount,
            option.CashOutNeedType);
  Toast("成功！");
  UpdateScrollView(cashMethod);
  CloseEmailPanel();
}

void UICashOutPanel::PutIntoReview(GameCashOutData& request) {
  if (request.State.Value() != 1) return;  // already moved on: nothing twice
  {
    StoreTransaction transaction;  // a stage and what goes with it, together
    request.State = 2;
    request.Time = PlayerTime::NowText();
    MyUserData::Instance().AddCashOutRecordDatas(request.CashOutCount.Value());
  }
  SendStage(ICEventNames::kCashOutTask2, "cashout_Cash{0}_mission2", "cashout_AmazonCard{0}_mission2",
            "cashout_count_time_mission2", request.CashOutCount.Value(), request.NeedType.Value());
}

void UICashOutPanel::FinishQueue(GameCashOutData& request) {
  if (request.State.Value() != 2) return;
  {
    StoreTransaction transaction;  // a stage and what goes with it, together
    request.State = 3;
    MyUserData::Instance().AddCashOutRecordDatas(request.CashOutCount.Value());
  }
  SendStage(ICEventNames::kCashOutTask3, "cashout_Cash{0}_mission3", "cashout_AmazonCard{0}_mission3",
            "cashout_count_time_mission3", request.CashOutCount.Value(), request.NeedType.Value());
}

UICashOutItem* UICashOutPanel::FirstRow() const {
  return uiCashOutItems.empty() ? nullptr : uiCashOutItems.front().Get();
}

void UICashOutPanel::Hide() {
  if (m_hiding) return;
  m_hiding = true;
  engine::WeakRef<UICashOutPanel> self(this);
  auto done = [self] {
    UICashOutPanel* p = self.Get();
    if (!p) return;
    p->Close();
    if (GameMain::Ins) GameMain::Ins->RecoverState();
    if (RewardHooks::MainCheckGuide) RewardHooks::MainCheckGuide();
  };
  auto* rect = engine::ui::RectTransform::Find(GetObject());
  if (!rect) {
    done();
    return;
  }
  const float width = rect->GetParentRect() ? rect->GetParentRect()->GetSize().x : 1080.0f;
  m_slide.Kill();
  m_slide = engine::ui::UiTweens::AnchorPos(rect, {-width, 0.0f}, kSlideTime).SetEase(engine::Ease::OutBack).OnComplete(done);
}
