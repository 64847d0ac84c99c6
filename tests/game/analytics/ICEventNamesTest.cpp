/*
 * Sends event names through the analytics hub into a recording sink and compares what arrives with
 * fixed texts, once as an old player and once as a new one. The name functions ask a group hook at
 * the moment they are called, so one flag switches the whole table between its two columns. The
 * names are spelled out in full because the log has to carry exactly these texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdk/AnalyticsSink.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"

namespace {

using namespace ICEventNames;

// Every event family sent through the hub arrives in the log under the name of the player's group.
TEST(ICEventNamesTest, EveryEventReachesTheLogUnderItsOldOrNewName) {
  engine::SetLogLevel(engine::LogLevel::Error);
  engine::Scene scene;
  engine::sdk::AnalyticsSink sink;
  ICMgr* hub = ICMgr::Creat(scene);
  hub->SetSink(&sink);
  bool old = false;
  // Captures the flag by reference, so changing it below changes the group without setting the
  // hook again.
  ICPlayerGroup::SetIsOldPlayer([&] { return old; });

  struct Case {
    // A function rather than a finished string: the name has to be built after the group is
    // chosen, or both passes would send the same text.
    std::function<std::string()> name;
    const char* oldName;
    const char* newName;
  };
  // Rows with two equal names are events that ignore the group: an ad's show and click carry it,
  // its success and complete do not. The gift card mission drops the number for mission 1 and
  // writes it from 2 on.
  const Case cases[] = {
      {[] { return AdShow("Revive"); }, "ad_old_Revive_show", "ad_new_Revive_show"},
      {[] { return AdClick("128BigCube"); }, "ad_old_128BigCube_click", "ad_new_128BigCube_click"},
      {[] { return AdSuccess("PickCard"); }, "ad_PickCard_success", "ad_PickCard_success"},
      {[] { return AdComplete("128FreeGoldGem"); }, "ad_128FreeGoldGem_complete", "ad_128FreeGoldGem_complete"},
      {InteradSuccess, "interad_old_success", "interad_new_success"},
      {InteradRequest, "interad_old_request", "interad_new_request"},
      {InteradComplete, "interad_old_complete", "interad_new_complete"},
      {FlowLoad, "flow_old_Load", "flow_new_Load"},
      {FlowMain, "flow_old_Main", "flow_new_Main"},
      {PlayDead, "play_old_dead", "play_new_dead"},
      {PlayWinGold, "play_old_WinGold", "play_new_WinGold"},
      {PlayWinGem, "play_old_WinGem", "play_new_WinGem"},
      {[] { return Combine(12); }, "combine_12", "combine_12"},
      {[] { return TeachStepcount(11); }, "teach_stepcount_11", "teach_stepcount_11"},
      {[] { return SignSignin(3); }, "sign_signin3", "sign_signin3"},
      {[] { return CashoutCountTimeMission(2); }, "cashout_count_time_mission2", "cashout_count_time_mission2"},
      {[] { return CashoutCashMission(10, 3); }, "cashout_Cash10_mission3", "cashout_Cash10_mission3"},
      {[] { return CashoutAmazonCardMission(25, 1); }, "cashout_AmazonCard25_mission", "cashout_AmazonCard25_mission"},
      {[] { return CashoutAmazonCardMission(25, 2); }, "cashout_AmazonCard25_mission2", "cashout_AmazonCard25_mission2"},
  };
  for (bool isOld : {true, false}) {
    old = isOld;
    for (const Case& c : cases) hub->SendEvent(c.name());
    auto events = sink.Drain();
    // Stops on a wrong count, because the loop below pairs events and rows by index.
    ASSERT_EQ(events.size(), std::size(cases));
    for (size_t i = 0; i < events.size(); ++i)
      EXPECT_EQ(events[i].name, isOld ? cases[i].oldName : cases[i].newName) << "old=" << isOld;
  }
  // The hook refers to a local of this test, so it is removed before the test ends. The checks
  // below then rely on the default group.
  ICPlayerGroup::SetIsOldPlayer(nullptr);
  EXPECT_EQ(FlowLoad(), "flow_new_Load") << "without the player data everyone is new";

  // Every placement builds its four funnel names.
  for (const char* placement : kPlacements) {
    EXPECT_EQ(AdShow(placement), std::string("ad_new_") + placement + "_show");
    EXPECT_EQ(AdComplete(placement), std::string("ad_") + placement + "_complete");
  }
}

}  // namespace
