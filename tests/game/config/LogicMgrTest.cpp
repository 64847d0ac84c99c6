/*
 * Pins down the exact results of LogicMgr's helpers: grouped and short number texts, cutting to a
 * number of digits, shuffling and Chinese numerals. The text tests are tables of input and
 * expected output, with values chosen around the points where the unit, the rounding or the digit
 * count changes.
 */
#include "game/config/LogicMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

TEST(LogicMgrTest, GroupedBalances) {
  // The grouped form rounds: 12.25 gives 12.3, and 999.96 carries into a new group as 1,000.0. A
  // negative that rounds to zero loses its sign, so -0.01 shows 0.0.
  struct Case {
    double number;
    bool isInt;
    const char* text;
  } cases[] = {
      {1234567, true, "1,234,567"}, {12.5, false, "12.5"},     {999.96, false, "1,000.0"}, {0, true, "0"},
      {999, true, "999"},           {1000, true, "1,000"},     {12.25, false, "12.3"},    {0.05, false, "0.1"},
      {-1234.5, false, "-1,234.5"}, {-0.01, false, "0.0"},     {1234.5, true, "1,235"},   {1e15, true, "1,000,000,000,000,000"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogicMgr::ToNumber(c.number, c.isInt, false, 1), c.text) << c.number;
  EXPECT_EQ(LogicMgr::ToNumber(12345, true, true, 1), "12.3K");  // needUnit: the short form
}

TEST(LogicMgrTest, ShortFormWithUnits) {
  // From 10,000 on a unit is used and digits are cut, so 999999 is 999K and does not become 1000K.
  // Small values round instead: 2.34567 gives 2.346.
  struct Case {
    double number;
    const char* text;
  } cases[] = {
      {1, "1"},
      {2.34567, "2.346"},
      {2.345, "2.345"},
      {45.5, "45.5"},
      {45.678, "45.68"},
      {123.456, "123.5"},
      {999.25, "999"},
      {5000.9, "5000"},
      {9999, "9999"},
      {12345, "12.3K"},
      {15000, "15.0K"},
      {999999, "999K"},
      {1500000, "1.50M"},
      {2000000, "2.00M"},
      {999999999, "999M"},
      {1234567890, "1.23B"},
      {999999999999, "999B"},
      {1e12, "1.00T"},
      {4.56e14, "456T"},
      {1e15, "1.00Q"},
      {2.5e18, "2.50e18"},
      {-5.5, "-5.5"},
      {std::numeric_limits<double>::infinity(), "\xE2\x88\x9E"},
      {std::nan(""), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogicMgr::ToNumber(c.number), c.text) << c.number;
}

TEST(LogicMgrTest, ThreeDigitFormCutsInsteadOfRounding) {
  // A leading zero counts as a digit, so 0.9999995 gives 0.99, and short values are padded: 1.5
  // gives 1.50.
  struct Case {
    double value;
    const char* text;
  } cases[] = {{12.345, "12.3"}, {15, "15.0"}, {123.45, "123"}, {1.5, "1.50"}, {0.9999995, "0.99"}, {1.999, "1.99"}};
  for (const Case& c : cases) EXPECT_EQ(LogicMgr::GetStrByLength(c.value, 3), c.text) << c.value;
}

TEST(LogicMgrTest, ShuffleKeepsTheElements) {
  engine::Random random(5);
  std::vector<int> empty;
  LogicMgr::Shuffle(empty, random);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{42};
  LogicMgr::Shuffle(one, random);
  EXPECT_EQ(one, std::vector<int>{42});

  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  // One shuffle of eight elements can give back the original order by chance, so a single change
  // in ten rounds is enough.
  bool moved = false;
  for (int round = 0; round < 10; ++round) {
    std::vector<int> shuffled = items;
    LogicMgr::Shuffle(shuffled, random);
    moved = moved || shuffled != items;
    // Sorting undoes the order; equality then shows that no element was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
  }
  EXPECT_TRUE(moved);
  float floats[] = {0.5f, 1.0f, 2.0f};
  LogicMgr::Shuffle(std::span<float>(floats), random);
  std::sort(std::begin(floats), std::end(floats));
  EXPECT_EQ(floats[0], 0.5f);
  EXPECT_EQ(floats[2], 2.0f);
}

TEST(LogicMgrTest, ChineseNumerals) {
  // In 15 the leading 一 is dropped, and a run of zeros inside a number gives a single 零, as in
  // 100000001. A character that is no digit, as in 12a, makes the whole text empty.
  struct Case {
    const char* digits;
    const char* text;
  } cases[] = {{"0", "零"},          {"7", "七"},       {"10", "十"},           {"15", "十五"},
               {"105", "一百零五"},  {"10500", "一万零五百"}, {"3000000", "三百万"}, {"100000001", "一亿零一"},
               {"12a", ""},           {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(LogicMgr::NumToChinese(c.digits), c.text) << c.digits;
}
