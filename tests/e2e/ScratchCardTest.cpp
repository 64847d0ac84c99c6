// Scratch cards end to end: a finger rubs the foil off in strokes until the card settles, and the
// balances change by exactly what its rows and cells show, once; scratch-all settles the next
// card once however often it is pressed; with no card left the ad gives the configured number.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

const std::string kCards = "UIScratchCardPanel/@cards";
const std::string kCard = kCards + "/UIScratchCardItem";

double Dollars(const json& state) { return state["balances"].value("dollar", -1.0); }
int Tickets(const json& state) { return state["balances"].value("ticket", -1); }
int ScratchCards(const json& state) { return state["balances"].value("scratchCard", -1); }

// What a card shows: each row's printed prize and its three cells ("$5"; a ticket cell shows
// the ticket picture and no amount).
struct CardFace {
  double dollars = 0.0;  // what the winning rows pay
  int tickets = 0;
};

double Amount(const std::string& text) { return text.size() > 1 && text[0] == '$' ? std::stod(text.substr(1)) : -1.0; }

const json* Child(const json& node, const std::string& name) {
  for (const auto& c : node["children"])
    if (c.is_object() && c.value("name", "") == name) return &c;
  return nullptr;
}

bool ReadFace(GameSession& game, CardFace& face) {
  const json answer = game.Cmd({{"cmd", "tree"}, {"path", kCard + "/Rows"}});
  if (!answer.value("ok", false)) return false;
  face = {};
  for (int i = 0; i < 3; ++i) {
    const json* row = Child(answer["node"], "Row" + std::to_string(i));
    if (!row) return false;
    const json* prize = Child(*row, "Prize");
    if (!prize) return false;
    const double printed = Amount(prize->value("text", ""));
    bool won = printed > 0.0;
    for (int j = 0; j < 3; ++j) {
      const json* cell = Child(*row, "Cell" + std::to_string(j));
      const json* icon = cell ? Child(*cell, "Icon") : nullptr;
      const json* amount = cell ? Child(*cell, "Amount") : nullptr;
      if (!icon || !amount) return false;
      if (icon->value("sprite", "") == "Img_Ticket") {
        ++face.tickets;
        continue;
      }
      if (Amount(amount->value("text", "")) != printed) won = false;
    }
    if (won) face.dollars += printed;
  }
  return true;
}

// The cover's rect on the screen: x, y, w, h.
bool CoverRect(GameSession& game, double r[4]) {
  const json answer = game.Cmd({{"cmd", "ui"}, {"path", kCard + "/Cover"}});
  if (!answer.value("ok", false)) return false;
  for (int i = 0; i < 4; ++i) r[i] = answer["node"]["rect"][i].get<double>();
  return r[2] > 0 && r[3] > 0;
}

int CardsDealt(GameSession& game) {
  const json answer = game.Cmd({{"cmd", "ui"}, {"path", kCards}});
  return answer.value("ok", false) ? static_cast<int>(answer["node"]["children"].size()) : -1;
}

int OnceADCardCount() {
  std::ifstream in(std::string(CUBEMERGE_SOURCE_DIR) + "/assets/Config/XmlConfig/Default/BaseConfig.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::smatch m;
  const std::string s = text.str();
  return std::regex_search(s, m, std::regex("OnceADCardCount=\"(\\d+)\"")) ? std::stoi(m[1]) : -1;
}

}  // namespace

TEST(E2eScratchCard, StrokesSettleTheCardOnceScratchAllOnceAndTheAdGivesCards) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  ASSERT_EQ(WriteStore(data, {{"PlayerData_ScratchCardNum", "int", 3}}), "");
  {
    GameSession game(data, UnusedLoopbackUrl());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    ASSERT_TRUE(game.Cmd({{"cmd", "open"}, {"window", "UIScratchCardPanel"}}).value("ok", false));
    game.Run(0.7);  // the window slides in
    json state = game.State();
    ASSERT_EQ(ScratchCards(state), 3);
    const double dollars = Dollars(state);
    const int tickets = Tickets(state);

    CardFace face;
    ASSERT_TRUE(ReadFace(game, face));
    double cover[4];
    ASSERT_TRUE(CoverRect(game, cover));
    // Strokes across the foil from the top down, a brush's half-width apart, until the card is
    // settled: one card is used.
    int strokes = 0;
    for (double y = cover[1] + 8; y < cover[1] + cover[3] && ScratchCards(game.State()) == 3; y += 24, ++strokes) {
      const json drag = game.Cmd({{"cmd", "drag"},
                                  {"points", {{cover[0] + 4, y}, {cover[0] + cover[2] - 4, y}}},
                                  {"seconds", 0.15}});
      ASSERT_TRUE(drag.value("ok", false)) << drag.dump();
    }
    state = game.State();
    EXPECT_EQ(ScratchCards(state), 2) << "after " << strokes << " strokes";
    EXPECT_GT(strokes, 5) << "settled before most of the foil was gone";
    EXPECT_DOUBLE_EQ(Dollars(state), dollars) << "paid before the icons landed";

    // The icons land; the balances change by what the card showed, and only once.
    game.Run(4.0);
    state = game.State();
    EXPECT_NEAR(Dollars(state), dollars + face.dollars, 1e-4);
    EXPECT_EQ(Tickets(state), tickets + face.tickets);
    const json text = game.Cmd({{"cmd", "ui"}, {"path", "UIScratchCardPanel/@text"}});
    EXPECT_EQ(text["node"].value("text", ""), "x2");

    // The next card came in; scratch-all twice settles it once.
    ASSERT_TRUE(game.RunUntil([&](const json&) { return CardsDealt(game) == 1; }, 5.0, 0.1));
    ASSERT_TRUE(ReadFace(game, face));
    const double before = Dollars(game.State());
    ASSERT_TRUE(game.Cmd({{"cmd", "tap"}, {"path", "UIScratchCardPanel/@CheckBtn"}}).value("ok", false));
    game.Cmd({{"cmd", "tap"}, {"path", "UIScratchCardPanel/@CheckBtn"}});
    game.Run(1.0);
    EXPECT_EQ(ScratchCards(game.State()), 1);
    game.Cmd({{"cmd", "tap"}, {"path", "UIScratchCardPanel/@CheckBtn"}});
    game.Run(4.0);
    state = game.State();
    EXPECT_EQ(ScratchCards(state), 1);
    EXPECT_NEAR(Dollars(state), before + face.dollars, 1e-4);
    EXPECT_EQ(game.Quit(), 0);
  }

  // No card left: the card waits behind its cover, and a watched ad gives the configured cards.
  ASSERT_EQ(WriteStore(data, {{"PlayerData_ScratchCardNum", "int", 0}}), "");
  GameSession game(data, UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  ASSERT_TRUE(game.Cmd({{"cmd", "open"}, {"window", "UIScratchCardPanel"}}).value("ok", false));
  game.Run(0.7);
  EXPECT_EQ(ScratchCards(game.State()), 0);
  const json locked = game.Cmd({{"cmd", "ui"}, {"path", kCard + "/DontScartchBtn"}});
  EXPECT_TRUE(locked["node"].value("activeInHierarchy", false));
  ASSERT_TRUE(game.Cmd({{"cmd", "ads"}, {"rewarded", "reward"}}).value("ok", false));
  const json tap = game.Cmd({{"cmd", "tap"}, {"path", "UIScratchCardPanel/@AdBtn"}});
  ASSERT_TRUE(tap.value("ok", false)) << tap.dump();
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UITestAdPanel"); }, 30.0, 0.1));
  game.Run(0.5);
  const int configured = OnceADCardCount();
  ASSERT_GT(configured, 0);
  EXPECT_EQ(ScratchCards(game.State()), configured);
  const json unlocked = game.Cmd({{"cmd", "ui"}, {"path", kCard + "/DontScartchBtn"}});
  EXPECT_FALSE(unlocked["node"].value("activeInHierarchy", true));
  EXPECT_EQ(game.Quit(), 0);
}
