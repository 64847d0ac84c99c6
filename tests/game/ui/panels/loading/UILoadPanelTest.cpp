// The loading screen: it waits at 0% (shimmering, play paused) until "StartLoad", fills its bar
// along its curve over its load time, then opens the main screen for the play controller and
// closes.
#include <cmath>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/panels/loading/UILoadPanel.h"
#include "tests/game/ui/panels/main/ScreenFixture.h"

namespace {

class UILoadPanelTest : public ScreenFixture {
 protected:
  UILoadPanel* Open() {
    if (!DiceCtrlCenter::OpenLoadPanelHook) {
      ADD_FAILURE() << "the screen windows install the play controller's loading hook";
      return nullptr;
    }
    DiceCtrlCenter::OpenLoadPanelHook();  // what the play controller does when it is created
    auto* panel = dynamic_cast<UILoadPanel*>(mgr->GetUIByPath(UIResourcePath::UILoadPanel));
    EXPECT_NE(panel, nullptr);
    Frames(1);  // its first frame preloads an ad and starts listening
    return panel;
  }

  static void StartLoad() { EventManager::PostEvent(EventKey::StartLoad); }
  static float Bar(UILoadPanel* p) { return p->process->GetValue(); }
  static std::string Label(UILoadPanel* p) { return TextOf(p->processT.Get()); }
  // The width of the bar's picture as drawn: a filled image draws a part of its rect.
  static float DrawnFill(UILoadPanel* p) {
    engine::ui::RectTransform* fill = p->process->GetFillRect();
    auto* image = fill ? fill->GetObject().GetComponent<engine::ui::Image>() : nullptr;
    if (!image) return -1.0f;
    const float w = fill->GetScreenRect().w;
    return image->GetType() == engine::ui::Image::Type::Filled ? w * image->GetFillAmount() : w;
  }
  // The track the fill runs in (inside the bar's frame).
  static engine::ScreenRect Track(UILoadPanel* p) {
    return engine::ui::RectTransform::Find(*p->process->GetObject().Find("Mask"))->GetScreenRect();
  }
  // How far along its track the fill has come, 0 to 1: a round dot at 0, the whole track at 1.
  static float Fill(UILoadPanel* p) {
    const engine::ScreenRect track = Track(p);
    return (DrawnFill(p) - track.h) / (track.w - track.h);
  }
  bool Loading() const { return IsOpen(UIResourcePath::UILoadPanel); }
  bool MainOpen() const { return IsOpen(UIResourcePath::UIMain); }
};

TEST_F(UILoadPanelTest, WaitsAtZeroWhileTheStartUpWaitsButKeepsShimmering) {
  UILoadPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->process && panel->processT && panel->shine);
  EXPECT_EQ(gameMain->State, GameState::Pause);
  EXPECT_EQ(adLog, (std::vector<std::string>{"LoadAwardAD:"})) << "a rewarded ad is preloaded";
  EXPECT_EQ(panel->GetObject().GetParent(), mgr->GetUIParent(::UIType::LoadingUI));

  float left = 1e9f, right = -1e9f;
  for (int second = 0; second < 10; ++second) {
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      const float x = panel->shine->GetAnchoredPosition().x;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    EXPECT_FLOAT_EQ(Bar(panel), 0.0f);
    EXPECT_EQ(Label(panel), "Loading...(0%)");
  }
  EXPECT_GT(right - left, 400.0f) << "the shimmer runs along the bar while nothing loads";
  EXPECT_TRUE(Loading());
  EXPECT_FALSE(MainOpen());
  EXPECT_FALSE(center->UIMain);
}

TEST_F(UILoadPanelTest, FillsAlongItsCurveOverItsLoadTimeThenOpensTheMainScreenAndCloses) {
  struct Case {
    engine::Ease curve;
    float loadTime;
  };
  const Case cases[] = {{engine::Ease::InOutSine, 2.0f}, {engine::Ease::Linear, 3.0f}, {engine::Ease::OutQuad, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EaseName(c.curve));
    UILoadPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->curve = c.curve;
    panel->loadTime = c.loadTime;
    StartLoad();
    float last = 0.0f;
    float elapsed = 0.0f;
    while (elapsed + kFrame < c.loadTime - 0.05f) {
      Frames(1);
      elapsed += kFrame;
      const float bar = Bar(panel);
      EXPECT_NEAR(bar, engine::EaseValue(c.curve, elapsed / c.loadTime) * 100.0f, 0.5f);
      EXPECT_GE(bar, last);
      last = bar;
      // Whole percentages only.
      EXPECT_EQ(Label(panel), "Loading...(" + std::to_string(static_cast<int>(std::floor(bar))) + "%)");
      EXPECT_NEAR(Fill(panel), bar / 100.0f, 1e-4f) << "the bar's picture follows";
    }
    EXPECT_GT(last, 90.0f);
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(MainOpen());

    Run(0.1f);
    EXPECT_FALSE(Loading());
    auto* main = dynamic_cast<UIMainPanel*>(mgr->GetUIByPath(UIResourcePath::UIMain));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(center->UIMain.Get(), main);
    EXPECT_EQ(mgr->PanelCount(), 2) << "the main screen and its flying-icon layer";
    EXPECT_TRUE(IsOpen(UIResourcePath::UIFlyMainPanel));

    // The closed loading screen no longer listens.
    const int64_t guid = main->GUID;
    StartLoad();
    Run(c.loadTime + 0.5f);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(mgr->GetUIListByPath(UIResourcePath::UIMain).size(), 1u);
    EXPECT_EQ(main->GUID, guid);

    mgr->CloseAll(true);
    center->UIMain.Reset();
    Frames(1);
  }
}

TEST_F(UILoadPanelTest, ASecondStartLoadRestartsTheFill) {
  UILoadPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->curve = engine::Ease::Linear;
  panel->loadTime = 2.0f;
  StartLoad();
  Run(1.5f);
  EXPECT_NEAR(Bar(panel), 75.0f, 1.0f);
  StartLoad();
  Frames(1);
  EXPECT_LT(Bar(panel), 2.0f);
  Run(1.9f);
  EXPECT_TRUE(Loading()) << "2 s after the first StartLoad, but only 1.9 s after the second";
  EXPECT_FALSE(MainOpen());
  Run(0.2f);
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(MainOpen());
}

// The fill's left end is a full round cap from the first percent on, never a sliver.
TEST_F(UILoadPanelTest, TheBarsFillHasARoundedLeftEndAtEveryValue) {
  UILoadPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const engine::ScreenRect track = Track(panel);
  for (float value : {0.0f, 0.5f, 1.0f, 3.0f, 10.0f, 50.0f, 100.0f}) {
    SCOPED_TRACE(value);
    panel->process->SetValue(value, false);
    const engine::ScreenRect fill = panel->process->GetFillRect()->GetScreenRect();
    EXPECT_GE(DrawnFill(panel) + 0.01f, fill.h) << "a drawn fill narrower than it is tall has a needle for a left end";
    EXPECT_NEAR(fill.x, track.x, 0.01f);
    EXPECT_LE(fill.Right(), track.Right() + 0.01f);
    EXPECT_NEAR(Fill(panel), value / 100.0f, 1e-4f);
  }
}

// The play controller settles the player's language in the first frame, after the loading
// screen opened: the label reads in that language from the first frame drawn.
TEST_F(UILoadPanelTest, TheLabelIsInThePlayersLanguageBeforeTheFirstFrameIsDrawn) {
  // As the game has it: the table answers in the stored language (the fixture loads the tables
  // after the player record, which would otherwise have hooked them up).
  GameConfigMgr::languageConfig->SetLanguageSource([this] { return Data().Language.Value(); });
  Data().Language = "Indonesian";
  DiceCtrlCenter::OpenLoadPanelHook();
  auto* panel = dynamic_cast<UILoadPanel*>(mgr->GetUIByPath(UIResourcePath::UILoadPanel));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Label(panel), "Memuat...(0%)") << "written when the window opens";
  Data().Language = "Portuguese";  // the language the first frame settles on
  LanguageManager::Instance()->SentEvent();
  EXPECT_EQ(Label(panel), "Carregando...(0%)");
  Frames(1);
  EXPECT_EQ(Label(panel), "Carregando...(0%)");
}

TEST_F(UILoadPanelTest, TheLabelShowsTheWholePercentInThePlayersLanguage) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0.0f, "Loading...(0%)"},
                        {0.99f, "Loading...(0%)"},
                        {49.999f, "Loading...(49%)"},
                        {99.9f, "Loading...(99%)"},
                        {100.0f, "Loading...(100%)"}};
  for (const Case& c : cases) EXPECT_EQ(UILoadPanel::ProgressText(c.value), c.text) << c.value;
}

}  // namespace
