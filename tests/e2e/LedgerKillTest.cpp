// Payments survive a killed game: a merge's coins and a watched ad's coins are decided in the
// ledger with their cause, the landing icons settle them, and a game killed at any moment pays
// every decided payment exactly once at the next start, with its "+N" on the coin counter. Each
// round kills the game (SIGKILL) at a random moment between the launch of a merging cube and
// the landing of the coin window's icons: most rounds between two driver commands, where the
// store must hold exactly what the driver showed last, the others while the game is running a
// command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

constexpr int kRounds = 24;
constexpr double kStep = 0.1;

int Coins(const json& state) { return state["balances"].value("coin", -1); }

using Entry = std::tuple<std::string, double, std::string>;  // kind, amount, reason

std::multiset<Entry> Entries(const json& state) {
  std::multiset<Entry> out;
  for (const json& p : state["pending"]) out.emplace(p.value("kind", ""), p.value("amount", 0.0), p.value("reason", ""));
  return out;
}

int PendingCoins(const json& state) {
  int sum = 0;
  for (const json& p : state["pending"])
    if (p.value("kind", "") == "coin") sum += p.value("amount", 0);
  return sum;
}

bool HasReason(const json& state, const std::string& reason) {
  for (const json& p : state["pending"])
    if (p.value("reason", "") == reason) return true;
  return false;
}

// Between two states of one run: what left the ledger was paid once, nothing decided is lost.
void CheckStep(const json& before, const json& after, int& adsLeft) {
  const std::multiset<Entry> was = Entries(before), is = Entries(after);
  double settled = 0.0;
  std::multiset<Entry> gone;
  std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::inserter(gone, gone.begin()));
  for (const Entry& e : gone)
    if (std::get<0>(e) == "coin") settled += std::get<1>(e);
  EXPECT_EQ(Coins(after) - Coins(before), static_cast<int>(settled)) << "the coins change by what was settled";
  EXPECT_GE(Coins(after) + PendingCoins(after), Coins(before) + PendingCoins(before)) << "nothing decided is lost";
  // The game starts with no coins: from the merge on, its coins are paid or pending.
  if (after.value("curPassNumber", 0) >= 4) {
    EXPECT_GT(Coins(after) + PendingCoins(after), 0) << "the merge's coins are decided with the merge";
  }
  const int ads = after.value("adNumber", -1);
  if (ads < adsLeft) {
    // The watched ad and its payment are stored in one scope: they show up together.
    EXPECT_TRUE(HasReason(after, "coin window")) << after["pending"].dump();
    adsLeft = ads;
  }
}

int ReadInt(const std::string& file, const std::string& sql) {
  const GameProcess::Finished r = GameProcess::RunToExit({"sqlite3", file, sql});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return r.out.empty() ? 0 : std::stoi(r.out);
}

struct Stored {
  int coins = 0, pendingCoins = 0, coinWindowEntries = 0, adsLeft = 0;
};

// The store file of a killed game, read while no game runs.
Stored ReadStore(const std::string& data) {
  const std::string file = data + "/prefs.sqlite";
  // A coin entry may have no Kind row: 0 (coins) is the default, which the store need not hold.
  const std::string pending =
      "FROM prefs c LEFT JOIN prefs k ON k.key = substr(c.key, 1, length(c.key) - 6) || '_Kind' "
      "WHERE c.key GLOB 'PaymentLedger_Entries_*_Count' AND COALESCE(k.value, 0) = 0";
  Stored s;
  s.coins = ReadInt(file, "SELECT COALESCE(MAX(value), 0) FROM prefs WHERE key = 'PlayerData_CoinNum';");
  s.pendingCoins = ReadInt(file, "SELECT COALESCE(SUM(c.value), 0) " + pending + ";");
  s.coinWindowEntries = ReadInt(file,
                                "SELECT count(*) FROM prefs WHERE key GLOB 'PaymentLedger_Entries_*_Reason' AND "
                                "value = 'coin window';");
  s.adsLeft = ReadInt(file, "SELECT COALESCE(MAX(value), -1) FROM prefs WHERE key = 'PlayerData_ADData_CurADNum';");
  return s;
}

std::vector<std::string> TextsUnder(GameSession& game, const std::string& path) {
  std::vector<std::string> out;
  const json answer = game.Cmd({{"cmd", "tree"}, {"path", path}});
  std::vector<const json*> stack{&answer["node"]};
  while (!stack.empty()) {
    const json* node = stack.back();
    stack.pop_back();
    if ((*node)["text"].is_string() && (*node).value("activeInHierarchy", true)) {
      std::string text = (*node)["text"];
      text.erase(std::remove(text.begin(), text.end(), ','), text.end());  // "+1,320": thousands marked
      out.push_back(text);
    }
    for (const json& child : (*node)["children"])
      if (child.is_object()) stack.push_back(&child);
  }
  return out;
}

}  // namespace

TEST(E2eLedgerKill, EveryDecidedPaymentIsPaidExactlyOnceWhateverMomentTheGameIsKilled) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int killedWithPending = 0, killedWithOffer = 0, killedWithMergeCoins = 0, killedWithWindowCoins = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempFolder tmp;
    const std::string data = tmp.Sub("data");
    // A 3 waits on the launch spot in front of another 3: the launch merges them into the first
    // 4 ever, which pays the merge's coins and raises the coin window's offer (restricted mode:
    // no admin server).
    ASSERT_EQ(WriteStore(data, {{"CubeDatas", "string", BoardSaveText({{0.0, 0.5, 3.0, 3}, {0.0, 0.5, -2.6, 3, true}})}}),
              "");
    // Odd rounds kill after the ad was tapped (the ad, the reel, the count-up, the icons), even
    // ones around the merge's coins; every third round kills while a command runs.
    const bool afterAd = round % 2 == 1;
    const bool duringCommand = round % 3 == 2;
    // Each kind's rounds split its stretch of time into equal parts and kill at a random moment
    // of their own part, so the kills cover the whole stretch in every run.
    const int span = afterAd ? 110 : 60, parts = kRounds / 2, part = round / 2;
    const int steps = std::uniform_int_distribution<int>(span * part / parts, span * (part + 1) / parts - 1)(random);
    json last;
    {
      GameSession game(data, UnusedLoopbackUrl());
      ASSERT_TRUE(game.Started());
      ASSERT_TRUE(game.WaitForMainScreen());
      ASSERT_TRUE(game.Cmd({{"cmd", "ads"}, {"rewarded", "reward"}}).value("ok", false));
      last = game.State();
      int adsLeft = last.value("adNumber", -1);
      ASSERT_GT(adsLeft, 0);
      ASSERT_TRUE(game.Cmd({{"cmd", "launch"}, {"dx", 0}}).value("ok", false));
      if (afterAd) {
        ASSERT_TRUE(game.RunUntil([&](const json& s) {
          CheckStep(last, s, adsLeft);
          last = s;
          return GameSession::HasWindow(s, "UICoinChancePanel");
        }, 20.0, kStep));
        game.Run(0.5);  // the board grows in; a press it grows away from is no click
        last = game.State();
        ASSERT_TRUE(game.Cmd({{"cmd", "tap"}, {"path", "UICoinChancePanel/@ADBtn"}}).value("ok", false));
      }
      for (int i = 0; i < steps; ++i) {
        game.Run(kStep);
        const json state = game.State();
        CheckStep(last, state, adsLeft);
        last = state;
      }
      if (duringCommand) {
        ASSERT_TRUE(game.Process().SendOnly({{"cmd", "run"}, {"seconds", 0.5}}));
        usleep(std::uniform_int_distribution<int>(0, 30000)(random));
      }
      game.Process().Kill();
    }
    killedWithPending += PendingCoins(last) > 0;
    killedWithOffer += !last["chanceQueue"].empty();
    killedWithMergeCoins += HasReason(last, "merge coins");
    killedWithWindowCoins += HasReason(last, "coin window");

    const Stored stored = ReadStore(data);
    if (!duringCommand) {
      EXPECT_EQ(stored.coins, Coins(last)) << "the store holds the balance the driver showed";
      EXPECT_EQ(stored.pendingCoins, PendingCoins(last)) << "and the pending payments: " << last["pending"].dump();
    }
    EXPECT_GE(stored.coins + stored.pendingCoins, Coins(last) + PendingCoins(last)) << "nothing decided is lost";
    if (stored.adsLeft < last.value("adNumber", -1)) {  // the ad's reward arrived during the killed command
      EXPECT_EQ(stored.coinWindowEntries, 1) << "the watched ad is stored with its payment";
    }

    GameSession again(data, UnusedLoopbackUrl());
    ASSERT_TRUE(again.Started());
    ASSERT_TRUE(again.WaitForWindow("UIMainPanel", 60.0, 0.05));
    if (stored.pendingCoins > 0) {
      const std::vector<std::string> texts = TextsUnder(again, "UIMainPanel/@coin");
      EXPECT_NE(std::find(texts.begin(), texts.end(), "+" + std::to_string(stored.pendingCoins)), texts.end())
          << "the coins paid at start float up over the counter: " << json(texts).dump();
    }
    const json state = again.State();
    EXPECT_EQ(Coins(state), stored.coins + stored.pendingCoins) << "paid once at start, never twice, never lost";
    EXPECT_EQ(state["pending"], json::array());
    if (!duringCommand) {
      EXPECT_EQ(state["chanceQueue"], last["chanceQueue"]) << "a queued offer is queued again";
    }
    again.Run(1.0);
    EXPECT_EQ(Coins(again.State()), stored.coins + stored.pendingCoins) << "and not again later";
    EXPECT_EQ(again.Quit(), 0);
  }
  std::printf("%d kills: %d with coins in flight (%d a merge's, %d the coin window's), %d with a queued offer\n",
              kRounds, killedWithPending, killedWithMergeCoins, killedWithWindowCoins, killedWithOffer);
  // The random moments covered the windows that matter.
  EXPECT_GT(killedWithPending, 0) << "no kill met a payment in flight";
  EXPECT_GT(killedWithOffer, 0) << "no kill met a queued offer";
}
