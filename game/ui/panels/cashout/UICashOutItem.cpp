#include "game/ui/panels/cashout/UICashOutItem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "game/config/BaseConfig.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/PlayerTime.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/LanguageText.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/panels/cashout/CashOutSprites.h"
#include "game/ui/panels/cashout/UICashOutPanel.h"

namespace {
void SetActive(const engine::WeakRef<engine::SceneObject>& ref, bool on) {
  if (engine::SceneObject* o = ref.Get()) o->SetActive(on);
}
void SetText(const engine::WeakRef<engine::ui::Text>& ref, const std::string& text) {
  if (engine::ui::Text* t = ref.Get()) t->SetText(text);
}
void SetFill(const engine::WeakRef<engine::ui::Image>& ref, double part) {
  if (engine::ui::Image* i = ref.Get()) i->SetFillAmount(static_cast<float>(std::clamp(part, 0.0, 1.0)));
}
void SetSprite(const engine::WeakRef<engine::ui::Image>& ref, const std::pair<std::string, std::string>& s) {
  if (engine::ui::Image* i = ref.Get()) i->SetSprite(s.first, s.second);
}
std::string Whole(double v) { return std::to_string(static_cast<long long>(std::floor(v))); }
std::string Dollars(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}
PlayerData& Data() { return *MyUserData::Instance().playerData; }
}  // namespace

float UICashOutItem::Curve(float t) const {
  const float left = 1.0f - std::clamp(t, 0.0f, 1.0f);
  return std::pow(left, std::max(curvePower, 0.01f));
}

std::string UICashOutItem::MethodSprite(int method) {
  return "Method" + std::to_string(std::clamp(method, 0, CashOutSprites::kMethods - 1));
}

std::pair<std::string, std::string> UICashOutItem::NeedSprite(int needType) {
  switch (needType) {
    case 0: return {"Icons", "Coin"};
    case 3: return {"Icons", "Dollar"};
    case 4: return {"Icons", "GiftCard"};
    default: return {"Icons", "Lock"};
  }
}

std::pair<std::string, std::string> UICashOutItem::TaskSprite(int index) {
  switch (index) {
    case 0: return {"Cubes", "Cube12"};  // 4096
    case 1: return {"Cubes", "Cube20"};  // 1M
    case 2: return {"Icons", "Ticket"};
    case 3: return {"Icons", "Coin"};
    default: return {"Cubes", "Cube18"};  // 256K
  }
}

void UICashOutItem::Awake() {
  auto& f = engine::ui::LayoutFields::On(GetObject());
  CashOutMethodImg = f.Get<engine::ui::Image>("CashOutMethodImg");
  CashStateObj = f.Get("CashStateObj");
  FirstStateObj = f.Get("FirstStateObj");
  SecondStateObj = f.Get("SecondStateObj");
  ThirdStateObj = f.Get("ThirdStateObj");
  cashOutBtn = f.Get<ScaleButton>("cashOutBtn");
  FirstTaskText = f.Get<engine::ui::Text>("FirstTaskText");
  needImg = f.Get<engine::ui::Image>("needImg");
  processT = f.Get<engine::ui::Text>("processT");
  slider = f.Get<engine::ui::Image>("slider");
  CashOutCount = f.Get<engine::ui::Text>("CashOutCount");
  cubeImg = f.Get<engine::ui::Image>("cubeImg");
  PeopleCount = f.Get<engine::ui::Text>("PeopleCount");
  withDrawBtn = f.Get<ScaleButton>("withDrawBtn");
  TaskProcessSlider = f.Get<engine::ui::Image>("TaskProcessSlider");
  TaskProcessT = f.Get<engine::ui::Text>("TaskProcessT");
  stages = f.Get("stages");
}

void UICashOutItem::ShowStages(int reached) {
  engine::SceneObject* row = stages.Get();
  if (!row) return;
  row->SetActive(reached > 0);
  // Mission, review, queue, done: each in its own colour once reached, grey before.
  static const engine::Color kLit[kStages] = {engine::Color::Hex(0xFFB020), engine::Color::Hex(0x8E44AD),
                                              engine::Color::Hex(0x6A8CC7), engine::Color::Hex(0x2E9E36)};
  const auto& chips = row->GetChildren();
  for (size_t i = 0; i < chips.size() && i < static_cast<size_t>(kStages); ++i)
    if (auto* img = chips[i]->GetComponent<engine::ui::Image>())
      img->SetColor(static_cast<int>(i) < reached ? kLit[i] : engine::Color::Hex(0xC9D1E3));
}

void UICashOutItem::Start() {
  if (m_wired) return;
  m_wired = true;
  engine::WeakRef<UICashOutItem> self(this);
  if (ScaleButton* b = cashOutBtn.Get())
    b->onClick.AddListener([self] {
      if (UICashOutItem* row = self.Get()) row->OnCashOutBtn();
    });
  if (ScaleButton* b = withDrawBtn.Get())
    b->onClick.AddListener([self] {
      if (UICashOutItem* row = self.Get()) row->ClickWithDraw();
    });
}

void UICashOutItem::ShowState(int state) {
  SetActive(CashStateObj, state == 0);
  SetActive(FirstStateObj, state == 1);
  SetActive(SecondStateObj, state == 2);
  SetActive(ThirdStateObj, state == 3);
  if (ScaleButton* b = withDrawBtn.Get()) b->GetObject().SetActive(false);
}

void UICashOutItem::SetData(int cashMethod, const CashOutData& option, UICashOutPanel* window) {
  uiParent = window;
  data = &option;
  cashOutData = nullptr;
  SetSprite(CashOutMethodImg, {CashOutSprites::kAtlas, MethodSprite(cashMethod)});
  ShowState(0);
  ShowStages(0);
  canCash = false;
  const int type = option.CashOutNeedType;
  const double need = option.NeedNumber;
  if (MyUserData::IsCashOutNeedType(type) && need > 0.0) {
    const double have = MyUserData::Instance().CashOutBalance(type);
    SetText(processT, (type == 0 ? Whole(have) : Dollars(have)) + "/" + Whole(need));
    SetFill(slider, have / need);
    canCash = have >= need;
  } else {
    // The table checker refuses such rows; a row that slips through can never be requested.
    CM_LOG_ERROR("UI", "cash-out option $%d: no such balance type %d", option.CashOutCount, type);
    SetText(processT, "");
    SetFill(slider, 0.0);
  }
  SetText(CashOutCount, "$" + std::to_string(option.CashOutCount));
  SetSprite(needImg, NeedSprite(type));
}

void UICashOutItem::SetData(GameCashOutData& request, UICashOutPanel* window) {
  uiParent = window;
  cashOutData = &request;
  SetSprite(CashOutMethodImg, {CashOutSprites::kAtlas, MethodSprite(request.CashOutMethod.Value())});
  ShowState(-1);
  // States 0 and 1 are on (or just done with) the mission, 2 is in review and in the queue, 3 done.
  static constexpr int kReached[4] = {1, 1, 3, 4};
  ShowStages(kReached[std::clamp(request.State.Value(), 0, 3)]);
  const int amount = request.CashOutCount.Value();
  SetText(CashOutCount, "$" + std::to_string(amount));
  SetSprite(needImg, NeedSprite(request.NeedType.Value()));
  const BaseConfig* config = GameConfigMgr::BaseConfig.get();
  data = config ? config->GetCashOutData(amount, request.NeedType.Value()) : nullptr;

  switch (request.State.Value()) {
    case 0: {
      ShowState(1);
      const int kind = data ? data->type : request.Task1Type.Value();
      if (kind == 0) {
        const char* label = amount == 300 ? "4K" : amount == 500 ? "1M" : "256K";
        SetSprite(cubeImg, TaskSprite(amount == 300 ? 0 : amount == 500 ? 1 : 4));
        LanguageText::Show(FirstTaskText.Get(), "解锁 {0} 通过认证", label);
        SetText(TaskProcessT, "");
        const double target = data && data->task1 > 0 ? data->task1 : 1.0;
        SetFill(TaskProcessSlider, Data().CurPassNumber.Value() / target);
      } else if (kind == 1) {
        SetSprite(cubeImg, TaskSprite(2));
        LanguageText::Show(FirstTaskText.Get(), "收集20个提现券");
        SetText(TaskProcessT, std::to_string(Data().TicketNum.Value()) + "/" + std::to_string(kTicketTarget));
        SetFill(TaskProcessSlider, Data().TicketNum.Value() / static_cast<double>(kTicketTarget));
      } else {
        SetSprite(cubeImg, TaskSprite(3));
        const bool three = request.NeedNumber.Value() == 3000000;
        const int target = three ? 3000000 : 6000000;
        LanguageText::Show(FirstTaskText.Get(), three ? "收集3百万金币" : "收集6百万金币");
        SetText(TaskProcessT, std::to_string(Data().CoinNum.Value()) + "/" + std::to_string(target));
        SetFill(TaskProcessSlider, Data().CoinNum.Value() / static_cast<double>(target));
      }
      break;
    }
    case 1:
      if (ScaleButton* b = withDrawBtn.Get()) b->GetObject().SetActive(true);
      break;
    case 2: {
      const int64_t minutes = std::max<int64_t>(0, PlayerTime::SecondsSince(request.Time.Value()) / 60);
      const int64_t total = static_cast<int64_t>(request.AllTime.Value()) * 24;
      int64_t people = 0;
      if (minutes < total) {
        people = static_cast<int64_t>(request.PeopleCount.Value() * Curve(static_cast<float>(minutes) / static_cast<float>(total)));
        if (people != 0) {
          ShowState(2);
          LanguageText::Show(PeopleCount.Get(), "正有 {0} 人在排队", std::to_string(people));
          break;
        }
      }
      // The queue has emptied: the request is done.
      if (UICashOutPanel* w = uiParent.Get()) w->FinishQueue(request);
      ShowState(3);
      ShowStages(kStages);
      break;
    }
    case 3:
      ShowState(3);
      break;
    default:
      break;
  }
}

void UICashOutItem::OnCashOutBtn() {
  UICashOutPanel* window = uiParent.Get();
  if (!window || !data) return;
  window->ClickBtnAudio();
  if (canCash) window->OpenEmailPanel(*data);
  else window->Toast("美钞不足");
}

void UICashOutItem::ClickWithDraw() {
  UICashOutPanel* window = uiParent.Get();
  if (!window || !cashOutData || m_withdrawing || cashOutData->State.Value() != 1) return;
  m_withdrawing = true;
  engine::WeakRef<UICashOutItem> self(this);
  GameCashOutData* request = cashOutData;
  window->OpenCashOutConnectWeb([self, request] {
    UICashOutItem* row = self.Get();
    if (row) row->m_withdrawing = false;
    UICashOutPanel* w = row ? row->uiParent.Get() : nullptr;
    if (!w) return;
    w->PutIntoReview(*request);
    if (row) row->SetData(*request, w);
  });
}
