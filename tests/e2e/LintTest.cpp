// The driver's `lint` on the real game: the main screen in Portuguese has no findings, a toast
// showing an untranslated Chinese key is found with its path and kind, and a window that is not
// open or a path that is not text is refused.
#include <gtest/gtest.h>

#include "e2e/GameSession.h"

using nlohmann::json;

TEST(E2eLint, FindsAnUntranslatedToastByPathAndKindAndNothingOnTheMainScreen) {
  TempFolder tmp;
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl(), {"--lang", "Portuguese"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  game.Run(1.0);

  json answer = game.Cmd({{"cmd", "lint"}});
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_EQ(answer["findings"], json::array()) << answer.dump();

  // A toast handed the language key instead of its text.
  ASSERT_TRUE(game.Cmd({{"cmd", "open"}, {"window", "UISimpleMsg"}, {"args", {"没有广告可播放"}}}).value("ok", false));
  game.Run(0.3);
  answer = game.Cmd({{"cmd", "lint"}, {"path", "UISimpleMsg"}});
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  bool found = false;
  for (const json& f : answer["findings"]) {
    EXPECT_TRUE(f["reason"].is_string() && !f["reason"].get<std::string>().empty());
    found |= f.value("path", "") == "UISimpleMsg/MainPanel/Text" && f.value("kind", "") == "untranslated";
  }
  EXPECT_TRUE(found) << answer.dump();
  // Every open window includes the toast's finding; a path under another window excludes it.
  answer = game.Cmd({{"cmd", "lint"}});
  EXPECT_FALSE(answer["findings"].empty()) << answer.dump();
  answer = game.Cmd({{"cmd", "lint"}, {"path", "UIMainPanel/Counters"}});
  EXPECT_EQ(answer["findings"], json::array()) << answer.dump();

  answer = game.Cmd({{"cmd", "lint"}, {"path", "UIGameOverPanel"}});
  EXPECT_FALSE(answer.value("ok", true));
  EXPECT_EQ(answer.value("error", ""), "not found");
  answer = game.Cmd({{"cmd", "lint"}, {"path", "UIMainPanel/NoSuchChild"}});
  EXPECT_EQ(answer.value("error", ""), "not found");
  answer = game.Cmd({{"cmd", "lint"}, {"path", 3}});
  EXPECT_FALSE(answer.value("ok", true)) << answer.dump();
  EXPECT_EQ(game.Quit(), 0);
}
