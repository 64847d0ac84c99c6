/*
 * Starts child programs with their standard streams on pipes, in two ways. An object holds one
 * long-lived child: the constructor spawns it and reads its first line, then SendLine writes a
 * line and blocks until ReadLine has cut the next full line out of the object's buffer. Wait
 * closes the child's stdin and collects its exit, Kill ends it by force, and the pid goes back to
 * -1 once the child is reaped. RunToExit needs no object: it feeds one input and returns both
 * outputs with the exit code.
 */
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

namespace {

// The test's environment with SDL drivers that need no display and no sound card, and `extra`
// ("NAME=value") in place of any variable of the same name.
std::vector<std::string> GameEnvironment(const std::vector<std::string>& extra = {}) {
  std::vector<std::string> overrides = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  // Extras come after the defaults because a later entry of the same name wins below:
  // SDL_VIDEODRIVER=x11 in extra drops the offscreen entry.
  overrides.insert(overrides.end(), extra.begin(), extra.end());
  auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& o : overrides) replaced = replaced || name(o) == name(entry);
    if (!replaced) env.push_back(entry);
  }
  // The last of several settings of one name wins.
  for (size_t i = 0; i < overrides.size(); ++i) {
    bool later = false;
    for (size_t j = i + 1; j < overrides.size(); ++j) later = later || name(overrides[j]) == name(overrides[i]);
    if (!later) env.push_back(overrides[i]);
  }
  return env;
}

// The pointers lead into strings, so that vector must stay alive and unchanged until the spawn
// call returns; the null marks the end of the list.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& logFile,
                         const std::vector<std::string>& extraEnv) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
  std::vector<std::string> argv = {binary, "--headless", "--drive"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv = CStrings(argv);
  std::vector<std::string> env = GameEnvironment(extraEnv);
  std::vector<char*> cenv = CStrings(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  // If the child kept the write end of its own stdin, closing m_in would never give it end of file
  // and Wait would run out its time.
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  if (!logFile.empty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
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
  // For the whole test process: a write to a child that has gone then fails with an error instead
  // of ending the tests with a signal.
  signal(SIGPIPE, SIG_IGN);
  std::string line;
  if (ReadLine(line, 30000)) m_ready = nlohmann::json::parse(line, nullptr, false);
}

// Wait gives the child 5 seconds to end on its closed stdin; m_pid is still positive afterwards
// only if that failed, and then the child is killed and reaped.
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

// Bytes after the newline stay in m_buffer for the next call: a chunk of one and a half lines
// yields the first and keeps the half. The deadline is set once, so the limit covers the whole
// line and not each chunk.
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

// Answers are matched to commands by order alone. After SendOnly or a timeout, the next line read
// may still belong to the earlier command.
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

// A timeout returns -1 but keeps m_pid, so a later Wait, Kill or the destructor can still reap the
// child. Setting m_in to -1 keeps it from being closed twice and makes SendOnly refuse.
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

bool GameProcess::SendOnly(const nlohmann::json& command) {
  if (m_in < 0) return false;
  const std::string line = command.dump() + "\n";
  return write(m_in, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

void GameProcess::Kill() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGKILL);
  waitpid(m_pid, nullptr, 0);
  m_pid = -1;
}

// Both outputs are drained together, since a program blocked on a full stderr pipe would never
// finish its stdout. exitCode keeps its -1 on every path but a normal exit.
GameProcess::Finished GameProcess::RunToExit(const std::vector<std::string>& args, const std::string& input,
                                             int timeoutMs) {
  Finished result;
  if (args.empty()) return result;
  int toChild[2], fromOut[2], fromErr[2];
  if (pipe(toChild) != 0) return result;
  if (pipe(fromOut) != 0 || pipe(fromErr) != 0) return result;
  std::vector<std::string> argv = args;
  std::vector<char*> cargv = CStrings(argv);
  std::vector<std::string> env = GameEnvironment();
  std::vector<char*> cenv = CStrings(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromOut[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromErr[1], STDERR_FILENO);
  for (int fd : {toChild[1], fromOut[0], fromErr[0]}) posix_spawn_file_actions_addclose(&actions, fd);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  for (int fd : {toChild[0], fromOut[1], fromErr[1]}) close(fd);
  if (rc != 0) {
    for (int fd : {toChild[1], fromOut[0], fromErr[0]}) close(fd);
    result.err = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
    return result;
  }
  signal(SIGPIPE, SIG_IGN);
  // Small inputs fit the pipe; a program that stops reading early just loses the rest.
  if (!input.empty()) (void)!write(toChild[1], input.data(), input.size());
  close(toChild[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  pollfd fds[2] = {{fromOut[0], POLLIN, 0}, {fromErr[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int openPipes = 2;
  while (openPipes > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(fds, 2, static_cast<int>(left.count())) <= 0) break;
    for (int i = 0; i < 2; ++i) {
      // A hang-up counts as readable: output may still be left in the pipe, and only the read that
      // returns nothing marks it closed.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char chunk[4096];
      const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      if (n > 0) {
        sinks[i]->append(chunk, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips a negative descriptor, so the loop goes on with the other pipe alone.
        fds[i].fd = -1;
        --openPipes;
      }
    }
  }
  for (auto& f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  if (openPipes > 0) {
    kill(pid, SIGKILL);  // did not finish in time
    waitpid(pid, &status, 0);
    return result;
  }
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string GameProcess::BinaryPath(const std::string& name) { return std::string(CUBEMERGE_BINARY_DIR) + "/" + name; }

std::string GameProcess::MakeTempDir() {
  // An array and not a pointer to the literal, because mkdtemp writes the final name over the X's.
  char pattern[] = "/tmp/cubemerge-e2e-XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? dir : "/tmp";
}
