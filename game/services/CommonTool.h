#pragma once
// Device and app identity, and the MD5 digest. The platform facts come from start-up: the device's
// unique identifier, the app version and the package identifier (engine::DeviceInfo, or the
// settings and an identifier given directly; without any identifier, the operating system's
// machine id).
#include <string>

namespace engine {
class DeviceInfo;
struct Settings;
}

struct CommonToolSettings {
  std::string deviceUniqueIdentifier;  // empty: /etc/machine-id
  std::string appVersion = CUBEMERGE_VERSION;
  std::string identifier = "com.cubemerge.game";
};

class CommonTool {
 public:
  CommonTool() = delete;

  // Call at start-up, before the first GetMachineID (which keeps its first result for the run).
  static void Configure(CommonToolSettings settings);
  static void Configure(const engine::Settings& settings, std::string deviceUniqueIdentifier = {});
  static void Configure(engine::DeviceInfo& device);

  // MD5 of the device identifier, 32 lowercase hex digits; the same on every call of a run.
  static std::string GetMachineID();
  // Lowercase hex MD5 of the text's bytes.
  static std::string GetMD5String(const std::string& strText);
  // The third part of the app version ("1.0.15" -> 15); 0 (logged) when there is none.
  static int GetVersionLast();
  static std::string GetIdentifier();

 private:
  static inline CommonToolSettings settings_;
  static inline std::string MachineID;
};
