// The rewarded-ad button over the game's ad provider: only a watched ad runs the window's reward
// action, lowers the day's allowance and resets the interstitial timer; a skipped ad pays
// nothing, a failed or unfilled one pays nothing and shows the "no ad" toast, and a day without
// ads left plays none. The simulated network's ad shows as the test ad window meanwhile.
#include <string>
#include <vector>

#include "game/ads/InsertADPacing.h"
#include "game/ui/panels/ads/AwardADButton.h"
#include "game/ui/panels/ads/UITestAdPanel.h"
#include "tests/game/ui/panels/ads/AdsFixture.h"

namespace {

using engine::sdk::AdFormat;
using engine::sdk::InterstitialMode;
using engine::sdk::RewardedMode;

// The text the toast must show for ADToast::kNoADKey. The toasts list holds the key itself, while
// Toast() reads this translated text from the window.
constexpr const char* kNoAdText = "No video available right now, try again later";

class AwardADButtonTest : public AdsFixture {
 protected:
  // Builds a small window with one real rewarded-ad button and hangs a counter on each of its
  // three callbacks: paid for the reward, onScreen for the ad showing, presses for the analytics
  // call. The counters are cleared after the first frame, so the tests start from zero with 50 ads
  // left.
  void SetUp() override {
    AdsFixture::SetUp();
    AddLayout("Test/AdWindow",
              "<Layout><Object name=\"AdWindow\" anchors=\"stretch\"><UIBase/>"
              "<Object name=\"Ad\" size=\"300,120\"><Image/><AwardADButton adInfo=\"01\"/></Object>"
              "</Object></Layout>");
    main = OpenMainScreen();  // its flying-icon layer puts the test ad up
    window = mgr->CreateUIByPath("Test/AdWindow", true);
    ASSERT_NE(window, nullptr);
    button = window->Find("Ad")->GetComponent<AwardADButton>();
    ASSERT_NE(button, nullptr);
    button->onClick.AddListener([this] { ++paid; });
    button->SuccessShowBack = [this] { ++onScreen; };
    button->AnalysisCallBack = [this] { ++presses; };
    Frames(1);  // the button takes its resting scale
    paid = onScreen = presses = 0;
    center->SetADNumber(50);
  }

  // An interstitial is due: only a watched rewarded ad puts it off.
  void InterstitialDue() {
    // Sets the pacing as if an interstitial were waiting. The 42 is just a value other than zero,
    // so that a reset of the timer can be told from a timer left alone.
    InsertADPacing& pacing = center->Pacing();
    pacing.BIInsertADReturn = true;
    pacing.HasInsertAD = true;
    pacing.TadTimer = 42.0f;
  }
  bool TestAdUp() const { return UITestAdPanel::IsOpen(); }

  UIMainPanel* main = nullptr;
  engine::SceneObject* window = nullptr;
  AwardADButton* button = nullptr;
  int paid = 0, onScreen = 0, presses = 0;
};

TEST_F(AwardADButtonTest, OnlyAWatchedAdPaysLowersTheAllowanceAndPutsOffTheInterstitial) {
  struct Case {
    RewardedMode mode;
    int paid;
    int onScreen;
    bool toast;
  };
  // A skipped ad did reach the screen, so it counts as shown but pays nothing and gives no toast.
  // A failed or unfilled one never shows, and the toast is its only trace.
  const Case cases[] = {{RewardedMode::Reward, 1, 1, false},
                        {RewardedMode::Skip, 0, 1, false},
                        {RewardedMode::Fail, 0, 0, true},
                        {RewardedMode::NotReady, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::sdk::ToString(c.mode));
    // The behaviour is set before the load because it also decides whether the network fills the
    // request.
    Behave(c.mode, InterstitialMode::Show);
    LoadRewarded();
    InterstitialDue();
    center->SetADNumber(50);
    paid = onScreen = 0;
    toasts.clear();
    // The network's count runs on across the cases, so each one compares against its own starting
    // value.
    const int shows = Network().GetShowCount(AdFormat::Rewarded);

    button->Click();
    EXPECT_EQ(paid, 0) << "the press itself never pays";
    Run(0.2f);
    EXPECT_EQ(TestAdUp(), c.onScreen == 1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Toast(), c.toast ? kNoAdText : "");
    // With the 0.2 s before it this makes 3.7 s, longer than the 3 s ad, so an ad that runs to its
    // end has closed and reported by now.
    Run(kAdSeconds + 0.5f);
    EXPECT_FALSE(TestAdUp());
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(onScreen, c.onScreen);
    EXPECT_EQ(Network().GetShowCount(AdFormat::Rewarded) - shows, c.onScreen);
    // Only the watched ad costs one of the day's ads: 50 becomes 49 there and stays 50 in the
    // other three cases.
    EXPECT_EQ(center->GetADNumber(), 50 - c.paid);
    EXPECT_EQ(center->Pacing().HasInsertAD, c.paid == 0);
    EXPECT_FLOAT_EQ(center->Pacing().TadTimer, c.paid ? 0.0f : 42.0f);
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{ADToast::kNoADKey} : std::vector<std::string>{});
  }
}

TEST_F(AwardADButtonTest, EveryPressIsCountedButAGreyButtonPlaysNoAd) {
  LoadRewarded();
  // The press reports this count as the value of its first event, so 4 must come back as the text
  // "4".
  Data().PlayADCountData.Count = 4;
  // The grey pass comes first: the press is counted and reported, yet no ad shows and no toast
  // appears. The same button then plays its ad once it is interactable.
  for (bool interactable : {false, true}) {
    SCOPED_TRACE(interactable ? "interactable" : "grey");
    button->SetInteractable(interactable);
    presses = paid = 0;
    sink.Drain();
    const int shows = Network().GetShowCount(AdFormat::Rewarded);
    button->Click();
    EXPECT_EQ(presses, 1);
    const std::vector<engine::sdk::AnalyticsEvent> events = sink.Drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "adcount_adcount");
    EXPECT_EQ(events.front().value, "4");
    Run(kAdSeconds + 0.5f);
    EXPECT_EQ(Network().GetShowCount(AdFormat::Rewarded) - shows, interactable ? 1 : 0);
    EXPECT_EQ(paid, interactable ? 1 : 0);
    EXPECT_TRUE(toasts.empty());
    LoadRewarded();
  }
}

TEST_F(AwardADButtonTest, EachWatchedAdUsesOneOfTheDaysAdsAndNoneIsPlayedPastThem) {
  center->SetADNumber(3);
  for (int watched = 1; watched <= 3; ++watched) {
    LoadRewarded();
    button->Click();
    Run(kAdSeconds + 0.5f);
    EXPECT_EQ(paid, watched);
    EXPECT_EQ(center->GetADNumber(), 3 - watched);
  }
  // An ad is loaded and ready here, so the refusals below can only come from the used-up allowance
  // and not from a lack of ads.
  LoadRewarded();
  for (int left : {0, -1}) {
    SCOPED_TRACE(left);
    center->SetADNumber(left);
    toasts.clear();
    const int shows = Network().GetShowCount(AdFormat::Rewarded);
    button->Click();
    EXPECT_EQ(toasts, std::vector<std::string>{ADToast::kNoADKey});
    EXPECT_EQ(Toast(), kNoAdText);
    Run(kAdSeconds + 0.5f);
    EXPECT_EQ(Network().GetShowCount(AdFormat::Rewarded), shows) << "no ad past the day's allowance";
    EXPECT_EQ(paid, 3);
    // A refused press leaves the allowance as it was, so 0 does not slide to -1.
    EXPECT_EQ(center->GetADNumber(), left);
  }
}

TEST_F(AwardADButtonTest, TheTestAdCountsDownAndItsCloseButtonEndsItUnpaid) {
  LoadRewarded();
  button->Click();
  Run(0.1f);
  ASSERT_TRUE(TestAdUp());
  auto* ad = dynamic_cast<UITestAdPanel*>(mgr->GetUIByPath(UITestAdPanel::kPath));
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->GetObject().GetParent(), mgr->GetUIParent(::UIType::TopUI));
  EXPECT_EQ(TextOf(ad->Kind.Get()), "rewarded");
  // The countdown rounds up: 0.1 s into a 3 s ad 2.9 s are left and it reads 3; a second later 1.9
  // s are left and it reads 2.
  EXPECT_EQ(TextOf(ad->Countdown.Get()), "3");
  EXPECT_FALSE(Shown(ad->CloseBtn)) << "no way out in the first second";
  Run(1.0f);
  EXPECT_EQ(TextOf(ad->Countdown.Get()), "2");
  ASSERT_TRUE(Shown(ad->CloseBtn));
  ad->CloseBtn->Click();
  Run(0.2f);
  EXPECT_FALSE(TestAdUp());
  EXPECT_FALSE(IsOpen(UITestAdPanel::kPath));
  // Runs past the moment the ad would have ended by itself, to catch a reward that arrives late.
  Run(kAdSeconds);
  EXPECT_EQ(paid, 0) << "closed before its end";
  EXPECT_EQ(onScreen, 1);
  EXPECT_EQ(center->GetADNumber(), 50);
  EXPECT_TRUE(toasts.empty()) << "a skipped ad is no failure";

  // Watched to its end, it closes by itself and pays.
  LoadRewarded();
  button->Click();
  // At 2.7 s the ad is still up and unpaid; the 0.5 s after that takes it past its 3 s.
  Run(kAdSeconds - 0.3f);
  EXPECT_TRUE(TestAdUp());
  EXPECT_EQ(paid, 0);
  Run(0.5f);
  EXPECT_FALSE(TestAdUp());
  EXPECT_EQ(paid, 1);
}

TEST_F(AwardADButtonTest, AWindowClosedWhileItsAdPlaysStillUsesTheAdButRunsNoAction) {
  LoadRewarded();
  button->Click();
  Run(0.5f);
  // Closes the window that owns the button while the ad stays up in its own window. The reward
  // action must not run for a closed window, but the provider still takes the ad off the
  // allowance, from 50 to 49. Neither window nor button is used after this line.
  mgr->Close(window->GetComponent<UIBase>()->GUID, true);
  Frames(1);
  ASSERT_FALSE(IsOpen("Test/AdWindow"));
  EXPECT_TRUE(TestAdUp());
  Run(kAdSeconds + 0.5f);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(center->GetADNumber(), 49) << "the ad was watched";
}

}  // namespace
