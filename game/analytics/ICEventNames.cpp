/*
 * Builds event names from fixed words and the caller's values. Names made through Variant also
 * carry the player group, read again at each call, so the same arguments can give a different name
 * once the group changes; the others join their parts directly and stay the same for both groups.
 */
#include "game/analytics/ICEventNames.h"

#include "game/analytics/ICPlayerGroup.h"

namespace ICEventNames {
namespace {
// The variant word stands right after the family prefix: "ad_old_...", "play_new_...".
std::string Variant(const char* family, const std::string& rest) {
  return std::string(family) + (ICPlayerGroup::IsOldPlayer() ? "_old_" : "_new_") + rest;
}
}  // namespace

std::string AdShow(const std::string& placement) { return Variant("ad", placement + "_show"); }
std::string AdClick(const std::string& placement) { return Variant("ad", placement + "_click"); }
// No group word here: placement "shop" gives "ad_shop_success", while AdShow gives
// "ad_old_shop_show" for an old player.
std::string AdSuccess(const std::string& placement) { return "ad_" + placement + "_success"; }
std::string AdComplete(const std::string& placement) { return "ad_" + placement + "_complete"; }

std::string InteradSuccess() { return Variant("interad", "success"); }
std::string InteradRequest() { return Variant("interad", "request"); }
std::string InteradComplete() { return Variant("interad", "complete"); }

std::string FlowLoad() { return Variant("flow", "Load"); }
std::string FlowMain() { return Variant("flow", "Main"); }

std::string PlayDead() { return Variant("play", "dead"); }
std::string Combine(int number) { return "combine_" + std::to_string(number); }
std::string PlayWinGold() { return Variant("play", "WinGold"); }
std::string PlayWinGem() { return Variant("play", "WinGem"); }

std::string TeachStepcount(int step) { return "teach_stepcount_" + std::to_string(step); }
// No underscore before the number: day 3 gives "sign_signin3".
std::string SignSignin(int day) { return "sign_signin" + std::to_string(day); }

std::string CashoutCountTimeMission(int mission) { return "cashout_count_time_mission" + std::to_string(mission); }
std::string CashoutCashMission(int cash, int mission) {
  return "cashout_Cash" + std::to_string(cash) + "_mission" + std::to_string(mission);
}
std::string CashoutAmazonCardMission(int amount, int mission) {
  std::string name = "cashout_AmazonCard" + std::to_string(amount) + "_mission";
  // The first mission has no number: (50, 1) gives "cashout_AmazonCard50_mission" and (50, 2)
  // gives "cashout_AmazonCard50_mission2"; zero and negative missions are named like the first.
  return mission <= 1 ? name : name + std::to_string(mission);
}

}  // namespace ICEventNames
