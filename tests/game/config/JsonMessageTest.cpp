/*
 * Covers JSON conversion: a CashOutData goes through JsonMessage to bytes and back, and
 * ConfigTool::Safe2Value copies single values out of parsed JSON. Both are strict about kinds, so
 * a mismatch gives an empty result or false, not a converted value.
 */
#include "game/config/JsonMessage.h"

#include <gtest/gtest.h>

#include "game/config/BaseConfig.h"

TEST(JsonMessageTest, BytesRoundTripAndRejectWrongShapes) {
  CashOutData option{500, 20, 0, "1500|2500", 5, 3, 500, 0};
  std::vector<uint8_t> bytes = JsonMessage::Serialize(option);
  auto back = JsonMessage::Deserialize<CashOutData>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->CashOutCount, 500);
  EXPECT_EQ(back->task2, "1500|2500");
  EXPECT_FALSE(JsonMessage::Deserialize<CashOutData>({}));
  // The number is quoted, so it is a JSON string; it is refused for an integer field, not parsed.
  const std::string wrong = R"({"CashOutCount": "500"})";
  ConfigErrors errors;
  EXPECT_FALSE(JsonMessage::Deserialize<CashOutData>(std::vector<uint8_t>(wrong.begin(), wrong.end()), &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].field, "CashOutCount");
}

TEST(JsonMessageTest, Safe2ValueLeavesTargetsAloneUnlessTheKindMatches) {
  const nlohmann::json json = nlohmann::json::parse(
      R"({"count": 3, "big": 9999999999, "name": "x", "rate": 1.5, "ids": [1, 2], "bad": [1, "2"], "byte": 300})");
  int count = -1;
  EXPECT_TRUE(ConfigTool::Safe2Value(json, "count", count));
  EXPECT_EQ(count, 3);
  // 9999999999 is beyond a 32-bit int, whose maximum is 2147483647. After this and the next two
  // failures count must still be 3.
  EXPECT_FALSE(ConfigTool::Safe2Value(json, "big", count));
  EXPECT_FALSE(ConfigTool::Safe2Value(json, "name", count));
  EXPECT_FALSE(ConfigTool::Safe2Value(json, "absent", count));
  EXPECT_EQ(count, 3);
  uint8_t byte = 7;
  // 300 does not fit in 0 to 255; a plain cast would have stored 44.
  EXPECT_FALSE(ConfigTool::Safe2Value(json, "byte", byte));
  EXPECT_EQ(byte, 7);
  double rate = 0;
  EXPECT_TRUE(ConfigTool::Safe2Value(json, "rate", rate));
  EXPECT_EQ(rate, 1.5);
  std::vector<int> ids{9};
  // The first element is valid and the second is a string: ids must not end up partly filled with
  // 1.
  EXPECT_FALSE(ConfigTool::Safe2Value(json, "bad", ids));
  EXPECT_EQ(ids, std::vector<int>{9});
  EXPECT_TRUE(ConfigTool::Safe2Value(json, "ids", ids));
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));
  std::vector<std::string> names;
  EXPECT_TRUE(ConfigTool::Safe2Value(nlohmann::json::parse(R"(["a", "b"])"), "", names));
  EXPECT_EQ(names.size(), 2u);
}
