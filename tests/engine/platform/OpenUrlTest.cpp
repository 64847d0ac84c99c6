/*
 * Checks which addresses OpenUrl accepts and where they go: to a launcher program, or in record
 * mode to a list in memory. The fixture puts a small script in the launcher's place, so the tests
 * can see what a real one would receive. The launcher, the mode and the list are shared by the
 * whole process, so a test that changes them has to put them back.
 */
#include "engine/platform/OpenUrl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

namespace engine {
namespace {

TEST(OpenUrlTest, OnlyHttpAndHttpsAddressesAreOpenable) {
  // The scheme may be in either case, the host must not be empty, and blanks or line breaks are
  // refused.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/help?a=1&b=2", true},
      {"HTTP://example.com", true},
      {"http://example.com/a;b$(c)`d`", true},  // legal characters, passed as data
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nrm", false},
      {"", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(IsOpenableUrl(url), ok) << url;
  EXPECT_EQ(OpenUrl("file:///etc/passwd"), OpenUrlResult::Rejected);
}

// A stand-in launcher that writes the arguments it got, one per line.
class FakeLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("cm_openurl_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    script = dir / "fake-open";
    // "$@" keeps each argument whole, so an address that had been split would show up as several
    // lines.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << (dir / "args").string()
                          << "'; done\necho to-stdout\n";
    ::chmod(script.c_str(), 0755);
    SetUrlLauncher(script.string());
  }
  void TearDown() override {
    // The setting outlives the test, so it is reset before the script it names is deleted.
    SetUrlLauncher("");
    std::filesystem::remove_all(dir);
  }
  // The launcher runs alongside the test, so this polls for its output for up to 200 * 10 ms = 2
  // s. The extra 20 ms let the script finish writing once the file exists. If nothing ever
  // appears, the list is empty.
  std::vector<std::string> WaitForArgs() {
    for (int i = 0; i < 200 && !std::filesystem::exists(dir / "args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> lines;
    std::ifstream in(dir / "args");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  std::filesystem::path dir, script;
};

TEST_F(FakeLauncher, TheUrlArrivesAsOneArgumentWithNoShellInBetween) {
  const std::string url = "https://example.com/a;touch " ;  // space: rejected
  EXPECT_EQ(OpenUrl(url), OpenUrlResult::Rejected);
  // ${IFS} takes the place of the space, which would be rejected. A shell would expand it and run
  // touch, so a missing "pwned" file shows that none did.
  const std::string tricky = "https://example.com/x;touch${IFS}" + (dir / "pwned").string() + "&$(id)";
  ASSERT_EQ(OpenUrl(tricky), OpenUrlResult::Opened);
  std::vector<std::string> args = WaitForArgs();
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0], tricky);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(FakeLauncher, AMissingLauncherIsAFailureNotACrash) {
  SetUrlLauncher((dir / "no-such-program").string());
  // The address itself is fine, so the result is Failed and not Rejected.
  EXPECT_EQ(OpenUrl("https://example.com"), OpenUrlResult::Failed);
}

TEST_F(FakeLauncher, AHeadlessRunRecordsOpenableAddressesAndStartsNothing) {
  // Clears anything recorded earlier in the process.
  DrainOpenedUrls();
  SetUrlOpening(UrlOpening::Record);
  // Recording still answers Opened, so callers behave as they would with a browser.
  EXPECT_EQ(OpenUrl("https://example.com/privacy"), OpenUrlResult::Opened);
  EXPECT_EQ(OpenUrl("file:///etc/passwd"), OpenUrlResult::Rejected);
  EXPECT_EQ(OpenUrl("http://example.com/terms?a=1"), OpenUrlResult::Opened);
  EXPECT_EQ(DrainOpenedUrls(), (std::vector<std::string>{"https://example.com/privacy", "http://example.com/terms?a=1"}));
  EXPECT_TRUE(DrainOpenedUrls().empty()) << "reading the list clears it";
  // Five over the limit: the numbers run from 0 to kMaxRecordedUrls + 4, and the first five fall
  // out.
  for (size_t i = 0; i < kMaxRecordedUrls + 5; ++i) OpenUrl("https://example.com/" + std::to_string(i));
  const std::vector<std::string> kept = DrainOpenedUrls();
  ASSERT_EQ(kept.size(), kMaxRecordedUrls);
  EXPECT_EQ(kept.back(), "https://example.com/" + std::to_string(kMaxRecordedUrls + 4)) << "the newest are kept";
  SetUrlOpening(UrlOpening::Browser);
  // Gives a launcher started by mistake time to write its file before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(dir / "args")) << "no browser was started";
}

}  // namespace
}  // namespace engine
