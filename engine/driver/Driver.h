#pragma once
// The automation protocol (docs/driver-protocol.md): JSON lines in, exactly one JSON line out
// per command, over a DriverHost. Every line, garbage included, gets an answer; nothing a
// driver sends can throw out of here. Standard output carries the answers only.
//
// The game adds its own commands (state, launch, open, ads, events, http) with RegisterCommand.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::driver {

class DriverHost;

// A command's answer: fields merged into {"ok":true,...}, or an error for {"ok":false,"error":...}.
struct CommandResult {
  bool ok = true;
  nlohmann::json fields = nlohmann::json::object();
  std::string error;

  static CommandResult Ok(nlohmann::json fields = nlohmann::json::object()) { return {true, std::move(fields), {}}; }
  static CommandResult Error(std::string error) { return {false, nlohmann::json::object(), std::move(error)}; }
};

using CommandHandler = std::function<CommandResult(const nlohmann::json& command)>;

// Reading arguments of a command; each returns false with the reason in `error` when the
// argument is missing (and required) or of the wrong type or range.
struct CommandArgs {
  static bool Int(const nlohmann::json& cmd, const char* name, int64_t min, int64_t max, int64_t& out, std::string& error);
  static bool Number(const nlohmann::json& cmd, const char* name, double min, double max, double& out, std::string& error);
  static bool String(const nlohmann::json& cmd, const char* name, std::string& out, std::string& error);
};

class Driver {
 public:
  static constexpr size_t kMaxLineBytes = 1 << 20;
  static constexpr int64_t kMaxFramesPerCommand = 1000000;
  static constexpr size_t kMaxDragPoints = 1000;

  explicit Driver(DriverHost& host, std::string version = CUBEMERGE_VERSION);

  // Adds a command or replaces one (built-in ones included).
  void RegisterCommand(std::string name, CommandHandler handler);
  bool HasCommand(std::string_view name) const;

  // {"ok":true,"ready":true,"version":"..."}
  std::string Handshake() const;
  // The answer line (without newline) for one input line; nullopt for a blank line.
  std::optional<std::string> HandleLine(std::string_view line);
  bool IsQuitRequested() const { return m_quit; }

  // Prints the handshake, then answers lines until `quit` or the end of input. Returns the exit
  // code (0).
  int Run(std::istream& in, std::ostream& out);
  // Run over the lines of a file; 2 (with a message on stderr) when it cannot be read.
  int RunScript(const std::string& file, std::ostream& out);

 private:
  CommandResult Dispatch(const nlohmann::json& command);
  void RegisterBuiltins();

  DriverHost& m_host;
  std::string m_version;
  std::map<std::string, CommandHandler, std::less<>> m_commands;
  bool m_quit = false;
};

}  // namespace engine::driver
