#pragma once
// The request record of a rewarded-ad button: the reward action runs only on the reward
// notification; a failure to display pays nothing and shows the "no ad" toast.
#include <functional>
#include <string>

#include "game/ads/ADStruct.h"

// onPaid: what the reward pays (the button lowers ADNumber, resets the interstitial timer and
// runs the window's action there). successShow: the ad is on screen; may be empty.
ADStructPtr MakeAwardADRequest(std::string adInfo, std::function<void()> onPaid,
                               std::function<void()> successShow = nullptr);
