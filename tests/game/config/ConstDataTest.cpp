/*
 * Checks the text format of the constants asset: a header naming the asset type, then name = value
 * lines with # comments, quoted or bare strings and comma-separated numbers. One test reads a good
 * text into a ConstData, the other feeds in faulty texts and compares the first error of each.
 */
#include "game/config/ConstData.h"

#include <gtest/gtest.h>

#include "game/config/DataAssetReader.h"
#include "game/config/GameConfigMgr.h"

TEST(ConstDataTest, ReadsEveryKindOfValue) {
  const char* text =
      "# constants\n"
      "asset ConstData\n"
      "\n"
      "grayUI = \"UI/Material/Gray # not a comment\"  # a comment\n"
      "SkinAtlas = UI/Atlas/Skins\n"
      "UserDistinction = 3\n"
      "outLineTimeClimp = 0.4, 1.6\n"
      "StarWeight = 50,30,15,5\n";
  ConstData data;
  ConfigErrors errors;
  // The streamed message is evaluated only on failure, so errors[0] is not touched when the list
  // is empty.
  ASSERT_TRUE(ReadDataAsset(text, "ConstData.asset", ConstData::kAssetType, data, errors)) << errors[0].ToString();
  EXPECT_EQ(data.grayUI, "UI/Material/Gray # not a comment");
  EXPECT_EQ(data.SkinAtlas, "UI/Atlas/Skins");
  EXPECT_EQ(data.UserDistinction, 3);
  EXPECT_FLOAT_EQ(data.outLineTimeClimp[1], 1.6f);
  EXPECT_FLOAT_EQ(data.StarWeight[3], 5.0f);
  EXPECT_FLOAT_EQ(data.TadTime[0], 0.0f);  // left out: default
}

TEST(ConstDataTest, ProblemsNameTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* field;
    // Only a fragment to be found in the reported reason; line and field must match exactly.
    const char* reason;
  } cases[] = {
      {"asset Other\n", 1, "asset", "expected a ConstData"},
      {"UserDistinction = 3\n", 1, "", "asset <type>"},
      {"asset ConstData\nUserDistinction = 3\nUserDistinction = 4\n", 3, "UserDistinction", "given twice"},
      {"asset ConstData\n\nUserDistinktion = 3\n", 3, "UserDistinktion", "unknown name"},
      {"asset ConstData\nTadTime = 1, 2, 3\n", 2, "TadTime", "is not 2 numbers"},
      {"asset ConstData\nUserDistinction = 3.5\n", 2, "UserDistinction", "is not an integer"},
      {"asset ConstData\ngrayUI = \"open\n", 2, "grayUI", "unterminated"},
      {"asset ConstData\njust words\n", 2, "", "name = value"},
      {"", 1, "", "empty data file"},
  };
  for (const Case& c : cases) {
    ConfigErrors errors;
    EXPECT_FALSE(GameConfigMgr::ParseConstData(c.text, "ConstData.asset", errors)) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_EQ(errors[0].line, c.line) << c.text;
    EXPECT_EQ(errors[0].field, c.field) << c.text;
    EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].ToString();
  }
}
