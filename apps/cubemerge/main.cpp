// The game: parses the command line, loads the settings, takes the data folder, opens the
// player's store and runs the game (windowed, or headless under the automation driver).
#include <cstdio>
#include <iostream>
#include <optional>

#include "GameApp.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/PrefStoreLock.h"
#include "engine/platform/Settings.h"
#include "game/data/MyUserData.h"
#include "game/data/PrefsStorage.h"

int main(int argc, char** argv) {
  engine::LaunchParseResult parsed = engine::ParseLaunchOptions(argc, argv);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "cubemerge: %s\n", parsed.error.c_str());
    return 2;
  }
  engine::LaunchOptions& options = parsed.options;
  if (options.help) {
    std::cout << engine::LaunchOptionsHelp();
    return 0;
  }
  if (options.version) {
    std::cout << "cubemerge " << CUBEMERGE_VERSION << "\n";
    return 0;
  }

  engine::Settings settings;
  if (auto file = options.SettingsFile()) {
    std::string error;
    if (!engine::Settings::Load(*file, settings, error)) {
      std::fprintf(stderr, "cubemerge: %s\n", error.c_str());
      return 3;
    }
  }
  options.ApplyTo(settings);

  std::string error;
  std::optional<engine::PrefStoreLock> lock = engine::PrefStoreLock::Acquire(options.dataDir, error);
  if (!lock) {
    std::fprintf(stderr, "cubemerge: %s\n", error.c_str());
    return 1;
  }
  engine::PrefStore store;
  if (!store.Open(options.dataDir)) {
    // The store keeps the values in memory and retries the file; play goes on.
    std::fprintf(stderr, "cubemerge: cannot write the player's store in %s yet; retrying while playing\n",
                 options.dataDir.string().c_str());
  }
  PrefsStorage::UseStore(&store);

  int code = 0;
  {
    GameApp app(options, settings, store);
    if (!app.Start(error)) {
      std::fprintf(stderr, "cubemerge: %s\n", error.c_str());
      code = app.StartFailureCode();
    } else {
      code = app.Run();
    }
  }
  // The player's record goes while the store it writes to and the language table it hooked itself
  // into are still there; left to the exit handlers, it would outlive the table and touch it freed.
  if (MyUserData::HasInstance()) MyUserData::ResetInstance();
  store.Save();
  PrefsStorage::UseStore(nullptr);
  return code;
}
