/*
 * Checks the code that binds XML and JSON text to the config tables by declared names. Readers
 * fill the table they are given, return false on a fault and add the file, line, field and reason
 * to the caller's error list. The documents are inline strings, so each expected line number can
 * be counted in the text. The last test writes a table as JSON, reads it back and then feeds the
 * reader two faulty documents.
 */
#include "game/config/ConfigBinding.h"

#include <gtest/gtest.h>

#include "game/config/BaseConfig.h"
#include "game/config/WeightConfig.h"

TEST(ConfigBindingTest, ReadsDeclaredNamesIntoFields) {
  const char* text = R"(<?xml version="1.0" encoding="utf-8"?>
<WeightConfig>
  <!-- a comment is fine -->
  <CompositeCoin>
    <AwardWeight Min="0" Max="0.5">
      <AAA><AwardData AwardCount="12.5" Weight="3" /></AAA>
    </AwardWeight>
  </CompositeCoin>
  <BigDiceAwardWeight Coin="6" Cash="3" Amazon="1" />
  <BalloonAwardWeight><AwardData type="4" Weight="2" /></BalloonAwardWeight>
</WeightConfig>)";
  WeightConfig table;
  ConfigErrors errors;
  // The streamed message is evaluated only when the assertion fails, so errors[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(ReadXmlTable(text, "W.xml", WeightConfig::kXmlRoot, table, errors)) << errors[0].ToString();
  ASSERT_EQ(table.CompositeCoinDatas.size(), 1u);
  EXPECT_FLOAT_EQ(table.CompositeCoinDatas[0].Max, 0.5f);
  EXPECT_EQ(table.CompositeCoinDatas[0].SourceLine, 5);
  EXPECT_FLOAT_EQ(table.CompositeCoinDatas[0].AAA[0].AwardCount, 12.5f);
  EXPECT_EQ(table.CompositeCoinDatas[0].AAA[0].Weight, 3);
  EXPECT_EQ(table.BigDiceAwardWeightData.Amazon, 1);
  EXPECT_EQ(table.BalloonAwardWeight[0].type, 4);
  // A list whose element is absent stays empty and does not make the read fail.
  EXPECT_TRUE(table.ScratchCardGets.empty());
}

TEST(ConfigBindingTest, BadDocumentsReportFileLineAndField) {
  struct Case {
    const char* name;
    const char* text;
    int line;
    const char* field;
    const char* reason;
  } cases[] = {
      {"not XML", "<BaseConfig>\n<MinCoinData min=\"5\">\n</BaseConfig>", 3, "", "XML error"},
      {"wrong root", "<Base>\n</Base>", 1, "Base", "root element"},
      {"integer expected", "<BaseConfig>\n\n<MinCoinData min=\"5x\" />\n</BaseConfig>", 3, "min", "is not an integer"},
      {"out of range", "<BaseConfig>\n<MinCoinData min=\"99999999999\" />\n</BaseConfig>", 2, "min", "is not an integer"},
      {"number expected", "<BaseConfig>\n<BalanceRatio BalanceRatio=\"1,5\" />\n</BaseConfig>", 2, "BalanceRatio", "is not a number"},
      {"misspelt attribute", "<BaseConfig>\n<CashOutConfig>\n<CashOutData CashOutCont=\"300\" />\n</CashOutConfig>\n</BaseConfig>", 3,
       "CashOutCont", "unknown attribute"},
      {"misspelt element", "<BaseConfig>\n<MinCoin min=\"1\" />\n</BaseConfig>", 2, "MinCoin", "unknown element"},
      {"record given twice", "<BaseConfig>\n<MinCoinData min=\"1\" />\n<MinCoinData min=\"2\" />\n</BaseConfig>", 3,
       "MinCoinData", "given twice"},
      {"attribute given twice", "<BaseConfig>\n<MinCoinData min=\"1\" min=\"2\" />\n</BaseConfig>", 2, "min", "given twice"},
      {"wrong item", "<BaseConfig>\n<CashOutConfig>\n\n<Option />\n</CashOutConfig>\n</BaseConfig>", 4, "CashOutConfig",
       "expected <CashOutData>"},
  };
  for (const Case& c : cases) {
    BaseConfig table;
    // A new list per case makes errors[0] the first fault of this document.
    ConfigErrors errors;
    EXPECT_FALSE(ReadXmlTable(c.text, "dir/BaseConfig.xml", BaseConfig::kXmlRoot, table, errors)) << c.name;
    ASSERT_FALSE(errors.empty()) << c.name;
    EXPECT_EQ(errors[0].file, "dir/BaseConfig.xml") << c.name;
    EXPECT_EQ(errors[0].line, c.line) << c.name;
    EXPECT_EQ(errors[0].field, c.field) << c.name;
    EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << c.name << ": " << errors[0].ToString();
  }
}

TEST(ConfigBindingTest, JsonRoundTripUsesTheSameNames) {
  BaseConfig table;
  table.MinCoinData.min = 500000;
  // The values are given by position, so reordering the members of CashOutData would change what
  // this row means.
  table.CashOutDatas.push_back(CashOutData{300, 12, 0, "800|1200", 3, 3, 300, 0});
  table.SuportLanguafes.push_back(SuportLanguafe{"English", "English", 0});
  nlohmann::json json = WriteJsonTable(table);
  EXPECT_EQ(json["MinCoinData"]["min"], 500000);
  // Keys are the declared names, as in the XML, not the member names: CashOutDatas is written
  // under CashOutConfig.
  EXPECT_EQ(json["CashOutConfig"][0]["task1Type"], 0);
  EXPECT_EQ(json["CashOutConfig"][0]["task2"], "800|1200");

  BaseConfig back;
  ConfigErrors errors;
  ASSERT_TRUE(ReadJsonTable(json.dump(), "b.json", back, errors));
  EXPECT_EQ(back.MinCoinData.min, 500000);
  ASSERT_EQ(back.CashOutDatas.size(), 1u);
  EXPECT_EQ(back.CashOutDatas[0].task2, "800|1200");
  EXPECT_EQ(back.SuportLanguafes[0].Language, "English");

  // Reads append to the list, so it is cleared before each count of exactly one error.
  errors.clear();
  EXPECT_FALSE(ReadJsonTable(R"({"MinCoinData": {"min": "lots"}})", "b.json", back, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].field, "MinCoinData/min");
  errors.clear();
  EXPECT_FALSE(ReadJsonTable("{\n\"MinCoinData\": {\n}}}", "b.json", back, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 3);
}
