/*
 * Translates the ad and attribution settings into calls on the two process-wide objects that act
 * on them. It copies values once and keeps no link to the settings, so a later change to them
 * needs another call.
 */
#include "engine/platform/sdk/SdkSettings.h"

#include "engine/platform/Settings.h"
#include "engine/platform/sdk/AdNetwork.h"
#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/scene/Log.h"

namespace engine::sdk {

void ApplySdkSettings(const Settings& settings) {
  AdNetwork& network = AdNetwork::Default();
  // Starting from the current behaviour preserves what the settings do not cover here, such as
  // loadSeconds, and whichever mode fails to parse.
  AdBehaviour behaviour = network.GetBehaviour();
  if (auto mode = ParseRewardedMode(settings.rewardedAd))
    behaviour.rewarded = *mode;
  else
    CM_LOG_WARN("ADSDK", "unknown rewarded behaviour \"%s\" ignored", settings.rewardedAd.c_str());
  if (auto mode = ParseInterstitialMode(settings.interstitialAd))
    behaviour.interstitial = *mode;
  else
    CM_LOG_WARN("ADSDK", "unknown interstitial behaviour \"%s\" ignored", settings.interstitialAd.c_str());
  behaviour.seconds = static_cast<float>(settings.adSeconds);
  network.SetBehaviour(behaviour);

  AttributionAnswer answer = AttributionAnswer::NonOrganic;
  switch (settings.attribution) {
    case AttributionMode::Organic: answer = AttributionAnswer::Organic; break;
    case AttributionMode::NonOrganic: answer = AttributionAnswer::NonOrganic; break;
    case AttributionMode::Fail: answer = AttributionAnswer::Failure; break;
    case AttributionMode::Never: answer = AttributionAnswer::Never; break;
  }
  // This sets only the answer and delay; the countdown begins when Start is called.
  AttributionSdk::Default().SetAnswer(answer, static_cast<float>(settings.attributionDelay));
}

}  // namespace engine::sdk
