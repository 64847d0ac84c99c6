/*
 * Maps a single back-end flag to the name written in the analytics log.
 */
#include "game/analytics/IcSdkEnum.h"

const char* IcSdkName(IcSdkEnum flag) {
  switch (flag) {
    case IcSdkEnum::All: return "All";
    case IcSdkEnum::Ravo: return "Ravo";
    case IcSdkEnum::AppsFlyer: return "AppsFlyer";
    case IcSdkEnum::FacebookAnalytics: return "FacebookAnalytics";
    case IcSdkEnum::TalkingData: return "TalkingData";
    case IcSdkEnum::AppsFlyerProcessing: return "AppsFlyerProcessing";
    case IcSdkEnum::BI: return "BI";
    case IcSdkEnum::Adjust: return "Adjust";
    case IcSdkEnum::TalkingDataGame: return "TalkingDataGame";
    case IcSdkEnum::TalkingDataApp: return "TalkingDataApp";
    case IcSdkEnum::Tenjin: return "Tenjin";
    case IcSdkEnum::Test: return "Test";
    case IcSdkEnum::FireBaseAnalytics: return "FireBaseAnalytics";
  }
  // Reached by values that are not one enumerator, such as a combined mask: AppsFlyer | BI is 34
  // and matches no case.
  return "Unknown";
}
