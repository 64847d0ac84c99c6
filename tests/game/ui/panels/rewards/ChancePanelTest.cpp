// The four reward chance windows (coins, gems, dollars, gift card): what each offers with and
// without rewarded ads left, how the ad multiplies the base by the rate the reel stops on, how the
// reward reaches the balance (only when the last flying icon lands), what a refusal pays and when
// it shows the interstitial break, and what each window announces when it closes.
#include <cmath>
#include <string>

#include <algorithm>

#include "engine/platform/sdk/AdNetwork.h"
#include "game/ads/ADMgr.h"
#include "game/ads/AppLovinADConfig.h"
#include "game/ads/AppLovinADMgr.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/rewards/UIAmazonChancePanel.h"
#include "game/ui/panels/rewards/UICoinChancePanel.h"
#include "game/ui/panels/rewards/UIDiaChancePanel.h"
#include "game/ui/panels/rewards/UIDollarsChancePanel.h"
#include "game/ui/panels/rewards/UIRollItem.h"
#include "game/ui/panels/rewards/UIRollList.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

// One window as the tests see it. `open` makes the offer that shows the ad button while ads are
// left; the accessors read what differs between the windows.
struct ChanceWindow {
  const char* name;
  const char* key;
  std::function<UIChancePanelBase*()> open;
  std::function<float(UIChancePanelBase&)> base;
  std::function<engine::WeakRef<engine::SceneObject>(UIChancePanelBase&)> reelGroup;
  std::function<engine::WeakRef<ScaleButton>(UIChancePanelBase&)> freeBtn;  // none: no free button
  std::function<double(PlayerData&)> balance;
  std::function<engine::WeakRef<engine::ui::Text>(UIMainPanel&)> counter;
  std::function<std::string(double)> counterText;
  std::function<std::vector<ItemRateWeightData>&()> rates;  // what the watched ad draws from
  bool wholePayout;    // paid in whole units (the gift card pays its exact amount)
  int newCubeOnClose;  // "NewCubeNumber" posts when it closes (outside restricted mode)
  bool showWithoutAds;  // the show event is sent also when only the get button is offered
  const char *showEvent, *clickEvent, *successEvent, *completeEvent;  // new player
};

template <class T>
T& As(UIChancePanelBase& p) {
  return dynamic_cast<T&>(p);
}

const std::vector<ChanceWindow>& Windows() {
  static const std::vector<ChanceWindow> windows = {
      {"coins", UIResourcePath::UICoinChancePanel, [] { return UICoinChancePanel::OpenPanel(8); },
       [](UIChancePanelBase& p) { return As<UICoinChancePanel>(p).coinCount; },
       [](UIChancePanelBase& p) { return p.RollMachineObj; }, nullptr,
       [](PlayerData& d) { return static_cast<double>(d.CoinNum.Value()); },
       [](UIMainPanel& m) { return m.CoinNum; }, UIMainPanel::CoinText,
       []() -> std::vector<ItemRateWeightData>& { return GameConfigMgr::RateWeightConfig->CompositeCoinRateWeightDatas; },
       true, 0, false, "ad_new_128BigCube_show", "ad_new_128BigCube_click", "ad_128BigCube_success",
       "ad_128BigCube_complete"},
      {"gems, first time", UIResourcePath::UIDiaChancePanel, [] { return UIDiaChancePanel::OpenPanel(8, true); },
       [](UIChancePanelBase& p) { return As<UIDiaChancePanel>(p).DiaCount; },
       [](UIChancePanelBase& p) { return As<UIDiaChancePanel>(p).rolllist; },
       [](UIChancePanelBase& p) { return As<UIDiaChancePanel>(p).FreeBtn; },
       [](PlayerData& d) { return static_cast<double>(d.DiaNum.Value()); },
       [](UIMainPanel& m) { return m.DiaNum; }, UIMainPanel::CoinText,
       []() -> std::vector<ItemRateWeightData>& { return GameConfigMgr::RateWeightConfig->DiaRateWeightDatas; },
       true, 1, false, "ad_new_NewCubeGem_show", "ad_new_NewCubeGem_click", "ad_NewCubeGem_success",
       "ad_128FreeGoldGem_complete"},
      {"gems, again", UIResourcePath::UIDiaChancePanel, [] { return UIDiaChancePanel::OpenPanel(8, false); },
       [](UIChancePanelBase& p) { return As<UIDiaChancePanel>(p).DiaCount; },
       [](UIChancePanelBase& p) { return As<UIDiaChancePanel>(p).rolllist; },
       [](UIChancePanelBase& p) { return As<UIDiaChancePanel>(p).FreeBtn; },
       [](PlayerData& d) { return static_cast<double>(d.DiaNum.Value()); },
       [](UIMainPanel& m) { return m.DiaNum; }, UIMainPanel::CoinText,
       []() -> std::vector<ItemRateWeightData>& { return GameConfigMgr::RateWeightConfig->CompositeCashRateWeightDatas; },
       true, 0, false, "ad_new_128FreeGoldGem_show", "ad_new_128FreeGoldGem_click", "ad_128FreeGoldGem_success",
       "ad_128FreeGoldGem_complete"},
      {"dollars", UIResourcePath::UIDollarsChancePanel, [] { return UIDollarsChancePanel::OpenPanel(11); },
       [](UIChancePanelBase& p) { return As<UIDollarsChancePanel>(p).DiaCount; },
       [](UIChancePanelBase& p) { return As<UIDollarsChancePanel>(p).rolllist; },
       [](UIChancePanelBase& p) { return As<UIDollarsChancePanel>(p).FreeBtn; },
       [](PlayerData& d) { return static_cast<double>(d.DollarsNum.Value()); },
       [](UIMainPanel& m) { return m.DollarNum; }, UIMainPanel::DollarText,
       []() -> std::vector<ItemRateWeightData>& { return GameConfigMgr::RateWeightConfig->DiaRateWeightDatas; },
       true, 1, true, "ad_new_NewCubeMultiReward_show", "ad_new_NewCubeMultiReward_click",
       "ad_NewCubeMultiReward_success", "ad_NewCubeMultiReward_complete"},
      {"gift card", UIResourcePath::UIAmazonChancePanel, [] { return UIAmazonChancePanel::OpenPanel(true, false); },
       [](UIChancePanelBase& p) { return As<UIAmazonChancePanel>(p).amazonCount; },
       [](UIChancePanelBase& p) { return p.RollMachineObj; }, nullptr,
       [](PlayerData& d) { return static_cast<double>(d.AmazonNum.Value()); },
       [](UIMainPanel& m) { return m.AmazonNum; }, UIMainPanel::DollarText,
       []() -> std::vector<ItemRateWeightData>& { return GameConfigMgr::RateWeightConfig->CompositeAmazonRateWeightDatas; },
       false, 0, true, "ad_new_128BigCube_show", "ad_new_128BigCube_click", "ad_128BigCube_success",
       "ad_128BigCube_complete"},
      {"gift-card bubble", UIResourcePath::UIAmazonChancePanel, [] { return UIAmazonChancePanel::OpenPanel(false, false); },
       [](UIChancePanelBase& p) { return As<UIAmazonChancePanel>(p).amazonCount; },
       [](UIChancePanelBase& p) { return p.RollMachineObj; }, nullptr,
       [](PlayerData& d) { return static_cast<double>(d.AmazonNum.Value()); },
       [](UIMainPanel& m) { return m.AmazonNum; }, UIMainPanel::DollarText,
       []() -> std::vector<ItemRateWeightData>& { return GameConfigMgr::RateWeightConfig->AmazonBubbleRateWeight; },
       false, 0, true, "ad_new_AmazonBubble_show", "ad_new_AmazonBubble_click", "ad_AmazonBubble_success",
       "ad_AmazonBubble_complete"},
  };
  return windows;
}

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

class ChancePanelTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    main = OpenMainScreen();
    Events();
  }

  UIChancePanelBase* Open(const ChanceWindow& w, int adsLeft) {
    center->SetADNumber(adsLeft);
    UIChancePanelBase* panel = w.open();
    EXPECT_NE(panel, nullptr) << w.name;
    Frames(1);  // the window's first frame wires its buttons
    return panel;
  }

  // What a payout of `amount` adds to the balance.
  static double Paid(const ChanceWindow& w, double amount) { return w.wholePayout ? std::trunc(amount) : amount; }

  // Lets the icons land; the balance and its counter must stay put while they fly, then the
  // balance grows by `expected` and the main screen's counter counts up to it.
  void ExpectArrives(const ChanceWindow& w, double before, double expected) {
    ASSERT_TRUE(AnyInFlight()) << "no reward icons flying";
    const std::string counterBefore = TextOf(w.counter(*main).Get());
    EXPECT_TRUE(LandIcons(
        [&] { return w.balance(Data()) == before && TextOf(w.counter(*main).Get()) == counterBefore; }));
    EXPECT_NEAR(w.balance(Data()), before + expected, 1e-4);
    Run(UIMainPanel::kCountUpTime + 0.1f);
    EXPECT_EQ(TextOf(w.counter(*main).Get()), w.counterText(w.balance(Data())));
  }

  // The text of the reel slot that stands in the centre now.
  static std::string CentreLabel(UIChancePanelBase& p) {
    UIRollList* reel = p.rollMachine.Get();
    UIRollItem* centre = reel ? reel->ItemAt(reel->centerIndex) : nullptr;
    engine::SceneObject* label = centre ? centre->GetObject().Find("Rate") : nullptr;
    return label ? TextOf(label->GetComponent<engine::ui::Text>()) : "<none>";
  }

  UIMainPanel* main = nullptr;
};

TEST_F(ChancePanelTest, AWatchedAdPaysTheBaseTimesTheRateTheReelStopsOn) {
  for (const ChanceWindow& w : Windows())
    for (float rate : {1.5f, 10.0f}) {
      SCOPED_TRACE(std::string(w.name) + " x" + std::to_string(rate));
      ForceRate(w.rates(), rate);
      newCubes = 0;
      Events();  // the balance reports of the previous payout
      UIChancePanelBase* panel = Open(w, 5);
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(Shown(panel->ADBtn));
      EXPECT_TRUE(Shown(w.reelGroup(*panel)));
      EXPECT_FALSE(Shown(panel->GetBtn));
      EXPECT_EQ(gameMain->State, GameState::Pause);
      EXPECT_EQ(Events(), std::vector<std::string>{w.showEvent});
      const double before = w.balance(Data());

      panel->ADBtn->Click();
      EXPECT_EQ(Events(), (std::vector<std::string>{w.clickEvent, w.successEvent, w.completeEvent}));
      EXPECT_FALSE(Shown(panel->ADBtn));
      EXPECT_FALSE(Shown(panel->CloseBtn));
      const float base = w.base(*panel);  // the gem window draws its base again at this point
      ASSERT_GT(base, 0.0f);
      bool refusable = false;  // no no-thanks button once the ad paid, also not the gems' late one
      ASSERT_TRUE(RunUntil(
          [&] {
            refusable = refusable || Shown(panel->CloseBtn);
            return AnyInFlight();
          },
          5.0f))
          << "the reel and count-up never paid";
      EXPECT_FALSE(refusable);
      EXPECT_EQ(CentreLabel(*panel), RateLabel(rate));
      const double expected = Paid(w, base * rate);
      const std::string shown = TextOf(panel->Number.Get());
      EXPECT_EQ(shown, w.wholePayout ? UIChancePanelBase::PlusInt(base * rate) : UIAmazonChancePanel::AmountText(base * rate));
      ExpectArrives(w, before, expected);
      EXPECT_FALSE(IsOpen(w.key));
      EXPECT_EQ(gameMain->State, GameState::Normal);
      EXPECT_EQ(newCubes, w.newCubeOnClose);
      EXPECT_TRUE(breaks.empty());
    }
}

TEST_F(ChancePanelTest, WithTheShippedTablesTheReelShowsTheRateThatIsPaid) {
  for (uint64_t seed : {1u, 2u, 3u})
    for (const ChanceWindow& w : Windows()) {
      SCOPED_TRACE(std::string(w.name) + " seed " + std::to_string(seed));
      scene.GetRandom().Seed(seed);
      UIChancePanelBase* panel = Open(w, 5);
      ASSERT_NE(panel, nullptr);
      const double before = w.balance(Data());
      panel->ADBtn->Click();
      const float base = w.base(*panel);
      ASSERT_TRUE(RunUntil([&] { return AnyInFlight(); }, 5.0f));
      const std::string label = CentreLabel(*panel);
      ASSERT_EQ(label.rfind("x", 0), 0u) << label;
      const float rate = std::stof(label.substr(1));
      ExpectArrives(w, before, Paid(w, base * rate));
    }
}

TEST_F(ChancePanelTest, TheAmountCountsUpInWholeNumbersAndADollarPayoutIsWholeDollars) {
  for (ItemRateWeightData& row : GameConfigMgr::RateWeightConfig->DiaRateWeightDatas) row.AAA = {{1.5f, 1, 0}};
  for (AwardBaseData& row : GameConfigMgr::BaseConfig->DiaAwardConfigDatas)
    if (row.Number == 11) row.AwardCount = 3;
  auto* panel = static_cast<UIDollarsChancePanel*>(Open(Windows()[3], 5));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextOf(panel->Number.Get()), "+3");
  const float before = Data().DollarsNum.Value();
  panel->ADBtn->Click();
  std::vector<std::string> texts;
  ASSERT_TRUE(RunUntil(
      [&] {
        const std::string t = TextOf(panel->Number.Get());
        if (texts.empty() || texts.back() != t) texts.push_back(t);
        return AnyInFlight();
      },
      5.0f));
  EXPECT_EQ(texts, (std::vector<std::string>{"+3", "+4"}));
  ASSERT_TRUE(LandIcons([&] { return Data().DollarsNum.Value() == before; }));
  EXPECT_FLOAT_EQ(Data().DollarsNum.Value(), before + 4.0f);
}

TEST_F(ChancePanelTest, ARateOffTheReelIsShownOnTheReelWhereItStops) {
  const ChanceWindow& w = Windows()[0];
  ForceRate(w.rates(), 3.0f);
  UIChancePanelBase* panel = Open(w, 5);
  ASSERT_NE(panel, nullptr);
  const double before = w.balance(Data());
  const float base = w.base(*panel);
  panel->ADBtn->Click();
  ASSERT_TRUE(RunUntil([&] { return AnyInFlight(); }, 5.0f));
  EXPECT_EQ(CentreLabel(*panel), "x3") << "the nearest slot (x2) shows the rate paid";
  ExpectArrives(w, before, std::trunc(base * 3.0f));
}

TEST_F(ChancePanelTest, WithoutAdsLeftOnlyTheGetButtonIsOfferedAndItPaysTheBaseAndCloses) {
  InterstitialDue();  // taking the reward is not a refusal: no break
  for (int adsLeft : {0, -1})
    for (const ChanceWindow& w : Windows()) {
      SCOPED_TRACE(std::string(w.name) + " ads " + std::to_string(adsLeft));
      newCubes = 0;
      Events();
      UIChancePanelBase* panel = Open(w, adsLeft);
      ASSERT_NE(panel, nullptr);
      EXPECT_FALSE(Shown(panel->ADBtn));
      EXPECT_FALSE(Shown(w.reelGroup(*panel)));
      if (w.freeBtn) {
        EXPECT_FALSE(Shown(w.freeBtn(*panel)));
      }
      ASSERT_TRUE(Shown(panel->GetBtn));
      Run(3.2f);  // the gem window's late no-thanks button does not come either
      EXPECT_FALSE(Shown(panel->CloseBtn));
      EXPECT_EQ(Has(Events(), w.showEvent), w.showWithoutAds);

      const double before = w.balance(Data());
      const float base = w.base(*panel);
      ASSERT_GT(base, 0.0f);
      panel->GetBtn->Click();
      panel->GetBtn->Click();  // a second tap during the close pays nothing more
      ExpectArrives(w, before, Paid(w, base));
      EXPECT_FALSE(IsOpen(w.key));
      EXPECT_EQ(gameMain->State, GameState::Normal);
      EXPECT_EQ(newCubes, w.newCubeOnClose);
      EXPECT_TRUE(breaks.empty());
      EXPECT_EQ(mgr->PanelCount(), 2);
    }
}

TEST_F(ChancePanelTest, RefusingPaysTheBaseAndShowsTheBreakOnlyWhenOneIsDue) {
  enum class Pacing { NotDue, Due, Restricted };
  for (Pacing pacing : {Pacing::NotDue, Pacing::Due, Pacing::Restricted})
    for (const ChanceWindow& w : Windows()) {
      const bool breakShown = pacing != Pacing::NotDue;
      SCOPED_TRACE(std::string(w.name) + (pacing == Pacing::NotDue ? " not due" : pacing == Pacing::Due ? " due" : " restricted"));
      if (pacing == Pacing::Due)
        InterstitialDue();
      else
        NoInterstitial();
      center->IsChina = pacing == Pacing::Restricted;
      newCubes = 0;
      breaks.clear();
      adLog.clear();
      UIChancePanelBase* panel = Open(w, 5);
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(Has(adLog, "LoadInsertAD:08"), breakShown);  // prepared at opening
      const bool lateClose = std::string(w.key) == UIResourcePath::UIDiaChancePanel;
      if (lateClose) {
        Run(2.9f);
        EXPECT_FALSE(Shown(panel->CloseBtn));
        Run(0.2f);
      }
      ASSERT_TRUE(Shown(panel->CloseBtn));

      const double before = w.balance(Data());
      const float base = w.base(*panel);
      panel->CloseBtn->Click();
      EXPECT_EQ(breaks, breakShown ? std::vector<std::string>{"08"} : std::vector<std::string>{});
      ExpectArrives(w, before, Paid(w, base));
      EXPECT_FALSE(IsOpen(w.key));
      EXPECT_EQ(gameMain->State, GameState::Normal);
      // The coin window announces the next cube only in restricted mode.
      const bool coins = std::string(w.key) == UIResourcePath::UICoinChancePanel;
      EXPECT_EQ(newCubes, coins && pacing == Pacing::Restricted ? 1 : w.newCubeOnClose);
    }
}

TEST_F(ChancePanelTest, AnAdThatDoesNotPayLeavesTheOfferAsItWas) {
  StandInAwardADButton::adPays = false;
  for (const ChanceWindow& w : Windows()) {
    SCOPED_TRACE(w.name);
    UIChancePanelBase* panel = Open(w, 5);
    ASSERT_NE(panel, nullptr);
    Run(3.1f);
    Events();
    const double before = w.balance(Data());
    panel->ADBtn->Click();
    Run(3.0f);
    EXPECT_EQ(Events(), std::vector<std::string>{w.clickEvent});
    EXPECT_TRUE(Shown(panel->ADBtn));
    EXPECT_TRUE(Shown(panel->CloseBtn));
    EXPECT_FALSE(AnyInFlight());
    EXPECT_EQ(w.balance(Data()), before);
    panel->CloseBtn->Click();  // the way out still works
    ExpectArrives(w, before, Paid(w, w.base(*panel)));
    EXPECT_FALSE(IsOpen(w.key));
  }
}

// A reward window prepares the interstitial its refusal may show. The real provider reports each
// interstitial that loads exactly once, by player group, and none that fails to load or is not
// filled; the window's own load callback reports nothing more.
TEST_F(ChancePanelTest, ALoadedInterstitialIsReportedOnceAndOneThatDoesNotLoadNever) {
  InterstitialDue();
  engine::sdk::AdNetwork network;
  auto config = std::make_shared<AppLovinADConfig>();
  config->isEnabled = true;
  config->rewardADID = "rw";
  config->insertADID = "in";
  config->bannerADID = "bn";
  ADMgr* hub = ADMgr::Instance();
  hub->ADBases.clear();
  hub->ADBases.push_back(std::make_unique<AppLovinADMgr>(network));
  hub->ADBases.back()->Init(config);
  auto tick = [&](float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.05f) network.Tick(0.05f);
  };
  tick(0.1f);
  struct Case {
    engine::sdk::InterstitialMode mode;
    bool old;
    int reports;
  };
  for (const Case c : {Case{engine::sdk::InterstitialMode::Show, false, 1}, Case{engine::sdk::InterstitialMode::Show, true, 1},
                       Case{engine::sdk::InterstitialMode::NotReady, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << (c.old ? " old player" : " new player"));
    engine::sdk::AdBehaviour behaviour;
    behaviour.interstitial = c.mode;
    behaviour.loadSeconds = 0.3f;
    network.SetBehaviour(behaviour);
    oldPlayer = c.old;
    Events();
    UIChancePanelBase* panel = Open(Windows()[0], 5);
    ASSERT_NE(panel, nullptr);
    tick(1.0f);
    const std::vector<std::string> sent = Events();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c.old ? "interad_old_success" : "interad_new_success"), c.reports);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c.old ? "interad_new_success" : "interad_old_success"), 0);
    mgr->Close(panel->GUID, true);
    Frames(1);
  }
  hub->ADBases.clear();
}

// The dollar and gem windows by the cube number: 4 offers the get button with the tutorial hand,
// 5 a free multiplier with the hand, a higher cube the ad (with no-thanks at once for dollars,
// 3 s later for gems).
TEST_F(ChancePanelTest, TheFirstCubesOfTheTutorialOfferTheGetAndFreeButtonsWithTheHand) {
  struct Kind {
    const char* name;
    std::function<UIChancePanelBase*(int)> open;
    std::function<engine::WeakRef<ScaleButton>(UIChancePanelBase&)> freeBtn;
    std::function<float(UIChancePanelBase&)> base;
    std::function<double(PlayerData&)> balance;
  } kinds[] = {
      {"dollars", [](int n) { return UIDollarsChancePanel::OpenPanel(n); },
       [](UIChancePanelBase& p) { return As<UIDollarsChancePanel>(p).FreeBtn; },
       [](UIChancePanelBase& p) { return As<UIDollarsChancePanel>(p).DiaCount; },
       [](PlayerData& d) { return static_cast<double>(d.DollarsNum.Value()); }},
      {"gems", [](int n) { return UIDiaChancePanel::OpenPanel(n, true); },
       [](UIChancePanelBase& p) { return As<UIDiaChancePanel>(p).FreeBtn; },
       [](UIChancePanelBase& p) { return As<UIDiaChancePanel>(p).DiaCount; },
       [](PlayerData& d) { return static_cast<double>(d.DiaNum.Value()); }},
  };
  ForceRate(GameConfigMgr::RateWeightConfig->DiaRateWeightDatas, 2.0f);
  for (const Kind& k : kinds)
    for (int number : {4, 5}) {
      SCOPED_TRACE(std::string(k.name) + " cube " + std::to_string(number));
      center->SetADNumber(5);
      guides.clear();
      UIChancePanelBase* panel = k.open(number);
      ASSERT_NE(panel, nullptr);
      Frames(1);
      ScaleButton* hand = number == 4 ? panel->GetBtn.Get() : k.freeBtn(*panel).Get();
      ASSERT_NE(hand, nullptr);
      EXPECT_TRUE(hand->GetObject().IsActiveSelf());
      EXPECT_FALSE(Shown(panel->ADBtn));
      EXPECT_FALSE(Shown(panel->CloseBtn));
      EXPECT_EQ(Shown(panel->GetBtn), number == 4);
      EXPECT_EQ(Shown(k.freeBtn(*panel)), number == 5);
      Run(0.35f);
      EXPECT_TRUE(guides.empty());
      Run(0.1f);
      ASSERT_EQ(guides.size(), 1u);
      EXPECT_EQ(guides[0].HandImgPos.Get(), &hand->GetObject());
      EXPECT_EQ(guides[0].pos.Get(), &panel->GetObject());
      EXPECT_FALSE(guides[0].isBlack);
      EXPECT_EQ(guides[0].showPos, 2);
      ASSERT_TRUE(guides[0].maskBtnAction);

      // The hand's tap does what the button does: the base for cube 4, the multiplied base for 5.
      const double before = k.balance(Data());
      const float base = k.base(*panel);
      guides[0].maskBtnAction();
      ASSERT_TRUE(RunUntil([&] { return AnyInFlight(); }, 5.0f));
      EXPECT_TRUE(LandIcons([&] { return k.balance(Data()) == before; }));
      EXPECT_NEAR(k.balance(Data()), before + std::trunc(number == 4 ? base : base * 2.0f), 1e-4);
      Run(0.5f);
      EXPECT_FALSE(IsOpen(UIResourcePath::UIDollarsChancePanel));
      EXPECT_FALSE(IsOpen(UIResourcePath::UIDiaChancePanel));
    }
}

TEST_F(ChancePanelTest, TheHandDoesNotComeWhenTheButtonWasUsedFirstOrNoAdsAreLeft) {
  // No ads left: cube 4 still offers only the get button, without the hand.
  center->SetADNumber(0);
  UIDollarsChancePanel* getOnly = UIDollarsChancePanel::OpenPanel(4);
  ASSERT_NE(getOnly, nullptr);
  Run(1.0f);
  EXPECT_TRUE(guides.empty());
  mgr->Close(getOnly->GUID, true);
  // The free button tapped before the hand came: no hand over a window that is already paying.
  center->SetADNumber(5);
  auto* panel = UIDollarsChancePanel::OpenPanel(5);
  ASSERT_NE(panel, nullptr);
  Frames(1);
  panel->FreeBtn->Click();
  Run(1.0f);
  EXPECT_TRUE(guides.empty());
}

TEST_F(ChancePanelTest, AFirstTimeBubbleOfferPaysFiftyWithoutAMultiplier) {
  center->SetADNumber(5);
  UIAmazonChancePanel* panel = UIAmazonChancePanel::OpenPanel(false, true);
  ASSERT_NE(panel, nullptr);
  Frames(1);
  EXPECT_FALSE(Shown(panel->ADBtn));
  EXPECT_FALSE(Shown(panel->RollMachineObj));
  ASSERT_TRUE(Shown(panel->GetBtn));
  EXPECT_EQ(TextOf(panel->Number.Get()), "+50");
  EXPECT_EQ(Events(), std::vector<std::string>{"ad_new_AmazonBubble_show"});
  const float before = Data().AmazonNum.Value();
  panel->GetBtn->Click();
  ASSERT_TRUE(LandIcons([&] { return Data().AmazonNum.Value() == before; }));
  EXPECT_FLOAT_EQ(Data().AmazonNum.Value(), before + 50.0f);
}

}  // namespace

namespace {
// The number in a label such as "+12", "+0.8" or "x1.5".
double NumberIn(const std::string& text) {
  const size_t at = text.find_first_of("0123456789");
  return at == std::string::npos ? -1.0 : std::stod(text.substr(at));
}
}  // namespace

// Each window shows what it pays: the amount on the window, times the rate under the reel's
// marker when it stops, is the balance change (whole units where the window pays whole units),
// for the watched ad, the free multiplier and the plain get, with the shipped tables' own draws.
TEST_F(ChancePanelTest, EachWindowPaysTheAmountItShowsTimesTheRateUnderTheMarker) {
  enum class Path { Ad, Free, Get };
  for (const ChanceWindow& w : Windows())
    for (Path path : {Path::Ad, Path::Free, Path::Get}) {
      if (path == Path::Free && !w.freeBtn) continue;
      for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(std::string(w.name) + (path == Path::Ad ? " ad" : path == Path::Free ? " free" : " get") +
                     " seed " + std::to_string(seed));
        scene.GetRandom().Seed(static_cast<uint32_t>(seed));
        // The gift card pays fractions: a balance near its cash-out makes a small amount.
        Data().AmazonNum = 4.0f;
        center->SetADNumber(path == Path::Get ? 0 : 5);
        UIChancePanelBase* panel = nullptr;
        if (path == Path::Free && w.key == std::string(UIResourcePath::UIDollarsChancePanel))
          panel = UIDollarsChancePanel::OpenPanel(5);  // the tutorial's number: the free button
        else if (path == Path::Free)
          panel = UIDiaChancePanel::OpenPanel(5, w.name == std::string("gems, first time"));
        else
          panel = w.open();
        ASSERT_NE(panel, nullptr);
        Frames(1);
        const std::string shown = TextOf(panel->Number.Get());
        const double amount = NumberIn(shown);
        const double before = w.balance(Data());
        ScaleButton* button = path == Path::Ad ? panel->ADBtn.Get() : path == Path::Free ? w.freeBtn(*panel).Get() : panel->GetBtn.Get();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetObject().IsActiveInHierarchy()) << "the button is offered";
        button->Click();
        ASSERT_TRUE(RunUntil([&] { return AnyInFlight(); }, 5.0f)) << "nothing paid";
        const bool reel = path != Path::Get;
        const double rate = reel ? NumberIn(CentreLabel(*panel)) : 1.0;
        ASSERT_GT(rate, 0.0) << CentreLabel(*panel);
        ASSERT_TRUE(LandIcons([] { return true; }));
        const double change = w.balance(Data()) - before;
        const double want = w.wholePayout ? std::trunc(amount * rate + 1e-6) : amount * rate;
        EXPECT_NEAR(change, want, 1e-3) << "shown " << shown << " x" << rate;
        EXPECT_GT(change, 0.0) << "shown " << shown;
        Run(1.0f);
      }
    }
}

// An offer that comes while its window is still paying or closing the last one is not lost: it
// waits, opens when that window has gone, and pays as any other.
TEST_F(ChancePanelTest, AnOfferForAWindowThatIsStillClosingWaitsAndIsPaid) {
  for (const ChanceWindow& w : Windows()) {
    SCOPED_TRACE(w.name);
    Data().AmazonNum = 4.0f;
    center->SetADNumber(0);  // the plain get button
    UIChancePanelBase* first = w.open();
    ASSERT_NE(first, nullptr);
    Frames(1);
    const double before = w.balance(Data());
    const double firstAmount = NumberIn(TextOf(first->Number.Get()));
    const int64_t firstGuid = first->GUID;
    first->GetBtn->Click();
    Frames(2);  // paying and closing now
    ASSERT_NE(w.open(), nullptr) << "the new offer is taken";
    ASSERT_TRUE(RunUntil(
        [&] {
          UIBase* open = mgr->GetUIByPath(w.key);
          return open && open->GUID != firstGuid;
        },
        3.0f))
        << "the waiting offer opened its own window";
    auto* second = dynamic_cast<UIChancePanelBase*>(mgr->GetUIByPath(w.key));
    ASSERT_NE(second, nullptr);
    Frames(1);
    const double secondAmount = NumberIn(TextOf(second->Number.Get()));
    ASSERT_TRUE(second->GetBtn->GetObject().IsActiveInHierarchy());
    second->GetBtn->Click();
    Run(4.0f);
    ASSERT_TRUE(LandIcons([] { return true; }) || !AnyInFlight());
    EXPECT_FALSE(IsOpen(w.key));
    const double want = w.wholePayout ? std::trunc(firstAmount) + std::trunc(secondAmount) : firstAmount + secondAmount;
    EXPECT_NEAR(w.balance(Data()) - before, want, 1e-3) << "both offers paid";
    EXPECT_EQ(gameMain->State, GameState::Normal);
  }
}

// The glow disc behind the prize is drawn under the coloured header and the title (children draw
// in order), so the title stays white on colour.
TEST_F(ChancePanelTest, TheGlowLiesUnderTheHeaderAndTheTitle) {
  for (const ChanceWindow& w : Windows()) {
    SCOPED_TRACE(w.name);
    UIChancePanelBase* panel = Open(w, 5);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->Effects.empty());
    engine::SceneObject* glow = panel->Effects.front().Get();
    ASSERT_NE(glow, nullptr);
    engine::SceneObject* parent = glow->GetParent();
    ASSERT_NE(parent, nullptr);
    const auto children = parent->GetChildren();
    auto at = [&](const char* name) {
      for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->GetName() == name) return static_cast<int>(i);
      return -1;
    };
    ASSERT_GE(at("Header"), 0);
    ASSERT_GE(at("Title"), 0);
    EXPECT_LT(at("Glow"), at("Header"));
    EXPECT_LT(at("Glow"), at("Title"));
    panel->Hide();
    Run(1.0f);
  }
}
