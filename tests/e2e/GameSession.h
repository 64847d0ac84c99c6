#pragma once
// What the end-to-end tests share on top of GameProcess: one game on its own data folder with the
// game-level waits (main screen, a window, a state), a player's store prepared before the game
// starts, the board save's position text, and a loopback address where nothing listens.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameProcess.h"

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }
  std::string Sub(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// One entry of the player's store, as the game keeps it: kind "int", "float" or "string".
struct StoreRow {
  std::string key, kind;
  nlohmann::json value;
};

// Writes DIR/prefs.sqlite with these entries through the sqlite3 program, as a tool would while
// the game is not running; adds to the file when it exists. An empty string when it worked, else
// what went wrong.
std::string WriteStore(const std::string& dataDir, const std::vector<StoreRow>& rows);

// "http://127.0.0.1:PORT" with a port nobody listens on (bound and released again just now).
std::string UnusedLoopbackUrl();

// A board save position or rotation component: one decimal, halves away from zero, never -0.0.
std::string OneDecimal(double value);
// "(x, y, z)" as the board save writes a position.
std::string PositionText(const nlohmann::json& xyz);

// Reads a board save tuple: exactly `count` one-decimal numbers in parentheses, separated by a
// comma and a space, as in "(1.5, 0.5, -2.6)". False for any other text.
bool ParseSaveTuple(const std::string& text, size_t count, std::vector<double>& out);

// A "CubeDatas" text as the board save writes it, every cube upright.
struct SavedCube {
  double x, y, z;
  int number;
  bool waiting = false;
};
std::string BoardSaveText(const std::vector<SavedCube>& cubes);

// Width and height from a PNG file's signature and IHDR chunk; false when it is not a PNG.
bool ReadPngSize(const std::string& file, uint32_t& width, uint32_t& height);

class GameSession {
 public:
  // Starts the game on `dataDir` against `adminUrl`, with a fixed seed and the English system
  // language (so the test machine's locale cannot switch the restricted mode), plus `extra` flags.
  GameSession(const std::string& dataDir, const std::string& adminUrl, const std::vector<std::string>& extra = {},
              const std::vector<std::string>& extraEnv = {});
  // Prints the end of the game's log when the test has failed.
  ~GameSession();

  GameProcess& Process() { return m_process; }
  // The file the game's log (its stderr) goes to.
  const std::string& LogPath() const { return m_log; }
  bool Started() const { return m_process.Ready().value("ready", false); }

  // Sends a command and returns the answer as it came.
  nlohmann::json Cmd(const nlohmann::json& command);
  // The "state" object; empty (and the test failed) when the game did not answer.
  nlohmann::json State();
  // Advances `seconds` of game time; returns the game time after it.
  double Run(double seconds);
  double Time() { return Run(0.0); }

  // Runs `step` seconds at a time until `holds(state)`; false when `capSeconds` of game time
  // passed first. Start-up waits on real web requests, so every wait on it polls.
  bool RunUntil(const std::function<bool(const nlohmann::json& state)>& holds, double capSeconds, double step = 0.5);
  bool WaitForWindow(std::string_view name, double capSeconds, double step = 0.5);
  // The main screen is open (the loading screen has finished).
  bool WaitForMainScreen(double capSeconds = 60.0) { return WaitForWindow("UIMainPanel", capSeconds); }

  // Sends quit and returns the exit code.
  int Quit();

  static std::vector<std::string> WindowNames(const nlohmann::json& state);
  static bool HasWindow(const nlohmann::json& state, std::string_view name);
  // The cube waiting on the launch spot, or null.
  static nlohmann::json WaitingCube(const nlohmann::json& state);
  static std::vector<int> CubeNumbers(const nlohmann::json& state);

 private:
  std::string m_log;
  GameProcess m_process;
};
