/*
 * Checks the MD5 helper and the machine id, version number and package identifier that CommonTool
 * reports. The configuration is shared by the whole process, so the tests that read those values
 * call Configure first, and a later Configure replaces what an earlier one set. Configure is used
 * in three forms: with CommonTool's own settings struct, with the engine settings plus an optional
 * device identifier, and with an engine DeviceInfo.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Log.h"
#include "game/services/CommonTool.h"

TEST(CommonToolTest, Md5MatchesTheReferenceDigests) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      // Padding edges: 55 bytes fit one block with the length, 64 bytes need a second one.
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "e38a93ffe074a99b3fed47dfbe37db21"},
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "d289a97565bc2d27ac8b8545a5ddba45"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(CommonTool::GetMD5String(text), digest) << text;
}

TEST(CommonToolTest, MachineIdIsTheDigestOfTheDeviceIdentifierForTheWholeRun) {
  CommonToolSettings settings;
  // The identifier is "abc" so that the expected id can be taken straight from the digest table of
  // the test above.
  settings.deviceUniqueIdentifier = "abc";
  CommonTool::Configure(settings);
  EXPECT_EQ(CommonTool::GetMachineID(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(CommonTool::GetMachineID(), CommonTool::GetMachineID());

  CommonTool::Configure(CommonToolSettings{});  // desktop: the operating system's machine id
  const std::string fromOs = CommonTool::GetMachineID();
  // The exact id depends on the machine running the test, so just its shape is checked: 16 digest
  // bytes written as 32 lowercase hex digits.
  EXPECT_EQ(fromOs.size(), 32u);
  EXPECT_EQ(fromOs.find_first_not_of("0123456789abcdef"), std::string::npos);
  CommonTool::Configure(CommonToolSettings{});
  EXPECT_EQ(CommonTool::GetMachineID(), fromOs) << "the same across runs on one device";
}

TEST(CommonToolTest, VersionAndIdentifierComeFromTheSettings) {
  engine::Settings settings;
  settings.appVersion = "1.0.15";
  settings.packageId = "com.example.cubes";
  CommonTool::Configure(settings, "device-1");
  EXPECT_EQ(CommonTool::GetVersionLast(), 15);
  EXPECT_EQ(CommonTool::GetIdentifier(), "com.example.cubes");
  engine::SetLogLevel(engine::LogLevel::None);
  // Too few parts, or a third part that is not a number, gives 0 instead of a failure.
  for (const char* bad : {"1.0", "1", "1.0.x", ""}) {
    settings.appVersion = bad;
    CommonTool::Configure(settings);
    EXPECT_EQ(CommonTool::GetVersionLast(), 0) << bad;
  }
  engine::SetLogLevel(engine::LogLevel::Info);
  settings.appVersion = "2.3.4.5";
  CommonTool::Configure(settings);
  EXPECT_EQ(CommonTool::GetVersionLast(), 4);
  CommonTool::Configure(CommonToolSettings{});
  EXPECT_EQ(CommonTool::GetVersionLast(), 3) << "the build's own version, 1.0.3";
}

TEST(CommonToolTest, TheDeviceIdentifierOfTheDataFolderGivesTheSameMachineIdOnEveryStart) {
  const std::filesystem::path dir = std::filesystem::path(CUBEMERGE_BINARY_DIR) / "test-data" / "commontool";
  // Files left by an aborted run would give the first start an identifier to find, so the folder
  // is emptied before use as well as after.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::DeviceInfoDesc desc;
  desc.dataDir = dir;
  desc.appVersion = "1.0.7";
  desc.packageId = "com.example.cubes";
  std::string first;
  // Each pass builds a new DeviceInfo over the same folder and destroys it at the end, as an app
  // restart would. The second pass can match the first through what the folder or the machine
  // keeps, not through the object.
  for (int start = 0; start < 2; ++start) {
    engine::DeviceInfo device(desc);
    CommonTool::Configure(device);
    const std::string id = CommonTool::GetMachineID();
    EXPECT_EQ(id, CommonTool::GetMD5String(device.GetDeviceUniqueIdentifier()));
    if (start == 0) first = id;
    EXPECT_EQ(id, first);
  }
  EXPECT_EQ(CommonTool::GetVersionLast(), 7);
  EXPECT_EQ(CommonTool::GetIdentifier(), "com.example.cubes");
  std::filesystem::remove_all(dir);
}
