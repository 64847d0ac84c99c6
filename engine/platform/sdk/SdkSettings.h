#pragma once
// Applies the settings' stand-in behaviour (ads, attribution) to the process-wide stand-ins.
namespace engine {
struct Settings;
}

namespace engine::sdk {

// Unknown behaviour names keep the current behaviour (Settings validates them when loading).
void ApplySdkSettings(const Settings& settings);

}  // namespace engine::sdk
