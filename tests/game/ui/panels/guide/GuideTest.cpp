// The tutorial: the main screen's step table under its windows rule, the guide window's spotlight,
// typing and tap lock, and the cash-out window's requests and tutorial steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/WallClock.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Spotlight.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfigMgr.h"
#include "game/config/LanguageConfig.h"
#include "game/data/MyUserData.h"
#include "game/data/PlayerTime.h"
#include "game/ui/framework/WindowRegistry.h"
#include "game/ui/panels/cashout/CashOutWindows.h"
#include "game/ui/panels/cashout/UICashOutItem.h"
#include "game/ui/panels/cashout/UICashOutPanel.h"
#include "game/ui/panels/fly/UIFlyMainPanel.h"
#include "game/ui/panels/gameover/UIGamePlayPanel.h"
#include "game/ui/panels/guide/GuideSteps.h"
#include "game/ui/panels/guide/CircleGuidanceController.h"
#include "game/ui/panels/guide/GuideWindows.h"
#include "game/ui/panels/guide/RectGuidanceController.h"
#include "game/ui/panels/guide/UIGuideMask.h"
#include "game/ui/panels/guide/UIGuide_8Panel.h"
#include "game/ui/panels/guide/UIGuidePanel.h"
#include "game/ui/panels/main/MainGuideSteps.h"
#include "game/ui/panels/settings/LanguageSwitch.h"
#include "tests/game/ui/panels/main/ScreenFixture.h"

namespace {

class GuideTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    auto manual = std::make_unique<engine::ManualWallClock>(*engine::DateTime::Parse("12/24/2026 10:00:00"));
    clock = manual.get();
    scene.SetClock(std::move(manual));
    GuideSteps::ResetAll();
    RegisterGuideWindows();
    RegisterCashOutWindows();
    // The cash-out steps come after the first-play step of a new player.
    Data().GuideData.Guide_Play = 1;
  }
  void TearDown() override {
    GuideSteps::ResetAll();
    RewardHooks::OpenGuidePanel = nullptr;
    RewardHooks::MainCheckGuide = nullptr;
    RewardHooks::MainGuideReddemGameCoin = nullptr;
    ScreenFixture::TearDown();
  }
  // Stand-in windows of features this build has not got: opening one only notes its class.
  void RegisterStandIn(const std::string& windowClass) {
    WindowRegistry::Register(windowClass, [this, windowClass](const nlohmann::json&) -> UIBase* {
      opened.push_back(windowClass);
      return nullptr;
    });
  }
  UIGuidePanel* Guide() { return UIGuidePanel::Current(); }
  std::string Step() {
    UIGuidePanel* g = Guide();
    return g ? g->StepName() : std::string("<none>");
  }
  static engine::SceneObject* Field(UIBase* w, const char* name) { return engine::ui::LayoutFields::On(w->GetObject()).Get(name); }
  static engine::ui::Spotlight* Mask(UIGuidePanel* g, bool circle) {
    engine::SceneObject* go = circle ? g->circleGo.Get() : g->rectGo.Get();
    return go ? go->GetComponent<engine::ui::Spotlight>() : nullptr;
  }
  // The element's size and centre in the spotlight's own coordinates.
  static void Target(engine::ui::Spotlight& mask, engine::SceneObject& o, glm::vec2& centre, glm::vec2& half) {
    auto* rect = engine::ui::RectTransform::Find(o);
    auto* maskRect = mask.GetRectTransform();
    glm::vec2 c(0.0f);
    ASSERT_TRUE(maskRect->ScreenToLocal(rect->GetScreenCenter(), c));
    centre = c - maskRect->GetRect().Center();
    half = rect->GetSize() * 0.5f;
  }
  UICashOutPanel* OpenCashOut() {
    UICashOutPanel* w = UICashOutPanel::OpenPanel();
    EXPECT_NE(w, nullptr);
    Frames(2);
    return w;
  }
  void Press(const engine::WeakRef<ScaleButton>& b) {
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->onClick.callBack);
    b->onClick.callBack();
  }

  std::vector<std::string> opened;
  engine::ManualWallClock* clock = nullptr;
};

TEST_F(GuideTest, TheCashOutIntroductionComesFirstAndTheForcedStepWaitsForALaterCheck) {
  Data().DollarsNum = 299.5f;
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  // Not signed in today: the tutorial waits for a window to close or the dollars to change.
  EXPECT_FALSE(IsOpen(UIResourcePath::UIGuide_8Panel));
  MyUserData::Instance().ChangeDollar(0.5f);
  Frames(1);
  // That check shows only the introduction, though the forced step is due as well.
  EXPECT_TRUE(IsOpen(UIResourcePath::UIGuide_8Panel));
  EXPECT_EQ(Guide(), nullptr);
  auto* intro = dynamic_cast<UIGuide_8Panel*>(mgr->GetUIByPath(UIResourcePath::UIGuide_8Panel));
  ASSERT_NE(intro, nullptr);
  Press(intro->CloseBtn);  // dismissed without opening cash-out
  Frames(1);
  EXPECT_EQ(Data().GuideData.Guide_Paypal.Value(), 1);
  EXPECT_FALSE(IsOpen(UIResourcePath::UICashOutPanel));

  main->CheckGuide();
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Step(), MainGuideSteps::kForceCashOut);
  EXPECT_EQ(Guide()->HighlightPath(), "UIMainPanel/PaypalBtn");
  // A dollar below 300 makes no step.
  Guide()->Close();
  Data().DollarsNum = 299.9f;
  main->CheckGuide();
  EXPECT_EQ(Guide(), nullptr);
}

// The window's step points at the first option's request button; with that option requested
// already the button is gone, and the main screen no longer sends the player into the window.
TEST_F(GuideTest, TheForcedCashOutStepIsNotDueOnceTheFirstOptionWasRequested) {
  Data().GuideData.Guide_Paypal = 1;
  Data().DollarsNum = 400.0f;
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  main->CheckGuide();
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Step(), MainGuideSteps::kForceCashOut);
  Guide()->Close();
  MyUserData::Instance().AddGameCashOutData(0, GameConfigMgr::BaseConfig->CashOutDatas.front());
  main->CheckGuide();
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_NE(Data().GuideData.Guide_ForcePaypal.Value(), 1) << "not done, just nothing left to show";
}

TEST_F(GuideTest, EveryStepWaitsForAFreeScreenAndAStepWithoutItsWindowIsSkippedNotDone) {
  Data().GuideData.Guide_Paypal = 1;
  Data().GuideData.Guide_ForcePaypal = 1;  // the scratch step is due
  Data().GuideData.Guide_Balloon = 1;      // and the prize-centre step
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  // Neither the scratch-card window nor the prize centre exists: both are skipped, not done.
  main->CheckGuide();
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(Data().GuideData.Guide_ForceScartch.Value(), 0);
  EXPECT_EQ(Data().GuideData.Guide_Entity.Value(), 0);
  mgr->CloseAll(true);
  Frames(1);

  // Both windows arrive (registered at start-up, before the main screen opens). With a third
  // window open no step runs; the scratch step, first in order, runs once the screen is free.
  RegisterStandIn("UIEntityReddemPanel");
  RegisterStandIn("UIScratchCardPanel");
  UIGamePlayPanel::OpenPanel();
  main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Guide(), nullptr) << "a third window is open";
  main->CheckGuide();
  EXPECT_EQ(Guide(), nullptr);
  mgr->GetUIByPath(UIResourcePath::UIGamePlayPanel)->Close();
  Frames(1);
  ASSERT_EQ(mgr->PanelCount(), 2);
  main->CheckGuide();
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Step(), MainGuideSteps::kForceScartch);
  EXPECT_TRUE(Shown(Field(main, "ScratchCardBtn")));
  // The open guide window is one window too many for the next step.
  EXPECT_EQ(GuideSteps::RunCheck(MainGuideSteps::kHost), "");

  // A tap after maskTime runs the step: the scratch-card window opens.
  Run(Guide()->curData.maskTime + 0.1f);
  Guide()->OnMaskBtn();
  EXPECT_EQ(opened.back(), "UIScratchCardPanel");
  Frames(1);
  // The scratch-card window marks its step done; then the prize centre's step follows.
  Data().GuideData.Guide_ForceScartch = 1;
  EXPECT_EQ(GuideSteps::RunCheck(MainGuideSteps::kHost), MainGuideSteps::kEntity);
}

TEST_F(GuideTest, TapsDuringMaskTimeDoNothingAndTheSpotlightClosesInOnTheTargetForBothShapes) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  mgr->CloseAll(mgr->GetUIByPath(UIResourcePath::UIMain)->GUID, true);
  UIFlyMainPanel::OpenPanel();
  engine::SceneObject* button = Field(main, "SetBtn");
  ASSERT_NE(button, nullptr);
  button->SetActive(true);
  Frames(1);
  for (GuideMaskType shape : {GuideMaskType::Circle, GuideMaskType::Rect}) {
    SCOPED_TRACE(static_cast<int>(shape));
    int taps = 0;
    GuideStruct g;
    g.pos = button;
    g.HandImgPos = button;
    g.showWards = "Tap here";
    g.maskType = static_cast<int>(shape);
    g.maskTime = 0.6f;
    g.maskBtnAction = [&taps] { ++taps; };
    UIGuidePanel* guide = GuideSteps::Show("test", g);
    ASSERT_NE(guide, nullptr);
    const bool circle = shape == GuideMaskType::Circle;
    engine::ui::Spotlight* mask = Mask(guide, circle);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(circle ? guide->circleGo->IsActiveSelf() : guide->rectGo->IsActiveSelf());
    EXPECT_FALSE(circle ? guide->rectGo->IsActiveSelf() : guide->circleGo->IsActiveSelf());
    glm::vec2 centre(0.0f), half(0.0f);
    Target(*mask, *button, centre, half);
    EXPECT_NEAR(mask->GetCenter().x, centre.x, 1.0f);
    EXPECT_NEAR(mask->GetCenter().y, centre.y, 1.0f);
    // It starts showing the whole screen (1080 x 1920 canvas).
    const float startRadius = mask->GetRadius(), startW = mask->GetHalfWidth(), startH = mask->GetHalfHeight();
    if (circle) {
      EXPECT_GT(mask->GetRadius(), 1000.0f);
    } else {
      EXPECT_GT(mask->GetHalfWidth(), 540.0f);
      EXPECT_GT(mask->GetHalfHeight(), 960.0f);
    }
    Run(0.3f);
    guide->OnMaskBtn();
    EXPECT_EQ(taps, 0) << "taps during maskTime do nothing";
    EXPECT_TRUE(IsOpen(UIResourcePath::UIGuidePanel));
    Run(0.4f);
    // Closed in on the element (the circle round its corners, the rectangle round its sides):
    // by the time taps count, all but 2 % of the way.
    if (circle) {
      const float target = std::hypot(half.x, half.y) + UIGuidePanel::kCircleOffset;
      EXPECT_NEAR(mask->GetRadius(), target, 0.02f * (startRadius - target));
    } else {
      const float w = half.x + UIGuidePanel::kRectOffset * 0.5f, h = half.y + UIGuidePanel::kRectOffset * 0.5f;
      EXPECT_NEAR(mask->GetHalfWidth(), w, 0.02f * (startW - w));
      EXPECT_NEAR(mask->GetHalfHeight(), h, 0.02f * (startH - h));
    }
    const engine::SpotlightHole hole = mask->ScreenHole();
    auto* rect = engine::ui::RectTransform::Find(*button);
    EXPECT_NEAR(hole.center.x, rect->GetScreenCenter().x, 1.0f);
    EXPECT_NEAR(hole.center.y, rect->GetScreenCenter().y, 1.0f);
    guide->OnMaskBtn();
    EXPECT_EQ(taps, 1);
    guide->OnMaskBtn();
    EXPECT_EQ(taps, 1) << "one tap, one action";
    Frames(1);
    EXPECT_FALSE(IsOpen(UIResourcePath::UIGuidePanel));
  }
}

TEST_F(GuideTest, TheMaskUsesTheSameShapeCodesAsTheGuideWindow) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  engine::SceneObject* root = Field(main, "process");
  ASSERT_NE(root, nullptr);
  auto spot = [&](const char* name) {
    engine::SceneObject* o = scene.CreateObject(name, &main->GetObject());
    engine::ui::RectTransform::Ensure(*o).Stretch();
    o->AddComponent<engine::ui::Spotlight>();
    return o;
  };
  engine::SceneObject* circleGo = spot("Circle");
  engine::SceneObject* rectGo = spot("Rect");
  auto* mask = main->GetObject().AddComponent<UIGuideMask>();
  mask->circleMask = circleGo->AddComponent<CircleGuidanceController>();
  mask->rectMask = rectGo->AddComponent<RectGuidanceController>();
  mask->ShowMask(static_cast<int>(GuideMaskType::Circle), root, 0.3f);
  EXPECT_TRUE(circleGo->IsActiveSelf());
  EXPECT_FALSE(rectGo->IsActiveSelf());
  EXPECT_EQ(mask->circleMask->target.Get(), root);
  mask->ShowMask(static_cast<int>(GuideMaskType::Rect), root, 0.3f);
  EXPECT_TRUE(rectGo->IsActiveSelf());
  EXPECT_FALSE(circleGo->IsActiveSelf());
  Run(0.5f);
  const glm::vec2 half = engine::ui::RectTransform::Find(*root)->GetSize() * 0.5f;
  EXPECT_NEAR(rectGo->GetComponent<engine::ui::Spotlight>()->GetHalfWidth(), half.x, 0.05f * half.x);
}

TEST_F(GuideTest, TheTextTypesInTheSpeedUpButtonShowsItAllAndAStepWithoutTextHasNoBubble) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  GuideStruct g;
  g.pos = Field(main, "SetBtn");
  g.showWards = "Collect twenty tickets";
  g.maskTime = 0.2f;
  UIGuidePanel* guide = GuideSteps::Show("typing", g);
  ASSERT_NE(guide, nullptr);
  Run(0.3f);
  const std::string partial = guide->showWards->GetText();
  EXPECT_LT(partial.size(), g.showWards.size());
  EXPECT_EQ(g.showWards.compare(0, partial.size(), partial), 0) << "the text types from its start";
  guide->OnAddSpeedBtn();
  EXPECT_EQ(guide->showWards->GetText(), g.showWards);
  EXPECT_FALSE(guide->addSpeedBtn->IsActiveSelf());

  GuideStruct silent;
  silent.pos = g.pos;
  guide = GuideSteps::Show("silent", silent);  // one guide window: the step re-initialises it
  EXPECT_EQ(mgr->GetUIListByPath(UIResourcePath::UIGuidePanel).size(), 1u);
  EXPECT_FALSE(guide->textMainGo->IsActiveSelf());
  EXPECT_FALSE(guide->addSpeedBtn->IsActiveSelf());
  EXPECT_EQ(guide->StepName(), "silent");
}

// A step's text given by its language key follows a language switch while the step is up: the
// new language's text shows whole at once, also when the switch comes in the middle of typing.
TEST_F(GuideTest, AKeyedStepTextShowsWholeInTheNewLanguageAfterASwitch) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  // The tables load after this fixture's player record: lookups follow its stored language, as
  // they do in the game.
  GameConfigMgr::languageConfig->SetLanguageSource([] { return MyUserData::Instance().playerData->Language.Value(); });
  const LanguageConfig& table = *GameConfigMgr::languageConfig;
  const char* key = "进入兑换页面";
  GuideStruct g;
  g.pos = Field(main, "SetBtn");
  g.showKey = key;
  g.showWards = table.GetStrByKey(key, "English");
  g.maskTime = 0.2f;
  UIGuidePanel* guide = GuideSteps::Show("keyed", g);
  ASSERT_NE(guide, nullptr);
  Run(0.2f);
  ASSERT_LT(guide->showWards->GetText().size(), g.showWards.size()) << "still typing";
  ASSERT_TRUE(LanguageSwitch::Apply(scene, "Indonesian"));
  const std::string indonesian = table.GetStrByKey(key, "Indonesian");
  ASSERT_NE(indonesian, g.showWards);
  EXPECT_EQ(guide->showWards->GetText(), indonesian);
  Run(1.0f);
  EXPECT_EQ(guide->showWards->GetText(), indonesian) << "the old typing does not come back";
  EXPECT_FALSE(guide->addSpeedBtn->IsActiveSelf());
  ASSERT_TRUE(LanguageSwitch::Apply(scene, "English"));
  EXPECT_EQ(guide->showWards->GetText(), g.showWards);
}

TEST_F(GuideTest, AddressesAreCheckedByTheirShape) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"ann@mail.com", true},   {"a_b-c@x-y.info", true}, {"jo\xC3\xA3o@mail.com", true},
      {"ann@mail.co", false},   {"ann.lee@mail.com", false}, {"@mail.com", false},
      {"ann@.com", false},      {"ann@mail.com ", false},  {"ann@@mail.com", false},
      {"ann@mail.org.com", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UICashOutPanel::IsEmail(c.text), c.ok) << c.text;
}

TEST_F(GuideTest, SubmitFilesOnceWithTheAcceptedAddressAndTheRowShowsTheRequest) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  Data().GuideData.Guide_ForcePaypal = 1;
  Data().DollarsNum = 500.0f;
  UICashOutPanel* w = OpenCashOut();
  ASSERT_NE(w, nullptr);
  const CashOutData& first = GameConfigMgr::BaseConfig->CashOutDatas.front();
  w->OpenEmailPanel(first);
  w->OnSubmit();
  EXPECT_TRUE(Data().GameCashOutDatas.ToList().empty()) << "no address yet";
  w->OnEmailEndEdit("ann@mail.com");
  w->OnEmailEndEdit("not an address");  // the earlier address stays accepted
  w->OnSubmit();
  w->OnSubmit();  // a second tap while the dialog closes
  ASSERT_EQ(Data().GameCashOutDatas.ToList().size(), 1u);
  EXPECT_EQ(Data().GameCashOutDatas.ToList().back()->Email.Value(), "ann@mail.com");
  EXPECT_FLOAT_EQ(Data().DollarsNum.Value(), 500.0f - static_cast<float>(first.NeedNumber));
  UICashOutItem* row = w->FirstRow();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Shown(row->FirstStateObj));
  EXPECT_FALSE(Shown(row->CashStateObj));
}

TEST_F(GuideTest, TheFirstWithdrawStepFollowsTheFirstRowAndAWithdrawGoesThroughOnce) {
  Data().GuideData.Guide_Paypal = 1;
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  Data().GuideData.Guide_ForcePaypal = 1;
  const CashOutData& first = GameConfigMgr::BaseConfig->CashOutDatas.front();
  MyUserData::Instance().AddGameCashOutData(0, first);
  GameCashOutData* request = Data().GameCashOutDatas.ToList().back();
  request->State = 1;
  UICashOutPanel* w = OpenCashOut();
  ASSERT_NE(w, nullptr);
  Run(UICashOutPanel::kSlideTime + 0.3f);
  ASSERT_NE(Guide(), nullptr) << "the first row's own amount and balance type make the step due";
  EXPECT_EQ(Step(), "Guide_Finish4096");
  EXPECT_EQ(Guide()->HighlightPath().rfind("UICashOutPanel/", 0), 0u);
  Run(1.1f);
  Guide()->OnMaskBtn();
  EXPECT_EQ(Data().GuideData.Guide_Finish4096.Value(), 1);
  // The overlay is up for 2 to 5 s; a second tap meanwhile sends nothing more.
  UICashOutItem* row = w->FirstRow();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->WithdrawInFlight());
  row->ClickWithDraw();
  Run(5.1f);
  EXPECT_EQ(request->State.Value(), 2);
  EXPECT_FALSE(row->WithdrawInFlight());
  const auto history = Data().CashOutRecordDatas.ToList();
  int stamped = 0;
  for (CashOutRecordData* line : history) stamped += line->DollarCount.Value() == first.CashOutCount;
  EXPECT_EQ(stamped, 1);
  row->ClickWithDraw();  // in the queue now: nothing happens
  EXPECT_FALSE(row->WithdrawInFlight());
}

TEST_F(GuideTest, TheQueueShrinksOverTimeAndFinishesOnceItsTimeIsUp) {
  UIMainPanel* main = OpenMainScreen();
  ASSERT_NE(main, nullptr);
  Data().GuideData.Guide_ForcePaypal = 1;
  Data().GuideData.Guide_Finish4096 = 1;
  const CashOutData& first = GameConfigMgr::BaseConfig->CashOutDatas.front();
  MyUserData::Instance().AddGameCashOutData(0, first);
  GameCashOutData* request = Data().GameCashOutDatas.ToList().back();
  request->State = 2;
  request->PeopleCount = 1000;
  request->AllTime = 1;  // 24 minutes
  request->Time = PlayerTime::NowText();
  UICashOutPanel* w = OpenCashOut();
  UICashOutItem* row = w->FirstRow();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(Shown(row->SecondStateObj));
  const std::string early = row->PeopleCount->GetText();
  EXPECT_NE(early.find("1000"), std::string::npos) << early;
  // Halfway, fewer people are waiting; the row changes only when set up again.
  clock->Advance(12 * 60);
  w->RefreshScrollView();
  EXPECT_TRUE(Shown(row->SecondStateObj));
  EXPECT_NE(row->PeopleCount->GetText(), early);
  EXPECT_EQ(request->State.Value(), 2);
  clock->Advance(13 * 60);
  w->RefreshScrollView();
  EXPECT_EQ(request->State.Value(), 3);
  EXPECT_TRUE(Shown(row->ThirdStateObj));
  w->RefreshScrollView();  // finished for good
  EXPECT_EQ(request->State.Value(), 3);
}

}  // namespace
