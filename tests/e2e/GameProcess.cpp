#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& args) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
  std::vector<std::string> argv = {binary, "--headless", "--drive"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=offscreen");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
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
  signal(SIGPIPE, SIG_IGN);
  std::string line;
  if (ReadLine(line, 30000)) m_ready = nlohmann::json::parse(line, nullptr, false);
}

GameProcess::~GameProcess() {
  if (m_pid > 0) {
    Wait(5000);
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  if (m_in >= 0) close(m_in);
  if (m_out >= 0) close(m_out);
}

bool GameProcess::ReadLine(std::string& line, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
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
    char chunk[4096];
    const ssize_t n = read(m_out, chunk, sizeof chunk);
    if (n <= 0) return false;
    m_buffer.append(chunk, static_cast<size_t>(n));
  }
}

nlohmann::json GameProcess::SendLine(const std::string& line, int timeoutMs) {
  if (m_pid <= 0) return {{"ok", false}, {"error", "not running"}};
  const std::string out = line + "\n";
  if (write(m_in, out.data(), out.size()) != static_cast<ssize_t>(out.size()))
    return {{"ok", false}, {"error", "write failed"}};
  std::string answer;
  if (!ReadLine(answer, timeoutMs)) return {{"ok", false}, {"error", "no answer"}};
  auto parsed = nlohmann::json::parse(answer, nullptr, false);
  if (parsed.is_discarded()) return {{"ok", false}, {"error", "answer is not JSON: " + answer}};
  return parsed;
}

int GameProcess::Wait(int timeoutMs) {
  if (m_pid <= 0) return -1;
  if (m_in >= 0) {
    close(m_in);
    m_in = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
      m_pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(10000);
  }
  return -1;
}

std::string GameProcess::BinaryPath(const std::string& name) { return std::string(CUBEMERGE_BINARY_DIR) + "/" + name; }

std::string GameProcess::MakeTempDir() {
  char pattern[] = "/tmp/cubemerge-e2e-XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? dir : "/tmp";
}
