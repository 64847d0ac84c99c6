#pragma once
// The names of the game's analytics events. A name with an old-player and a new-player form is
// a function that picks the form now (ICPlayerGroup); the others are constants.
#include <string>

namespace ICEventNames {

// Rewarded-ad placements of the ad funnels.
inline constexpr const char* kPlacements[] = {"128BigCube", "AmazonBubble", "NewCubeGem",  "128FreeGoldGem",
                                              "NewCubeMultiReward", "PickCard", "GiftBubble", "GiftBalloon",
                                              "Revive", "ScratchCard", "Raffle", "GiftSpin", "GiftRefresh"};

// "ad_old_<placement>_show" / "ad_new_<placement>_show": a window offers the ad button.
std::string AdShow(const std::string& placement);
// "ad_old_<placement>_click" / "ad_new_<placement>_click": the player presses it.
std::string AdClick(const std::string& placement);
// "ad_<placement>_success": the ad has loaded or is on screen.
std::string AdSuccess(const std::string& placement);
// "ad_<placement>_complete": the reward is granted.
std::string AdComplete(const std::string& placement);
inline constexpr const char* kAdRaffleShow = "ad_Raffle_show";
inline constexpr const char* kAdNewGiftSpinSuccess = "ad_new_GiftSpin_success";

// Interstitials: loaded, asked to show by the ad break, closed by the player.
std::string InteradSuccess();
std::string InteradRequest();
std::string InteradComplete();

// Key/value, value = PlayADCountData.Count.
inline constexpr const char* kAdcountAdcount = "adcount_adcount";

inline constexpr const char* kReturnAppsflyerOrganicSuccess = "return_appsflyer_organic_success";
inline constexpr const char* kReturnAppsflyerOrganicFail = "return_appsflyer_organic_fail";
std::string FlowLoad();
std::string FlowMain();

std::string PlayDead();
std::string Combine(int number);  // "combine_<number>"
// Key/value with the amount gained.
std::string PlayWinGold();
std::string PlayWinGem();
inline constexpr const char* kPlayGoldBalance120m = "play_GoldBalance120m";
inline constexpr const char* kPlayGoldBalance180m = "play_GoldBalance180m";
inline constexpr const char* kPlayGoldBalance255m = "play_GoldBalance255m";
inline constexpr const char* kPlayGoldBalance285m = "play_GoldBalance285m";
inline constexpr const char* kPlayGemBalance4000 = "play_GemBalance4000";
inline constexpr const char* kPlayGemBalance6000 = "play_GemBalance6000";
inline constexpr const char* kPlayGemBalance8500 = "play_GemBalance8500";
inline constexpr const char* kPlayGemBalance9500 = "play_GemBalance9500";
inline constexpr const char* kPlayFreeGem3000 = "play_FreeGem3000";

inline constexpr const char* kStarCardgainPeople = "star_cardgain_people";

inline constexpr const char* kBtnSetup = "btn_Setup";
inline constexpr const char* kBtnTutorials = "btn_Tutorials";
inline constexpr const char* kBtnSkins = "btn_Skins";
inline constexpr const char* kBtnCurrency = "btn_Currency";
inline constexpr const char* kBtnSignin = "btn_Signin";
inline constexpr const char* kBtnCashout = "btn_Cashout";
inline constexpr const char* kBtnScratchcard = "btn_Scratchcard";
inline constexpr const char* kBtnGiftCenter = "btn_GiftCenter";
inline constexpr const char* kBtnRaffle = "btn_Raffle";
inline constexpr const char* kBtnCurrencyTutorials = "btn_CurrencyTutorials";
inline constexpr const char* kBtnSkinsTutorials = "btn_SkinsTutorials";

std::string TeachStepcount(int step);  // "teach_stepcount_<step>", steps 1 to 11
std::string SignSignin(int day);       // "sign_signin<day>"

inline constexpr const char* kCashOutTask1 = "CashOutTask1";
inline constexpr const char* kCashOutTask2 = "CashOutTask2";
inline constexpr const char* kCashOutTask3 = "CashOutTask3";
inline constexpr const char* kCashoutCount = "cashout_count";
inline constexpr const char* kCashoutCountTimeMission = "cashout_count_time_mission";
std::string CashoutCountTimeMission(int mission);       // "cashout_count_time_mission<1..3>"
std::string CashoutCashMission(int cash, int mission);  // "cashout_Cash<cash>_mission<1..3>"
// "cashout_AmazonCard<amount>_mission" for mission 1, "..._mission2", "..._mission3".
std::string CashoutAmazonCardMission(int amount, int mission);
// Dictionary event.
inline constexpr const char* kCashoutPlayerIdTimeSkin = "cashout_PlayerID_time_skinID/currencyID";

}  // namespace ICEventNames
