#pragma once
#include <cstdint>

// Analytics back-end flags. As a mask, All (0) means every back-end.
enum class IcSdkEnum : int32_t {
  All = 0,
  Ravo = 1,
  AppsFlyer = 2,
  FacebookAnalytics = 4,
  TalkingData = 8,
  AppsFlyerProcessing = 16,
  BI = 32,
  Adjust = 64,
  TalkingDataGame = 128,
  TalkingDataApp = 256,
  Tenjin = 512,
  Test = 1024,
  FireBaseAnalytics = 2048,
};

constexpr IcSdkEnum operator|(IcSdkEnum a, IcSdkEnum b) {
  return static_cast<IcSdkEnum>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// The currency of a purchase event.
enum class CurrencyEnum : int32_t { USD = 0, CNY = 1, EUR = 2 };

// Name of a single flag ("AppsFlyer"), as the analytics log lists back-ends.
const char* IcSdkName(IcSdkEnum flag);
