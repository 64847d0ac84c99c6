// The player's store as the game meets it at start: rows it cannot read exactly, and a payment
// left pending by a run that was killed before its icons landed.
#include <gtest/gtest.h>

#include "e2e/GameSession.h"

using nlohmann::json;

// The store is written before any game runs, then two starts share it, so the second start sees
// what the first one left behind. The SQL checks come after both.
TEST(E2eStore, UnreadableBalancesStartAtTheirDefaultsAndAPendingPaymentIsPaidOnce) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  // Each balance but the coins breaks its declared type in its own way: 2147483648 is one past the
  // largest 32-bit int, 1e39 is beyond a float's range of about 3.4e38, and "12abc" must give 0,
  // not its leading 12.
  ASSERT_EQ(WriteStore(data, {{"PlayerData_CoinNum", "int", 100},
                              {"PlayerData_DiaNum", "int", 2147483648LL},
                              {"PlayerData_DollarsNum", "float", 1e39},
                              {"PlayerData_AmazonNum", "float", nullptr},
                              {"PlayerData_TicketNum", "int", "12abc"},
                              {"PlayerData_StarNum", "int", "abc"},
                              // a merge's coins decided, the game killed before they landed
                              {"PaymentLedger_NextId", "int", 2},
                              {"PaymentLedger_Entries_MaxId", "int", 1},
                              {"PaymentLedger_Entries_Origin", "string", "PaymentLedger_Entries_0"},
                              {"PaymentLedger_Entries_0_Id", "int", 1},
                              {"PaymentLedger_Entries_0_Kind", "int", 0},
                              {"PaymentLedger_Entries_0_Count", "int", 50},
                              {"PaymentLedger_Entries_0_Reason", "string", "merge coins"}}),
            "");
  const std::string file = data + "/prefs.sqlite";
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    GameSession game(data, UnusedLoopbackUrl());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForMainScreen());
    const json state = game.State();
    for (const auto& [name, value] : state["balances"].items()) {
      if (name == "entity") continue;
      EXPECT_TRUE(value.is_number()) << name << " = " << value.dump();
    }
    // The stored 100 plus the pending 50. A ledger entry that outlived its payment would make the
    // second pass read 200.
    EXPECT_EQ(state["balances"]["coin"], 150);  // paid at the first start, not again at the second
    EXPECT_EQ(state["balances"]["dia"], 0);
    EXPECT_EQ(state["balances"]["dollar"], 0);
    EXPECT_EQ(state["balances"]["amazon"], 0);
    EXPECT_EQ(state["balances"]["ticket"], 0);
    EXPECT_EQ(state["balances"]["star"], 0);
    EXPECT_EQ(state["pending"], json::array());
    EXPECT_EQ(game.Quit(), 0);
  }
  // quote() keeps the stored type visible, NULL bare and text in quotes, and ORDER BY fixes the
  // row order for the exact comparison below.
  const GameProcess::Finished rejected =
      GameProcess::RunToExit({"sqlite3", file, "SELECT key, quote(value) FROM prefs_rejected ORDER BY key;"}, "");
  // Five rows after two starts: each unreadable value is kept as it was written and listed once.
  EXPECT_EQ(rejected.out,
            "PlayerData_AmazonNum|NULL\n"
            "PlayerData_DiaNum|2147483648\n"
            "PlayerData_DollarsNum|1.0e+39\n"
            "PlayerData_StarNum|'abc'\n"
            "PlayerData_TicketNum|'12abc'\n");
  // Counts what is left of the paid entry's own rows, its Id, Kind, Count and Reason; the ledger's
  // counters do not match the pattern.
  const GameProcess::Finished ledger = GameProcess::RunToExit(
      {"sqlite3", file, "SELECT count(*) FROM prefs WHERE key LIKE 'PaymentLedger_Entries_0%';"}, "");
  EXPECT_EQ(ledger.out, "0\n");
}
