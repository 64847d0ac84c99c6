// The main screen: its counters and their "+N" texts, which feature buttons it offers, the idle
// hint and the lucky chance box.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/WindowRegistry.h"
#include "game/ui/panels/fly/UImainFlyText.h"
#include "game/ui/panels/main/UIPrizeShowcase.h"
#include "engine/ui/LayoutLint.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ui/panels/main/ScreenFixture.h"

namespace {

// The feature buttons: the window each opens, the event it sends, and whether it is a cash
// feature (hidden in restricted mode). None of these windows is part of the game yet.
struct Feature {
  // The key under which the layout lists the button. Button() and Field() resolve it on the opened
  // panel at run time, so a renamed field shows up as a null lookup in the tests, not as a compile
  // error.
  const char* field;
  const char* window;
  const char* event;
  bool cash;
};
// SetBtn is the one row with cash false, so it is the one button here that stays when IsChina is
// set. The hidden-button test and the click test both walk this table, so a new row is checked for
// both behaviours.
const Feature kFeatures[] = {
    {"SetBtn", "UISettingPanel", "btn_Setup", false},
    {"GamePlayBtn", "UITouristPanel", "btn_Tutorials", true},
    {"LeftAdBtn", "UIAwardSkinPanel", "btn_Skins", true},
    {"RightAdBtn", "UIAwardGameCoinPanel", "btn_Currency", true},
    {"SignInBtn", "UISigninPanel", "btn_Signin", true},
    {"PaypalBtn", "UICashOutPanel", "btn_Cashout", true},
    {"ScratchCardBtn", "UIScratchCardPanel", "btn_Scratchcard", true},
    {"EntityBtn", "UIEntityReddemPanel", "btn_GiftCenter", true},
    {"RaffleBtn", "UIRafflePanel", "btn_Raffle", true},
};

class UIMainPanelTest : public ScreenFixture {
 protected:
  // Stand-in windows: opening one only notes its class.
  void RegisterStandIn(const std::string& windowClass) {
    // The opener takes windowClass by value because it runs long after this call has returned. It
    // touches no fixture member apart from the static list, so a registration that outlives its
    // test still has something valid to write to. Returning null means a click adds no panel.
    WindowRegistry::Register(windowClass, [windowClass](const nlohmann::json&) -> UIBase* {
      opened.push_back(windowClass);
      return nullptr;
    });
  }
  static bool AnyRegistered(const std::vector<std::string>& classes) {
    return std::any_of(classes.begin(), classes.end(), [](const std::string& c) { return WindowRegistry::Has(c); });
  }

  static ScaleButton* Button(UIMainPanel* main, const char* field) {
    return engine::ui::LayoutFields::On(main->GetObject()).Get<ScaleButton>(field);
  }
  static engine::SceneObject* Field(UIMainPanel* main, const char* field) {
    return engine::ui::LayoutFields::On(main->GetObject()).Get(field);
  }

  // The "+N" labels under a counter's spot.
  static std::vector<UImainFlyText*> FlyTexts(const engine::WeakRef<engine::SceneObject>& spot) {
    // An unset spot gives an empty list, the same answer as a spot without labels. Tests that
    // expect a label therefore check for a size of exactly 1.
    std::vector<UImainFlyText*> out;
    if (spot) spot->GetComponentsInChildren(out, true);
    return out;
  }

  // Static, so entries carry over from one test to the next. Each check clears it just before the
  // click and then compares the whole list, which also catches a click that opens two windows.
  static inline std::vector<std::string> opened;
};

TEST_F(UIMainPanelTest, OpensWithTheStoredBalancesAndItsFlyingIconLayer) {
  // The flag picks the prefix of the opening event, flow_old_ or flow_new_. The balances are
  // written again in each pass before the screen opens, because their texts are expected to be
  // right without any change event.
  for (bool old : {false, true}) {
    SCOPED_TRACE(old ? "old player" : "new player");
    oldPlayer = old;
    Data().CoinNum = 1234567;
    Data().DiaNum = 67;
    Data().DollarsNum = 12.5f;
    Data().AmazonNum = 3.5f;
    UIMainPanel* main = OpenMainScreen();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(TextOf(main->CoinNum.Get()), "1,234,567");
    EXPECT_EQ(TextOf(main->DiaNum.Get()), "67");
    EXPECT_EQ(TextOf(main->DollarNum.Get()), "12.5");
    EXPECT_EQ(TextOf(main->AmazonNum.Get()), "3.5");
    EXPECT_EQ(main->GetObject().GetParent(), mgr->GetUIParent(::UIType::SceneUI));
    EXPECT_TRUE(IsOpen(UIResourcePath::UIFlyMainPanel));
    EXPECT_EQ(mgr->PanelCount(), 2);
    EXPECT_TRUE(Has(Events(), old ? "flow_old_Main" : "flow_new_Main"));
    mgr->CloseAll(true);
    Frames(1);
  }
}

// Each row starts from the same balances: 12345 coins, 67 gems, 12.5 dollars and 3.5 on the gift
// card. So +1000 coins settles at 13,345, -345 at 12,000, and +12.5 dollars at 25.0. A change of
// zero counts as no gain and shows no label.
TEST_F(UIMainPanelTest, ABalanceChangeCountsItsCounterUpAndShowsPlusNOnlyForAGain) {
  struct Case {
    const char* name;
    std::function<void()> change;
    // Pointers to members rather than to objects, because the table is built before any screen
    // exists and each case opens its own.
    engine::WeakRef<engine::ui::Text> UIMainPanel::*counter;
    engine::WeakRef<engine::SceneObject> UIMainPanel::*spot;
    const char* shown;  // the counter once settled
    const char* plus;   // the "+N" text, or "" for none
  };
  MyUserData& user = MyUserData::Instance();
  const Case cases[] = {
      {"coin gain", [&] { user.ChangeCoin(1000); }, &UIMainPanel::CoinNum, &UIMainPanel::coin, "13,345", "+1,000"},
      {"coin loss", [&] { user.ChangeCoin(-345); }, &UIMainPanel::CoinNum, &UIMainPanel::coin, "12,000", ""},
      {"coin zero", [&] { user.ChangeCoin(0); }, &UIMainPanel::CoinNum, &UIMainPanel::coin, "12,345", ""},
      {"gem gain", [&] { user.ChangeDia(3); }, &UIMainPanel::DiaNum, &UIMainPanel::dia, "70", "+3"},
      {"gem loss", [&] { user.ChangeDia(-7); }, &UIMainPanel::DiaNum, &UIMainPanel::dia, "60", ""},
      {"dollar gain", [&] { user.ChangeDollar(12.5f); }, &UIMainPanel::DollarNum, &UIMainPanel::dollar, "25.0",
       "+12.5"},
      {"dollar loss", [&] { user.ChangeDollar(-2.5f); }, &UIMainPanel::DollarNum, &UIMainPanel::dollar, "10.0", ""},
      {"gift-card gain", [&] { user.ChangeAmazon(3.0f); }, &UIMainPanel::AmazonNum, &UIMainPanel::amazon, "6.5",
       "+3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, otherwise the changes would add up: the coin loss would start from
    // 13,345 and miss its expected 12,000.
    Data().CoinNum = 12345;
    Data().DiaNum = 67;
    Data().DollarsNum = 12.5f;
    Data().AmazonNum = 3.5f;
    UIMainPanel* main = OpenMainScreen();
    ASSERT_NE(main, nullptr);
    const engine::ui::Text* counter = (main->*c.counter).Get();
    ASSERT_NE(counter, nullptr);
    const std::string before = counter->GetText();
    c.change();
    // Just a gain is checked at this moment. For a loss or a zero change the test looks at the
    // settled text and leaves open what shows in between.
    if (*c.plus) {
      EXPECT_EQ(counter->GetText(), before) << "a gain counts up from the old balance";
    }
    // The extra 0.05 s carries the clock past the last step of the count. The label must still
    // exist at that point, since it is read right after.
    Run(UIMainPanel::kCountUpTime + 0.05f);
    EXPECT_EQ(counter->GetText(), c.shown);

    const std::vector<UImainFlyText*> texts = FlyTexts(main->*c.spot);
    if (*c.plus) {
      ASSERT_EQ(texts.size(), 1u);
      ASSERT_GE(texts[0]->text.size(), 2u) << "a face and its shadow";
      // The face and the shadow are separate texts, so both must carry the new amount or the old
      // one would show behind it.
      for (const auto& label : texts[0]->text) EXPECT_EQ(TextOf(label.Get()), c.plus);
    } else {
      EXPECT_TRUE(texts.empty());
    }
    // No other counter moved and no other "+N" showed.
    for (auto spot : {&UIMainPanel::coin, &UIMainPanel::dia, &UIMainPanel::dollar, &UIMainPanel::amazon}) {
      if (spot != c.spot) {
        EXPECT_TRUE(FlyTexts(main->*spot).empty());
      }
    }
    mgr->CloseAll(true);
    Frames(1);
  }
}

// The "+N" of each counter, at the height of its rise and for the longest balances, sits on the
// screen just under its counter, beside the number and not over its digits; the layout lint finds
// nothing on the main screen then.
TEST_F(UIMainPanelTest, ThePlusNTextsEndBelowTheTopEdgeBesideTheirNumber) {
  // Set before the screen opens, because restricted mode hides the dollar and gift-card counters
  // and this test measures all four.
  center->IsChina = false;  // every counter shows
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  MyUserData& user = MyUserData::Instance();
  user.ChangeCoin(9999999);
  user.ChangeDia(9999999);
  user.ChangeDollar(99999.99f);
  user.ChangeAmazon(99999.99f);
  Run(0.55f);  // risen and holding
  struct Counter {
    engine::WeakRef<engine::ui::Text> UIMainPanel::*number;
    engine::WeakRef<engine::SceneObject> UIMainPanel::*spot;
  };
  for (const Counter& c : {Counter{&UIMainPanel::CoinNum, &UIMainPanel::coin}, Counter{&UIMainPanel::DiaNum, &UIMainPanel::dia},
                           Counter{&UIMainPanel::DollarNum, &UIMainPanel::dollar},
                           Counter{&UIMainPanel::AmazonNum, &UIMainPanel::amazon}}) {
    const std::vector<UImainFlyText*> texts = FlyTexts(main->*c.spot);
    ASSERT_EQ(texts.size(), 1u);
    const engine::ScreenRect label = engine::ui::RectTransform::Find(texts[0]->GetObject())->GetScreenRect();
    const engine::ScreenRect number =
        engine::ui::RectTransform::Find((main->*c.number)->GetObject())->GetScreenRect();
    // The number's parent object is the counter's background, and its rect is the reference for
    // the label's position.
    const engine::ScreenRect pill =
        engine::ui::RectTransform::Find(*(main->*c.number)->GetObject().GetParent())->GetScreenRect();
    SCOPED_TRACE(TextOf(texts[0]->text[0].Get()));
    EXPECT_GE(label.y, 0.0f) << "below the top edge";
    // Screen y grows downwards, so a label below the counter has the larger y. With a counter
    // whose bottom is at 100, the label's top edge may lie from 100 up to, but not including, 120.
    EXPECT_GE(label.y, pill.Bottom()) << "not over the counter's digits";
    EXPECT_LT(label.y, pill.Bottom() + 20.0f) << "right under its counter";
    EXPECT_GT(label.Center().x, pill.x);
    EXPECT_LT(label.Center().x, pill.Right());
    // Together with the centre checks this keeps the label near the digits: its centre lies within
    // the counter's width and its left edge starts before the number's rect ends.
    EXPECT_LT(label.x, number.Right());
    // It rises over the next-cube strip, not behind it: the branch holding it draws later.
    const engine::SceneObject* branch = &texts[0]->GetObject();
    while (branch->GetParent() != &main->GetObject()) branch = branch->GetParent();
    EXPECT_GT(branch->GetSiblingIndex(), main->GetObject().Find("UIDiceProcess")->GetSiblingIndex());
  }
  engine::ui::LintContext lint;
  lint.screen = {1080.0f, 1920.0f};
  std::vector<engine::ui::LintFinding> findings;
  engine::ui::LayoutLint::Check(lint, {&main->GetObject(), "UIMainPanel"}, findings);
  // Each finding is reported as its own failure and the loop goes on, so one run lists all of
  // them.
  for (const auto& f : findings) ADD_FAILURE() << f.path << " " << f.kind << ": " << f.reason;
}

TEST_F(UIMainPanelTest, ButtonsOfWindowsTheGameLacksAreHidden) {
  std::vector<std::string> windows{"UIBalloonBoxPanel"};
  for (const Feature& f : kFeatures) windows.push_back(f.window);
  if (AnyRegistered(windows)) GTEST_SKIP() << "an earlier test of this run registered a stand-in window";
  Data().CurPassNumber = 30;
  // With the tutorial step done, the missing window is what is left to hide the scratch-card
  // button.
  Data().GuideData.Guide_ForceScartch = 1;
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  for (const Feature& f : kFeatures) {
    SCOPED_TRACE(f.field);
    // Shown() is false for a null object too, so without this check a button missing from the
    // layout would pass as hidden.
    ASSERT_NE(Field(main, f.field), nullptr) << "the layout has the button";
    EXPECT_FALSE(Shown(Field(main, f.field)));
  }
  for (const char* plus : {"AddCoin", "AddDia", "AddDollar", "CashOutBtn"})
    EXPECT_FALSE(Shown(Field(main, plus))) << plus;
  // The lucky box would open the balloon box, which the game lacks too.
  main->LuckyChanceBoxStartMove();
  // The direct call above and the interval timer are two ways for the box to come out. Running one
  // second past the refresh time covers the second.
  Run(GameConfigMgr::BaseConfig->BalloonConfig.BalloonRefreshTime + 1.0f);
  EXPECT_FALSE(Shown(main->LuckyChanceBoxBtn));
  // The balances stay.
  EXPECT_TRUE(Shown(main->dollorObj));
  EXPECT_TRUE(Shown(main->AnamonObj));
}

TEST_F(UIMainPanelTest, ButtonsOfExistingWindowsOpenThemAndCashOnesHideInRestrictedMode) {
  for (const Feature& f : kFeatures) RegisterStandIn(f.window);
  Data().GuideData.Guide_ForceScartch = 1;
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "restricted" : "full");
    center->IsChina = restricted;
    UIMainPanel* main = OpenMainScreen();
    ASSERT_NE(main, nullptr);
    // Reading the events also empties the log. This call drops what opening the screen recorded,
    // so each click below can be compared with a list of exactly one event.
    Events();
    for (const Feature& f : kFeatures) {
      SCOPED_TRACE(f.field);
      ScaleButton* button = Button(main, f.field);
      ASSERT_NE(button, nullptr);
      // In full mode each row is offered. In restricted mode a row is offered if its cash flag is
      // false, which leaves SetBtn.
      const bool offered = !(restricted && f.cash);
      EXPECT_EQ(Shown(&button->GetObject()), offered);
      if (!offered) continue;
      opened.clear();
      // The counter runs on through the whole test, so each click is measured against its value
      // just before.
      const int pulses = haptics;
      button->Click();
      EXPECT_EQ(opened, std::vector<std::string>{f.window});
      EXPECT_EQ(Events(), std::vector<std::string>{f.event});
      EXPECT_EQ(haptics, pulses + 1) << "the click's feedback";
    }
    EXPECT_EQ(Shown(main->dollorObj), !restricted);
    EXPECT_EQ(Shown(main->AnamonObj), !restricted);
    for (const char* plus : {"AddCoin", "AddDia", "AddDollar"}) {
      SCOPED_TRACE(plus);
      EXPECT_EQ(Shown(Field(main, plus)), !restricted);
      if (restricted) continue;
      opened.clear();
      Button(main, plus)->Click();
      EXPECT_EQ(opened, std::vector<std::string>{"UICashOutPanel"});
    }
    EXPECT_FALSE(Shown(main->CashOutBtn)) << "it has no handler";
    mgr->CloseAll(true);
    Frames(1);
  }
}

TEST_F(UIMainPanelTest, TheScratchCardButtonWaitsForItsTutorialStep) {
  // Without a registered window the button would stay hidden in both passes, and the tutorial flag
  // would not be what decides.
  RegisterStandIn("UIScratchCardPanel");
  for (int done : {0, 1}) {
    Data().GuideData.Guide_ForceScartch = done;
    UIMainPanel* main = OpenMainScreen();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Shown(main->ScratchCardBtn), done == 1) << done;
    mgr->CloseAll(true);
    Frames(1);
  }
}

TEST_F(UIMainPanelTest, TheIdleHintBlinksThirtySecondsAfterTheLastLaunch) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->teachText);
  auto hint = [&] { return Shown(main->teachText); };
  auto launch = [] { EventManager::PostEvent(EventKey::CloseTeach); };

  Run(20.0f);
  EXPECT_FALSE(hint());
  launch();  // a launch 20 s in starts the wait again
  // This ends 49.8 s after opening but 29.8 s after the launch, so a hint still timed from opening
  // would already show. The next 0.3 s reaches 30.1 s and must bring it out.
  Run(29.8f);
  EXPECT_FALSE(hint());
  Run(0.3f);
  ASSERT_TRUE(hint());

  // The start values are swapped, low at 1 and high at 0, so the first sample replaces them. The
  // 120 frames must take in both a nearly clear and a nearly solid moment of the blink.
  float low = 1.0f, high = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    low = std::min(low, main->teachText->GetColor().a);
    high = std::max(high, main->teachText->GetColor().a);
  }
  EXPECT_LT(low, 0.1f);
  EXPECT_GT(high, 0.9f);
  // Showing already: it goes on blinking with the same tween, however long the player waits.
  const engine::Tween blinking = main->tweener;
  Run(45.0f);
  EXPECT_TRUE(hint());
  EXPECT_TRUE(main->tweener == blinking);
  EXPECT_TRUE(blinking.IsPlaying());

  launch();
  EXPECT_FALSE(hint());
  EXPECT_FALSE(blinking.IsActive());
  Run(29.8f);
  EXPECT_FALSE(hint());
  Run(0.3f);
  EXPECT_TRUE(hint());
}

TEST_F(UIMainPanelTest, TheLuckyBoxComesOutAtIntervalsFromItsRecordOnAndStaysItsTime) {
  RegisterStandIn("UIBalloonBoxPanel");
  const BalloonConfigData& balloon = GameConfigMgr::BaseConfig->BalloonConfig;
  const float every = static_cast<float>(balloon.BalloonRefreshTime);
  const float stay = static_cast<float>(balloon.BalloonStayTime);
  // The record minus one is used below as a locked value, so the record must be above zero. The
  // stay must exceed 1 s because the drift is measured one second after the box appears.
  ASSERT_GT(balloon.BalloonRefreshTimimg, 0);
  ASSERT_GT(stay, 1.0f);
  Data().CurPassNumber = balloon.BalloonRefreshTimimg - 1;
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  auto box = [&] { return Shown(main->LuckyChanceBoxBtn); };

  Run(every + 5.0f);
  EXPECT_FALSE(box()) << "below the record that unlocks it";
  Data().CurPassNumber = balloon.BalloonRefreshTimimg;
  // Time spent below the record does not count towards the interval: after more than a full
  // interval locked, the box still needs nearly another one from here.
  Run(every - 0.2f);
  EXPECT_FALSE(box());
  // Stops on the frame the box appears, so the position read next is still close to where its path
  // begins. The window allowed runs from 0.2 s before the interval ends to 0.1 s after.
  ASSERT_TRUE(RunUntil(box, 0.3f));
  const glm::vec3 start = main->LuckyChanceBoxBtn->GetTransform().GetPosition();
  EXPECT_LT(glm::length(start - main->originalBalloonPos), 3.0f) << "it starts where the screen placed it";
  Run(1.0f);
  EXPECT_GT(glm::length(main->LuckyChanceBoxBtn->GetTransform().GetPosition() - start), 1.0f)
      << "it drifts along its path";
  // One second of the stay has passed, so this reaches 0.2 s before its end. The 0.3 s after it
  // goes 0.1 s beyond.
  Run(stay - 1.0f - 0.2f);
  EXPECT_TRUE(box());
  Run(0.3f);
  EXPECT_FALSE(box()) << "left after its stay";
  EXPECT_FALSE(main->luckyChanceBoxBtnTweener.IsActive());

  // The merge logic can send it out at once; a second call while it is out changes nothing.
  ASSERT_TRUE(PlayHooks::LuckyChanceBoxStartMove);
  PlayHooks::LuckyChanceBoxStartMove();
  EXPECT_TRUE(box());
  Run(stay / 2.0f);
  // No frame runs between the two readings, so the timer can differ only if the second call
  // restarted the stay.
  const float left = main->luckyChanceBoxShowTimer;
  PlayHooks::LuckyChanceBoxStartMove();
  EXPECT_FLOAT_EQ(main->luckyChanceBoxShowTimer, left);

  // Tapping it pauses play, uses one of the day's boxes and opens the balloon box.
  Data().LuckyChanceBoxData.BoxCount = 5;
  // Play must be running before the tap, otherwise the Pause checked below could be left over from
  // earlier.
  gameMain->ChangeState(GameState::Normal);
  opened.clear();
  ScaleButton* tap = main->LuckyChanceBoxBtn->GetComponent<ScaleButton>();
  ASSERT_NE(tap, nullptr);
  tap->Click();
  EXPECT_EQ(opened, std::vector<std::string>{"UIBalloonBoxPanel"});
  EXPECT_EQ(gameMain->State, GameState::Pause);
  EXPECT_EQ(Data().LuckyChanceBoxData.BoxCount.Value(), 4);
  EXPECT_FALSE(box());
  EXPECT_FALSE(main->luckyChanceBoxBtnTweener.IsActive());
  // Until its stay ends or the balloon box hands it back, it counts as out.
  main->LuckyChanceBoxStartMove();
  EXPECT_FALSE(box());
  // Handing the box back starts a new full interval from this moment, so it is due after the
  // refresh time and not at once.
  main->RefreshLuckyChanceBox();
  Run(every - 0.2f);
  EXPECT_FALSE(box());
  Run(0.3f);
  EXPECT_TRUE(box());
}

TEST_F(UIMainPanelTest, InRestrictedModeNoLuckyBoxComesOut) {
  // The window exists and the record is set, so a box that stays hidden is held back by the mode.
  // Both the direct call and the timer are tried.
  RegisterStandIn("UIBalloonBoxPanel");
  center->IsChina = true;
  Data().CurPassNumber = 30;
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  main->LuckyChanceBoxStartMove();
  EXPECT_FALSE(Shown(main->LuckyChanceBoxBtn));
  Run(GameConfigMgr::BaseConfig->BalloonConfig.BalloonRefreshTime + 1.0f);
  EXPECT_FALSE(Shown(main->LuckyChanceBoxBtn));
  EXPECT_FALSE(Shown(main->dollorObj));
}

// The prize showcase on the prize-centre button: prize 0 at opening, then the next prize every
// 3 s of game time, popping in from nothing, round to prize 0 again; in restricted mode it stays
// on the button's laid-out picture.
TEST_F(UIMainPanelTest, ThePrizeShowcaseCyclesTheTwelvePrizesEveryThreeSeconds) {
  RegisterStandIn("UIEntityReddemPanel");
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "restricted" : "full");
    center->IsChina = restricted;
    UIMainPanel* main = OpenMainScreen();
    ASSERT_NE(main, nullptr);
    engine::SceneObject* spot = Field(main, "EntityImg");
    ASSERT_NE(spot, nullptr);
    auto* showcase = spot->GetComponent<UIPrizeShowcase>();
    auto* image = spot->GetComponent<engine::ui::Image>();
    ASSERT_NE(showcase, nullptr);
    ASSERT_NE(image, nullptr);
    if (restricted) {
      // Three intervals are long enough for several changes, so an unchanged picture means that
      // the cycle is not running.
      Run(3.0f * UIPrizeShowcase::kInterval);
      EXPECT_EQ(image->GetSprite(), "PrizeBox") << "no showcase runs in restricted mode";
      EXPECT_EQ(showcase->Shown(), "");
    } else {
      ASSERT_TRUE(Shown(main->EntityBtn));
      EXPECT_EQ(image->GetAtlas(), "Prize");
      EXPECT_EQ(image->GetSprite(), "Prize_0");
      EXPECT_FLOAT_EQ(spot->GetTransform().GetLocalScale().x, UIPrizeShowcase::kPopScale) << "the size the next ones pop to";
      std::vector<std::string> seen;
      for (int turn = 0; turn < 12; ++turn) {
        const std::string before = image->GetSprite();
        Run(UIPrizeShowcase::kInterval - 0.3f);
        EXPECT_EQ(image->GetSprite(), before) << "a prize stays its 3 s";
        // The change must come within 0.6 s, from 0.3 s before the interval is up. RunUntil stops
        // on the frame that shows it, which the scale check below needs to catch the prize while
        // it is still small.
        ASSERT_TRUE(RunUntil([&] { return image->GetSprite() != before; }, 0.6f)) << "turn " << turn;
        seen.push_back(image->GetSprite());
        if (turn == 0) {
          EXPECT_LT(spot->GetTransform().GetLocalScale().x, 0.5f) << "each new prize pops in from nothing";
          Run(0.3f);
          EXPECT_FLOAT_EQ(spot->GetTransform().GetLocalScale().x, UIPrizeShowcase::kPopScale);
        }
      }
      std::vector<std::string> want;
      // The sequence starts at 1 because prize 0 was already showing at opening. The remainder
      // brings the last turn round: 11 stays 11, and 12 % 12 gives Prize_0.
      for (int i = 1; i <= 12; ++i) want.push_back("Prize_" + std::to_string(i % 12));
      EXPECT_EQ(seen, want);
    }
    mgr->CloseAll(true);
    Frames(1);
  }
}

}  // namespace
