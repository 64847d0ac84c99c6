/*
 * Spawns a child process and talks to it in lines of JSON over two pipes. The constructor starts
 * it and waits for a first line that says it is ready; Send and SendAll then write commands to its
 * stdin and take the answers through ReadLine, which keeps surplus bytes in m_buffer for the next
 * call. Answers are matched to commands by order alone. WaitExit closes the stdin pipe and reaps
 * the child; an m_pid above 0 means a child not yet reaped.
 */
#include "DriverClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace {

// This program's environment with the display and sound drivers a headless game needs.
std::vector<std::string> GameEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Inherited values are left out, not just followed by ours: with a name twice in the block, a
    // lookup usually finds the first.
    if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_AUDIODRIVER=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back("SDL_VIDEODRIVER=offscreen");
  env.push_back("SDL_AUDIODRIVER=dummy");
  return env;
}

// The pointers lead into `strings`, which must outlive the spawn call and stay unchanged until
// then. The closing null is how posix_spawn finds the end of the list.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

DriverClient::DriverClient(const std::string& binary, const std::vector<std::string>& args, const std::string& logFile) {
  // Close-on-exec from the start: the simulator starts games from several threads, and one game
  // holding another's pipe would keep it from seeing its stdin close.
  int toChild[2], fromChild[2];
  // A failure here or below leaves m_pid at -1, so the object reads as not running and Send
  // answers with an error.
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  std::vector<std::string> argv = {binary, "--headless", "--drive"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv = CStrings(argv);
  std::vector<std::string> env = GameEnvironment();
  std::vector<char*> cenv = CStrings(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 makes copies without close-on-exec, so these two ends stay open in the game while the
  // original descriptors go at exec.
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.empty() ? "/dev/null" : logFile.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must be closed here: while this process held fromChild[1] open, reading would
  // not reach end of file when the game dies.
  close(toChild[0]);
  close(fromChild[1]);
  if (rc != 0) {
    close(toChild[1]);
    close(fromChild[0]);
    return;
  }
  m_pid = pid;
  m_in = toChild[1];
  m_out = fromChild[0];
  std::string line;
  // Without a ready line within a minute m_ready stays false, but the child is still ours and the
  // destructor ends it.
  if (ReadLine(line, 60000)) {
    const nlohmann::json ready = nlohmann::json::parse(line, nullptr, false);
    m_ready = !ready.is_discarded() && ready.value("ready", false);
  }
}

DriverClient::~DriverClient() {
  if (m_pid > 0) {
    // WaitExit also gives -1 for a game that died by a signal, but then it has cleared m_pid. Only
    // a game still running after the wait is killed, and waitpid then keeps it from staying a
    // zombie.
    if (WaitExit(5000) < 0 && m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
  }
  if (m_in >= 0) close(m_in);
  if (m_out >= 0) close(m_out);
}

bool DriverClient::ReadLine(std::string& line, int timeoutMs) {
  // One deadline covers the whole line, however many chunks it comes in.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    // The buffer comes before the poll because one read may bring several lines. After reading
    // "a\nb\n" this call returns "a", and the next finds "b" here without waiting for bytes that
    // already came.
    const size_t nl = m_buffer.find('\n');
    if (nl != std::string::npos) {
      line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd pfd{m_out, POLLIN, 0};
    if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[16384];
    const ssize_t n = read(m_out, chunk, sizeof chunk);
    // Zero is end of file: the game has closed its stdout.
    if (n <= 0) return false;
    m_buffer.append(chunk, static_cast<size_t>(n));
  }
}

nlohmann::json DriverClient::Send(const nlohmann::json& command, int timeoutMs) {
  if (m_pid <= 0 || m_in < 0) return {{"ok", false}, {"error", "not running"}};
  const std::string out = command.dump() + "\n";
  if (write(m_in, out.data(), out.size()) != static_cast<ssize_t>(out.size()))
    return {{"ok", false}, {"error", "write failed"}};
  std::string answer;
  if (!ReadLine(answer, timeoutMs)) return {{"ok", false}, {"error", "no answer"}};
  nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
  if (parsed.is_discarded()) return {{"ok", false}, {"error", "answer is not JSON"}};
  return parsed;
}

std::vector<nlohmann::json> DriverClient::SendAll(const std::vector<nlohmann::json>& commands, int timeoutMs) {
  // Filled with failures first, so each early way out leaves a full-size result. If the second of
  // three answers is missing, the third keeps this text.
  std::vector<nlohmann::json> answers(commands.size(), nlohmann::json{{"ok", false}, {"error", "not running"}});
  if (m_pid <= 0 || m_in < 0) return answers;
  std::string out;
  for (const nlohmann::json& c : commands) out += c.dump() + "\n";
  // Answers are short next to the pipe's buffer for the few commands sent together, so the game
  // never blocks writing while we write.
  if (write(m_in, out.data(), out.size()) != static_cast<ssize_t>(out.size())) return answers;
  for (nlohmann::json& answer : answers) {
    std::string line;
    if (!ReadLine(line, timeoutMs)) {
      answer = {{"ok", false}, {"error", "no answer"}};
      break;
    }
    answer = nlohmann::json::parse(line, nullptr, false);
    if (answer.is_discarded()) answer = {{"ok", false}, {"error", "answer is not JSON"}};
  }
  return answers;
}

int DriverClient::WaitExit(int timeoutMs) {
  if (m_pid <= 0) return -1;
  // End of file on stdin tells the game that no more commands come. The -1 keeps the destructor
  // from closing the same number again.
  if (m_in >= 0) {
    close(m_in);
    m_in = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // A match means the child is reaped and its pid may be given to another process, so m_pid is
    // cleared at once.
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(2000);
  }
  return -1;
}

int DriverClient::Quit() {
  if (m_pid <= 0) return -1;
  // The answer is ignored, since WaitExit closes the pipe and waits in any case. Together the two
  // can take about 20 seconds.
  Send({{"cmd", "quit"}}, 10000);
  return WaitExit(10000);
}
