// The cash-out window's tutorial steps, in the step table under host "UICashOutPanel".
#include "engine/scene/SceneObject.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/config/BaseConfig.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/panels/cashout/UICashOutItem.h"
#include "game/ui/panels/cashout/UICashOutPanel.h"
#include "game/ui/panels/guide/GuideSteps.h"

namespace {
constexpr const char* kForceCashOut = "Guide_ForceCashOut";
constexpr const char* kFinish4096 = "Guide_Finish4096";
constexpr float kMaskTime = 1.0f;

PlayerData& Data() { return *MyUserData::Instance().playerData; }
bool China() {
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  return center && center->IsChina;
}
const CashOutData* FirstOption() {
  const BaseConfig* config = GameConfigMgr::BaseConfig.get();
  return config && !config->CashOutDatas.empty() ? &config->CashOutDatas.front() : nullptr;
}
engine::SceneObject* ActiveButton(const engine::WeakRef<ScaleButton>& ref) {
  ScaleButton* b = ref.Get();
  return b && b->GetObject().IsActiveInHierarchy() ? &b->GetObject() : nullptr;
}
// `textKey`: the language key of the step's text ("" for none).
GuideStruct RowStep(engine::SceneObject* button, const std::string& textKey, std::function<void()> action) {
  GuideStruct g;
  g.isBlack = false;
  g.pos = button;
  g.HandImgPos = button;
  g.showPos = 2;
  g.showKey = textKey;
  g.showWards = textKey.empty() ? std::string() : LanguageManager::GetStr(textKey);
  g.maskType = static_cast<int>(GuideMaskType::Rect);
  g.maskTime = kMaskTime;
  g.maskBtnAction = std::move(action);
  return g;
}
}  // namespace

void UICashOutPanel::Guide_ForceCashOut() { GuideSteps::RunStep(kHost, kForceCashOut); }
void UICashOutPanel::Guide_Finish4096() { GuideSteps::RunStep(kHost, kFinish4096); }

void UICashOutPanel::RegisterGuideSteps() {
  GuideSteps::Register({
      .host = kHost,
      .name = kForceCashOut,
      .order = 0,
      .windowClass = "",
      .due =
          [] {
            UICashOutPanel* w = Current();
            UICashOutItem* row = w ? w->FirstRow() : nullptr;
            return !China() && Data().DollarsNum.Value() >= kForceDollars && Data().GuideData.Guide_ForcePaypal.Value() != 1 &&
                   row && ActiveButton(row->cashOutBtn);
          },
      .run =
          [] {
            UICashOutPanel* w = Current();
            UICashOutItem* row = w ? w->FirstRow() : nullptr;
            engine::SceneObject* button = row ? ActiveButton(row->cashOutBtn) : nullptr;
            if (!button) return false;
            return GuideSteps::Show(kForceCashOut, RowStep(button, "恭喜！现在你有足够的钱提现了。", [] {
                                      if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(ICEventNames::TeachStepcount(8));
                                      Data().GuideData.Guide_ForcePaypal = 1;
                                      const CashOutData* option = FirstOption();
                                      if (UICashOutPanel* p = Current(); p && option) p->OpenEmailPanel(*option);
                                    })) != nullptr;
          },
  });
  // The first withdraw: the first row's own amount and balance type, taken from the table, so the
  // step fits whatever the first option is.
  GuideSteps::Register({
      .host = kHost,
      .name = kFinish4096,
      .order = 10,
      .windowClass = "",
      .due =
          [] {
            const CashOutData* option = FirstOption();
            if (!option || Data().GuideData.Guide_Finish4096.Value() == 1) return false;
            GameCashOutData* request = MyUserData::Instance().GetGameCashOutData(option->CashOutCount, option->CashOutNeedType);
            return request && request->State.Value() == 1;
          },
      .run =
          [] {
            UICashOutPanel* w = Current();
            UICashOutItem* row = w ? w->FirstRow() : nullptr;
            engine::SceneObject* button = row ? ActiveButton(row->withDrawBtn) : nullptr;
            if (!button) return false;
            return GuideSteps::Show(kFinish4096, RowStep(button, "", [] {
                                      UICashOutPanel* p = Current();
                                      if (UICashOutItem* r = p ? p->FirstRow() : nullptr) r->ClickWithDraw();
                                      Data().GuideData.Guide_Finish4096 = 1;
                                    })) != nullptr;
          },
  });
}
