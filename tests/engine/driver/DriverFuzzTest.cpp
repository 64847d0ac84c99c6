// Throws random and broken input at the driver: every line gets exactly one answer, every
// answer is a JSON object with a boolean "ok", and nothing crashes or hangs. Deterministic
// (fixed seed) and quick: the fake host only counts frames.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "FakeHost.h"
#include "engine/driver/Driver.h"
#include "engine/scene/Log.h"

namespace drivertest {

using nlohmann::json;

class DriverFuzzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::None);
    host.realSteps = false;
    host.AddWindow("UIMainPanel");
  }
  // The log level is set outside the fixture, so it is put back for the tests that run after this
  // one.
  void TearDown() override { engine::SetLogLevel(engine::LogLevel::Info); }

  void ExpectOneAnswer(const std::string& line) {
    // Lines here can be hundreds of thousands of bytes long, so the failure trace keeps only the
    // first 200.
    SCOPED_TRACE(line.substr(0, 200));
    std::optional<std::string> answer = driver.HandleLine(line);
    bool blank = line.find_first_not_of(" \t\r\n") == std::string::npos;
    if (blank) {
      EXPECT_FALSE(answer.has_value());
      return;
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->find('\n'), std::string::npos);
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object check
    // instead of throwing.
    const json a = json::parse(*answer, nullptr, false);
    ASSERT_TRUE(a.is_object()) << *answer;
    ASSERT_TRUE(a.contains("ok") && a["ok"].is_boolean()) << *answer;
    if (a["ok"] == false) {
      EXPECT_TRUE(a["error"].is_string());
    }
  }

  // Has to stay above driver: members are built in this order and destroyed in reverse, so host
  // exists for as long as driver uses it.
  FakeHost host;
  driver::Driver driver{host, "fuzz"};
};

TEST_F(DriverFuzzTest, RandomBytesTruncatedJsonWrongTypesAndHugeNumbers) {
  std::mt19937 rng(1234);
  const std::vector<std::string> commands = {"step", "run", "tap", "touch", "ui", "tree", "store", "clock", "sounds", "screenshot", "drag", "urls"};
  const std::vector<std::string> values = {"0", "-1", "1e308", "-1e308", "18446744073709551616", "9223372036854775807",
                                           "3.5", "null", "true", "\"\"", "\"x\"", "[]", "{}", "[1,2]", "\"began\"",
                                           "\"UIMainPanel/@X/../..\"", "\"12/31/9999 23:59:59\"", "1e-320", "\"\\u0000\""};
  const std::vector<std::string> keys = {"frames", "seconds", "path", "phase", "x", "y", "key", "prefix", "set", "advance", "file", "points", "dx", "dy"};

  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    // Lengths run from 0 to 63. An empty string or one of only blanks must get no answer, which
    // ExpectOneAnswer works out for itself.
    std::string bytes(rng() % 64, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() % 256);
    lines.push_back(bytes);
  }
  for (int i = 0; i < 1500; ++i) {
    json cmd = json::object();
    cmd["cmd"] = commands[rng() % commands.size()];
    const int n = static_cast<int>(rng() % 4);
    // The arguments are spliced in as text because json could not hold some of them, such as
    // 18446744073709551616, one above the largest unsigned 64-bit value. The closing brace comes
    // off first: {"cmd":"step"} becomes {"cmd":"step","frames":-1}. A key may come up twice.
    std::string text = cmd.dump();
    text.pop_back();
    for (int k = 0; k < n; ++k) text += ",\"" + keys[rng() % keys.size()] + "\":" + values[rng() % values.size()];
    text += "}";
    lines.push_back(text);
    // The cut removes at least the closing brace, so the piece never parses; a cut at 0 gives an
    // empty line.
    if (rng() % 4 == 0) lines.push_back(text.substr(0, rng() % text.size()));  // truncated
  }
  // Deep nesting is a test of the stack: a parser or destructor that recursed once per bracket
  // could overflow it.
  lines.push_back(std::string(200000, '[') + std::string(200000, ']'));
  lines.push_back(std::string(100000, '{'));
  lines.push_back("{\"cmd\":\"step\",\"frames\":" + std::string(5000, '9') + "}");
  lines.push_back("{\"cmd\":\"clock\",\"advance\":1e300}");
  lines.push_back("{\"cmd\":5}");
  lines.push_back("{\"cmd\":\"step\",\"frames\":\"10\"}");
  lines.push_back("[\"step\"]");
  lines.push_back("\xff\xfe{\"cmd\":\"step\"}");
  // The bytes c3 28 are not valid UTF-8. By default dump() throws on such text, so an answer may
  // not simply echo it.
  lines.push_back("{\"cmd\":\"ui\",\"path\":\"\xc3\x28\"}");
  lines.push_back("   ");
  for (const std::string& line : lines) ExpectOneAnswer(line);
  // Huge frame counts are refused, not run.
  EXPECT_LE(host.stepped, 1500LL * driver::Driver::kMaxFramesPerCommand);
  EXPECT_EQ(json::parse(*driver.HandleLine("{\"cmd\":\"step\",\"frames\":1e308}"))["ok"], false);
  // After all the broken input the driver must still carry out a normal command.
  EXPECT_EQ(json::parse(*driver.HandleLine("{\"cmd\":\"step\",\"frames\":2}"))["ok"], true);
}

TEST_F(DriverFuzzTest, OverlongLinesAreAnsweredAndSkipped) {
  std::string input = "{\"cmd\":\"sounds\"}\n";
  // The whole line counts as one mistake. If its last 10 bytes were read as another line, there
  // would be five answers instead of four.
  input += std::string(driver::Driver::kMaxLineBytes + 10, 'a') + "\n";
  input += "{\"cmd\":\"sounds\"}";  // no newline at the end
  std::istringstream in(input);
  std::ostringstream out;
  EXPECT_EQ(driver.Run(in, out), 0);
  std::istringstream lines(out.str());
  std::vector<json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
  // The first answer is the handshake, so the commands start at index 1.
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[1]["ok"], true);
  EXPECT_EQ(answers[2]["error"], "line too long");
  EXPECT_EQ(answers[3]["ok"], true);
}

}  // namespace drivertest
