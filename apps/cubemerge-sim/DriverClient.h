#pragma once
// One game process spoken to over the driver protocol: `cubemerge --headless --drive <args>` with
// a JSON command per line on its stdin and one answer per line on its stdout. The simulator runs
// one of these per simulated player session.
#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class DriverClient {
 public:
  // Starts the game with SDL's offscreen and dummy drivers; its log (stderr) goes to `logFile`, or
  // nowhere when empty.
  DriverClient(const std::string& binary, const std::vector<std::string>& args, const std::string& logFile);
  ~DriverClient();
  DriverClient(const DriverClient&) = delete;
  DriverClient& operator=(const DriverClient&) = delete;

  // The game printed its ready line.
  bool Ready() const { return m_ready; }
  bool Running() const { return m_pid > 0; }
  // One command and its answer; {"ok":false,"error":...} when the game gave none in time.
  nlohmann::json Send(const nlohmann::json& command, int timeoutMs = 60000);
  // Several commands written at once and their answers in order: one wait for the game instead
  // of one per command, which is what a run costs on a busy machine. A missing answer reads as
  // {"ok":false,...}.
  std::vector<nlohmann::json> SendAll(const std::vector<nlohmann::json>& commands, int timeoutMs = 60000);
  // Sends quit and waits for the exit; the exit code, or -1.
  int Quit();

 private:
  bool ReadLine(std::string& line, int timeoutMs);
  int WaitExit(int timeoutMs);
  pid_t m_pid = -1;
  int m_in = -1, m_out = -1;
  std::string m_buffer;
  bool m_ready = false;
};
