/*
 * Builds the rewarded-play record from the caller's text and callbacks, moving them in, and
 * supplies the failure callback itself because callers pass none.
 */
#include "game/ads/AwardADRequest.h"

#include <memory>

#include "game/ads/ADToast.h"

ADStructPtr MakeAwardADRequest(std::string adInfo, std::function<void()> onPaid, std::function<void()> successShow) {
  auto record = std::make_shared<ADStruct>();
  record->aDHandle = ADHandle::PLAY_REWARD;
  record->adInfo = std::move(adInfo);
  record->successCallback = std::move(onPaid);
  record->failback = [] { ADToast::Show(ADToast::kNoADKey); };
  record->successShow = std::move(successShow);
  return record;
}
