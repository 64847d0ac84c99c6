// The ad break: a second of game time after it opens it asks for the interstitial of its
// placement, reports the request for the player's group and closes, whether or not an
// interstitial was ready; a ready one then shows as the test ad window until it is closed.
#include <string>
#include <vector>

#include "game/ui/panels/ads/UIADBreakPanel.h"
#include "game/ui/panels/ads/UITestAdPanel.h"
#include "tests/game/ui/panels/ads/AdsFixture.h"

namespace {

using engine::sdk::AdFormat;
using engine::sdk::InterstitialMode;
using engine::sdk::RewardedMode;

// Over the noting provider: what the break asks of the ad hub, and when.
class UIADBreakPanelTest : public ScreenFixture {
 protected:
  // True while the break window is listed as open; it goes false once the break has asked for its
  // ad and closed.
  bool BreakOpen() const { return IsOpen(UIResourcePath::UIADBreakPanel); }
};

TEST_F(UIADBreakPanelTest, AfterOneSecondItAsksForItsInterstitialReportsAndCloses) {
  struct Case {
    const char* code;
    bool old;
  };
  // The codes alternate between new and old players, so each pass checks both that the placement
  // is handed on unchanged and that the event name follows the group.
  const Case cases[] = {{"07", false}, {"08", true}, {"09", false}, {"10", true}};
  ASSERT_TRUE(RewardHooks::OpenADBreakPanel) << "the reward windows reach it through their hook";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    oldPlayer = c.old;
    // Both logs are emptied before the opening, so whatever they hold later comes from this break.
    adLog.clear();
    Events();
    RewardHooks::OpenADBreakPanel(c.code);
    auto* panel = dynamic_cast<UIADBreakPanel*>(mgr->GetUIByPath(UIResourcePath::UIADBreakPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AdType(), c.code);
    // Just short of the second nothing may have been asked or reported. The 0.1 s that follows
    // brings the total to 1.05 s, and the request, the report and the closing all fall in that
    // step.
    Run(0.95f);
    EXPECT_TRUE(BreakOpen());
    EXPECT_TRUE(adLog.empty());
    EXPECT_TRUE(Events().empty());
    Run(0.1f);
    EXPECT_EQ(adLog, std::vector<std::string>{std::string("PlayInsertAD:") + c.code});
    EXPECT_EQ(Events(), std::vector<std::string>{c.old ? "interad_old_request" : "interad_new_request"});
    EXPECT_FALSE(BreakOpen());
    Run(2.0f);
    EXPECT_EQ(adLog.size(), 1u) << "asked once";
  }
}

TEST_F(UIADBreakPanelTest, OpeningItAgainWhileItWaitsStartsTheSecondOver) {
  UIADBreakPanel* first = UIADBreakPanel::OpenPanel("08");
  ASSERT_NE(first, nullptr);
  Run(0.6f);
  UIADBreakPanel* again = UIADBreakPanel::OpenPanel("10");
  EXPECT_EQ(again, first) << "one break at a time";
  // 1.2 s after the first opening but only 0.6 s after the second, so a timer that was not
  // restarted would have asked by now. At 1.1 s the one request carries the later code, 10, and
  // the earlier 08 is never asked for.
  Run(0.6f);
  EXPECT_TRUE(adLog.empty());
  Run(0.5f);
  EXPECT_EQ(adLog, std::vector<std::string>{"PlayInsertAD:10"});
  EXPECT_FALSE(BreakOpen());
}

TEST_F(UIADBreakPanelTest, ItsSecondIsGameTimeAndClosingLetsAWaitingRewardWindowFollow) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  // Opening the main screen may already have counted some checks, so the counter starts over here.
  awardChecks = 0;
  ASSERT_NE(UIADBreakPanel::OpenPanel("08"), nullptr);
  // The break adds one panel to the two that are counted with the main screen open, and the count
  // falls back to two when it closes.
  EXPECT_EQ(mgr->PanelCount(), 3);
  scene.GetTime().timeScale = 0.5f;
  Run(1.5f);
  EXPECT_TRUE(BreakOpen()) << "0.75 s of game time";
  // 2.1 s in all at half speed is 1.05 s of game time, just enough for the break to end.
  Run(0.6f);
  EXPECT_FALSE(BreakOpen());
  scene.GetTime().timeScale = 1.0f;
  EXPECT_EQ(mgr->PanelCount(), 2);
  // Closing the break must trigger the check for a waiting reward window exactly once.
  EXPECT_EQ(awardChecks, 1);
}

// Over the game's provider and the simulated network.
class UIADBreakWithNetworkTest : public AdsFixture {
 protected:
  // Asks the hub for an interstitial and waits slightly longer than the network's load time, so
  // the outcome is settled on return. With NotReady set nothing is waiting afterwards.
  void LoadInterstitial() {
    auto record = std::make_shared<ADStruct>();
    record->adInfo = "08";
    ADMgr::Instance()->LoadInsertAD(record);
    Run(kLoadSeconds + 0.1f);
  }
};

TEST_F(UIADBreakWithNetworkTest, AReadyInterstitialShowsUntilItsCloseButtonAndNoneReadyStillCloses) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  // The unfilled case runs first, so no interstitial from an earlier pass can be left over to show
  // in it.
  for (InterstitialMode mode : {InterstitialMode::NotReady, InterstitialMode::Show}) {
    SCOPED_TRACE(engine::sdk::ToString(mode));
    Behave(RewardedMode::Reward, mode);
    LoadInterstitial();
    // Drops what the loading reported, which the exact comparison of the unfilled case would
    // otherwise include.
    Events();
    const int shows = Network().GetShowCount(AdFormat::Interstitial);
    ASSERT_NE(UIADBreakPanel::OpenPanel("08"), nullptr);
    // Passes the break's one second, so the interstitial has been on screen for only about 0.1 s
    // and its close button is still hidden.
    Run(1.1f);
    EXPECT_FALSE(IsOpen(UIResourcePath::UIADBreakPanel));
    if (mode == InterstitialMode::NotReady) {
      EXPECT_EQ(Network().GetShowCount(AdFormat::Interstitial), shows);
      EXPECT_FALSE(UITestAdPanel::IsOpen());
      EXPECT_EQ(Events(), std::vector<std::string>{"interad_new_request"});
      EXPECT_TRUE(toasts.empty()) << "an interstitial that is not there is silent";
      continue;
    }
    EXPECT_EQ(Network().GetShowCount(AdFormat::Interstitial), shows + 1);
    ASSERT_TRUE(UITestAdPanel::IsOpen());
    auto* ad = dynamic_cast<UITestAdPanel*>(mgr->GetUIByPath(UITestAdPanel::kPath));
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(TextOf(ad->Kind.Get()), "interstitial");
    EXPECT_FALSE(Shown(ad->CloseBtn));
    Run(1.0f);
    ASSERT_TRUE(Shown(ad->CloseBtn));
    ad->CloseBtn->Click();
    Run(0.2f);
    EXPECT_FALSE(UITestAdPanel::IsOpen());
    // Looks for the one event instead of comparing the whole list, because the break's own request
    // event is in there as well.
    EXPECT_TRUE(Has(Events(), "interad_new_complete"));
    EXPECT_EQ(mgr->PanelCount(), 2) << "back to the main screen";
  }
}

}  // namespace
