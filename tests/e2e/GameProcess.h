#pragma once
// Runs the real game binary under the automation protocol for end-to-end tests: one JSON command
// per line on its stdin, one JSON answer per line from its stdout.
#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameProcess {
 public:
  // Starts `binary --headless --drive <args>` with SDL's offscreen and dummy drivers and the
  // variables of `extraEnv` ("NAME=value"). The game's log (its stderr) goes to `logFile` when one
  // is given, else to the test's stderr.
  GameProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& logFile = "",
              const std::vector<std::string>& extraEnv = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool IsRunning() const { return m_pid > 0; }
  // The handshake line printed before any command is read.
  const nlohmann::json& Ready() const { return m_ready; }
  // Sends one raw line and returns the answer (a JSON object, or {"ok":false,"error":"<io>"}).
  nlohmann::json SendLine(const std::string& line, int timeoutMs = 30000);
  nlohmann::json Send(const nlohmann::json& command, int timeoutMs = 30000) { return SendLine(command.dump(), timeoutMs); }
  // Sends one line without waiting for its answer (to kill the game while it works on it).
  bool SendOnly(const nlohmann::json& command);
  // Closes stdin and waits; returns the exit code (or -1).
  int Wait(int timeoutMs = 30000);
  // Ends the game at once (SIGKILL), as a crash or a killed app would.
  void Kill();

  static std::string BinaryPath(const std::string& name);  // in the build folder
  static std::string MakeTempDir();

  // A program run to its end: its exit code (-1 when it did not end in time or was killed by a
  // signal), standard output and standard error.
  struct Finished {
    int exitCode = -1;
    std::string out, err;
  };
  // Runs argv[0] (looked up on PATH when it has no slash) with `input` on its stdin, with SDL's
  // offscreen and dummy drivers.
  static Finished RunToExit(const std::vector<std::string>& argv, const std::string& input = "",
                            int timeoutMs = 30000);

 private:
  bool ReadLine(std::string& line, int timeoutMs);
  pid_t m_pid = -1;
  int m_in = -1, m_out = -1;
  std::string m_buffer;
  nlohmann::json m_ready;
};
