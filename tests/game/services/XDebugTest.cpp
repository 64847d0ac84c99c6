/*
 * Tests which log calls XDebug writes and how it labels them. A line passes when its key shares a
 * bit with the state mask, and is prefixed with the name registered for exactly that key.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/services/XDebug.h"

namespace {
class XDebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XDebug::ClearKeys();
    XDebug::AddKeyInfo(1, "Ilvar");
    XDebug::AddKeyInfo(4, "Petrek");
    XDebug::SetSink([this](bool isError, const std::string& line) { lines.push_back((isError ? "E" : "I") + line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    XDebug::SetSink(nullptr);
    XDebug::SetState(0);
    XDebug::ClearKeys();
  }
  std::vector<std::string> lines;
};
}  // namespace

TEST_F(XDebugTest, TheMaskDecidesWhatIsWritten) {
  XDebug::SetState(0);
  XDebug::Log("x", 4);
  XDebug::LogError("x", INT_MIN);
  EXPECT_TRUE(lines.empty());
  // -1 has all bits set, so even INT_MIN, which is just the top bit, passes.
  XDebug::SetState(-1);
  XDebug::Log("x", 4);
  XDebug::LogError(std::string("boom"), 1);
  XDebug::Log("**********GameMain**********", INT_MIN);
  XDebug::Log(42, 4);
  XDebug::SetState(4);
  XDebug::Log("hidden", 1);
  XDebug::Log("shown", 5);  // shares bit 4 with the mask; 5 has no name
  EXPECT_EQ(lines, (std::vector<std::string>{"I[Petrek]x", "E[Ilvar]boom", "I[NoName]**********GameMain**********",
                                             "I[Petrek]42", "I[NoName]shown"}));
}
