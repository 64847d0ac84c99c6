#pragma once
// Every ad placement code of the game, in one place. The code of a request goes into the
// placement name the mediation SDK reports on, so each rewarded button and each interstitial has
// a code no other placement uses; a new ad button gets a new code here (the next free number)
// and its window sets it from here. Codes are two decimal digits.
#include <array>
#include <string_view>

namespace AdPlacements {

inline constexpr const char* kBanner = "00";
inline constexpr const char* kGemRepeated = "01";  // gem window's ad, repeated offer
inline constexpr const char* kGemFirst = "02";     // gem window's ad, first-time offer
inline constexpr const char* kRevive = "03";       // game-over window's revive button
inline constexpr const char* kCardPick = "04";     // the cards of the card pick
inline constexpr const char* kGiftCard = "05";     // gift-card window's ad button
inline constexpr const char* kDollarWindow = "06";  // dollar window's ad button
inline constexpr const char* kGameOverInterstitial = "07";
inline constexpr const char* kRewardWindowInterstitial = "08";  // reward windows, card pick, balloon box
inline constexpr const char* kExchangeInterstitial = "09";
inline constexpr const char* kPrizeCentreInterstitial = "10";
inline constexpr const char* kCoinWindow = "11";  // coin window's ad button
inline constexpr const char* kScratchCards = "12";  // scratch-card window's ad that gives cards
inline constexpr const char* kRaffle = "13";  // raffle window's ad that gives a lottery code
inline constexpr const char* kPrizeSpin = "14";       // prize centre: the wheel's spin
inline constexpr const char* kPrizeRefresh = "15";    // prize centre: refilling the wheel
inline constexpr const char* kPrizeBubble = "16";     // prize centre: a gift bubble
inline constexpr const char* kBalloonBox = "17";      // the balloon box from the lucky chance box

// All of them, each once.
inline constexpr std::array<std::string_view, 18> kAll = {
    kBanner,     kGemRepeated,         kGemFirst,           kRevive,
    kCardPick,   kGiftCard,            kDollarWindow,       kGameOverInterstitial,
    kRewardWindowInterstitial, kExchangeInterstitial, kPrizeCentreInterstitial, kCoinWindow,
    kScratchCards, kRaffle, kPrizeSpin, kPrizeRefresh, kPrizeBubble, kBalloonBox};

}  // namespace AdPlacements
