/*
 * Checks the lookups of BaseConfig on small tables filled in by hand, so each expected result
 * follows from the rows set just before it. The lookups differ in how they say that no row fits: a
 * null pointer, an empty string, INT_MAX or the pair {0, 0}. Several checks compare addresses,
 * which proves that a lookup returns the table's own row and not a copy; such a pointer lasts only
 * until its vector reallocates.
 */
#include "game/config/BaseConfig.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
// Sets just the fields the lookups below depend on; the others keep the defaults of CashOutData.
CashOutData Option(int count, int needType, std::string task2 = "1|2") {
  CashOutData option;
  option.CashOutCount = count;
  option.CashOutNeedType = needType;
  option.task2 = std::move(task2);
  return option;
}
}  // namespace

TEST(BaseConfigTest, CashOutMinFollowsThePlayersRequests) {
  BaseConfig table;
  // The largest request of the asked type is the floor, and the smallest option above it is the
  // answer. With type 3 requests of 500 and 300 the floor is 500, so 800 is returned; the type 4
  // request does not count.
  table.CashOutDatas = {Option(300, 3), Option(500, 3), Option(800, 3), Option(50, 4), Option(100, 4)};
  struct Case {
    const char* name;
    int type;
    std::vector<CashOutNeed> requests;
    int expected;
  } cases[] = {
      {"no request: the smallest option", 3, {}, 300},
      {"after the $300: the next option above it", 3, {{3, 300}}, 500},
      {"largest request counts, others ignored", 3, {{3, 500}, {4, 100}, {3, 300}}, 800},
      {"beyond every option: the request's own amount", 3, {{3, 800}}, 800},
      {"other need type", 4, {{3, 800}}, 50},
      {"no option of the type", 5, {}, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(table.GetCashOutMin(c.type, c.requests), c.expected) << c.name;
}

TEST(BaseConfigTest, LookupsWithoutARowReturnNothing) {
  BaseConfig table;
  table.DiaAwardConfigDatas = {{4, 100, 0, 0}, {5, 200, 0, 0}};
  ASSERT_TRUE(table.GetNewCubeAwardData(5));
  EXPECT_EQ(table.GetNewCubeAwardData(5)->AwardCount, 200);
  // A merge into a number the table does not list raises no offer.
  EXPECT_EQ(table.GetNewCubeAwardData(31), nullptr);
  EXPECT_EQ(table.GetWeekData(0), nullptr);
  EXPECT_EQ(table.GetGameInfo(0), nullptr);
  EXPECT_EQ(table.GetGameInfo(-1), nullptr);
  EXPECT_EQ(table.GetEntityBaseData(3), nullptr);
  EXPECT_EQ(table.GetEntityLink(0, 3), "");
  EXPECT_EQ(table.GetSkinData(0, "x"), nullptr);
  // With no games there is no minimum, and INT_MAX stands for one that no smaller amount can
  // reach.
  EXPECT_EQ(table.GetGameCoinMinNeedDia(), INT_MAX);
}

TEST(BaseConfigTest, WeeksAndGamesByIndex) {
  BaseConfig table;
  // Week indexes are clamped to the rows present: with two weeks, -3 gives the first and 5 the
  // last. Game indexes are not, so 3 in a list of three gives null.
  table.WeekDatas.resize(1);
  EXPECT_EQ(table.GetWeekData(5), &table.WeekDatas[0]);  // one week only: no read past the end
  table.WeekDatas.resize(2);
  EXPECT_EQ(table.GetWeekData(-3), &table.WeekDatas[0]);
  EXPECT_EQ(table.GetWeekData(0), &table.WeekDatas[0]);
  EXPECT_EQ(table.GetWeekData(5), &table.WeekDatas[1]);
  table.GameInfos.resize(3);
  EXPECT_EQ(table.GetGameInfo(2), &table.GameInfos[2]);
  EXPECT_EQ(table.GetGameInfo(3), nullptr);
}

TEST(BaseConfigTest, SkinsPackagesAndLinks) {
  BaseConfig table;
  // Both rows have Type 1. GetSkinAwardData stops at the first, but GetSkinData must go on to the
  // second to find "B".
  SkinAwardData first;
  first.Type = 1;
  first.AAA = {SkinData{"A", 10, "", "", 0, 0, 0}};
  SkinAwardData second;
  second.Type = 1;
  second.AAA = {SkinData{"B", 20, "", "", 0, 0, 0}};
  table.SkinAwardDatas = {first, second};
  EXPECT_EQ(table.GetSkinAwardData(1), &table.SkinAwardDatas[0]);
  ASSERT_TRUE(table.GetSkinData(1, "B"));  // found in the second row of the same game
  EXPECT_EQ(table.GetSkinData(1, "B")->Fragmeng, 20);

  GameCoinData game;
  // The least amount, 500, stands in the last row, so taking the first match would fail here.
  game.AAA = {CoinData{100, 500000, 0, 0, 0}, CoinData{310, 800, 1, 0, 0}, CoinData{520, 500, 1, 0, 0}};
  table.GameCoinDatas = {game};
  EXPECT_EQ(table.GetGameCoinMinNeedDia(), 500);

  table.EntityLinkBrConfig = {{3, "https://br.example/3", 0}};
  table.EntityLinkUsConfig = {{3, "https://us.example/3", 0}};
  table.RealEntityLinkUsConfig = {{3, "https://us.example/real/3", 0}};
  EXPECT_EQ(table.GetEntityLink(0, 3), "https://br.example/3");
  EXPECT_EQ(table.GetEntityLink(2, 3), "https://us.example/3");
  EXPECT_EQ(table.GetRealEntityLink(1, 3), "https://us.example/real/3");
  // Index 0 has an ordinary link but no real one, and the lookup does not fall back to the
  // ordinary link.
  EXPECT_EQ(table.GetRealEntityLink(0, 3), "");
}

TEST(BaseConfigTest, QueueNumberParsesLowAndHigh) {
  // The first two parts around '|' must both be numbers, and a third part is ignored. A single
  // number or a non-number gives {0, 0}, not a half-filled pair.
  struct Case {
    const char* task2;
    std::pair<int, int> expected;
  } cases[] = {{"800|1200", {800, 1200}}, {"5|9|extra", {5, 9}}, {"800", {0, 0}}, {"a|b", {0, 0}}, {"", {0, 0}}};
  for (const Case& c : cases) EXPECT_EQ(Option(300, 3, c.task2).GetQueueNumber(), c.expected) << c.task2;
}

TEST(BaseConfigTest, CashOutDataByAmountAndType) {
  BaseConfig table;
  // Both options have the amount 300, so only the type tells them apart.
  table.CashOutDatas = {Option(300, 3), Option(300, 0)};
  EXPECT_EQ(table.GetCashOutData(300, 0), &table.CashOutDatas[1]);
  EXPECT_EQ(table.GetCashOutData(300, 4), nullptr);
}
