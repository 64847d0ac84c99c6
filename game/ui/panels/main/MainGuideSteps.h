#pragma once
// The main screen's tutorial steps, registered in the step table (GuideSteps) in the order
// UIMainPanel::CheckGuide runs them: the cash-out introduction, the forced cash-out, the forced
// scratch card, the prize centre; and the two steps other windows ask for (the first-play step and
// the exchange step). Call once at start-up.
void RegisterMainGuideSteps();

namespace MainGuideSteps {
constexpr const char* kHost = "UIMainPanel";
constexpr const char* kPaypal = "Guide_Paypal";
constexpr const char* kForceCashOut = "Guide_ForceCashOut";
constexpr const char* kForceScartch = "Guide_ForceScartch";
constexpr const char* kEntity = "Guide_Entity";
constexpr const char* kPlay = "Guide_Play";
constexpr const char* kReddemGameCoin = "Guide_ReddemGameCoin";
constexpr float kForceCashOutDollars = 300.0f;
}  // namespace MainGuideSteps
