// Start-up against the admin server: the loading screen waits for its answers, fills and opens the
// main screen; with no server at all the game still opens, in the restricted mode.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/GameSession.h"
#include "game/analytics/AdminProcess.h"

using nlohmann::json;

namespace {

// The shipped default of the admin_access_key setting, which the game sends unless told otherwise.
constexpr const char* kShippedAccessKey = "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e";

json DemoData() {
  std::ifstream in(std::string(CUBEMERGE_SOURCE_DIR) + "/apps/cubemerge-admin/demo.json");
  return json::parse(in, nullptr, false);
}

// The progress label ends in "(N%)" with N a whole number.
bool ShowsWholePercent(const std::string& text) {
  const size_t open = text.rfind('(');
  if (open == std::string::npos || text.size() < open + 4 || text.compare(text.size() - 2, 2, "%)") != 0) return false;
  const std::string number = text.substr(open + 1, text.size() - open - 3);
  return !number.empty() && number.size() <= 3 && number.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

TEST(E2eStartup, LoadingScreenFillsOnTheAdminServersAnswerAndOpensTheMainScreen) {
  const json demo = DemoData();
  ASSERT_TRUE(demo.is_object()) << "apps/cubemerge-admin/demo.json";
  AdminProcess admin;
  ASSERT_TRUE(admin.Start(demo, kShippedAccessKey)) << AdminProcess::BinaryPath();

  TempFolder tmp;
  GameSession game(tmp.Sub("data"), admin.Url(), {"--attribution", "non-organic"});
  ASSERT_TRUE(game.Started());

  // Until the run has started the bar stays empty; then it only grows, showing whole percentages,
  // until the main screen replaces the loading screen.
  double lastFill = 0.0;
  int fillingFrames = 0;
  bool sawEmptyBeforeStart = false;
  const bool opened = game.RunUntil(
      [&](const json& s) {
        if (GameSession::HasWindow(s, "UIMainPanel")) return true;
        const json bar = game.Cmd({{"cmd", "ui"}, {"path", "UILoadPanel/@process"}});
        const json label = game.Cmd({{"cmd", "ui"}, {"path", "UILoadPanel/@processT"}});
        if (!bar.value("ok", false) || !label.value("ok", false)) return false;
        const double fill = bar["node"].value("fill", -1.0);
        const std::string text = label["node"].value("text", "");
        if (!s.value("runStarted", true)) {
          EXPECT_EQ(fill, 0.0) << "the bar moved before the server answered";
          sawEmptyBeforeStart = true;
        } else {
          if (fill > 0.0) ++fillingFrames;
          EXPECT_TRUE(ShowsWholePercent(text)) << text;
        }
        EXPECT_GE(fill, lastFill);
        lastFill = fill;
        return false;
      },
      60.0, 0.1);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(sawEmptyBeforeStart);
  EXPECT_GE(fillingFrames, 3) << "the bar fills over time rather than jumping to full";
  EXPECT_GT(lastFill, 0.5);

  const json state = game.State();
  // A fresh install in normal mode starts with the award choice over the main screen.
  EXPECT_EQ(GameSession::WindowNames(state),
            (std::vector<std::string>{"UIMainPanel", "UIFlyMainPanel", "UISelectAwardPanel"}));
  EXPECT_FALSE(state.value("isChina", true)) << "country US, ad switch on, campaign install: all features";
  EXPECT_EQ(state["fragments"].size(), 3u) << "the first run lays a skin fragment on each slot";

  // The game asked the country first, then the two app settings.
  const json http = game.Cmd({{"cmd", "http"}});
  std::vector<std::string> asked;
  for (const auto& r : http["requests"]) asked.push_back(r.value("method", "") + " " + r.value("url", ""));
  const std::vector<std::string> expected = {"GET " + admin.Url() + "/server/country",
                                             "POST " + admin.Url() + "/server/app_conf",
                                             "POST " + admin.Url() + "/server/app_conf"};
  EXPECT_EQ(asked, expected) << http.dump();
  std::vector<std::string> settings;
  for (const auto& r : http["requests"]) {
    if (r.value("method", "") != "POST") continue;
    EXPECT_EQ(r["form"].value("secret_key", ""), "***") << "the access key is sent, and never shown";
    settings.push_back(r["form"].value("event_key", ""));
  }
  // The ad switch of this version, then its interstitial pacing.
  EXPECT_EQ(settings, (std::vector<std::string>{"app_ad_enable_1.0.3", "app_ad_enable_INTER_1.0.3"}));
  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2eStartup, WithoutAnAdminServerTheGameOpensInTheRestrictedMode) {
  TempFolder tmp;
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl(), {"--attribution", "non-organic"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::WaitingCube(s).is_null(); }, 10.0));
  const json state = game.State();
  EXPECT_TRUE(state.value("runStarted", false));
  EXPECT_TRUE(state.value("isChina", false));
  EXPECT_TRUE(state["fragments"].empty()) << "no skin fragments in the restricted mode";
  EXPECT_FALSE(GameSession::HasWindow(state, "UILoadPanel"));
  EXPECT_EQ(game.Quit(), 0);
}
