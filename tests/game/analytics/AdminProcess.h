#pragma once
// Runs the built cubemerge-admin on a free loopback port with the given data, for one test.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

class AdminProcess {
 public:
  static std::string BinaryPath() { return std::string(CUBEMERGE_BINARY_DIR) + "/cubemerge-admin"; }

  // False when the program is missing or did not announce its port.
  bool Start(const nlohmann::json& data, const std::string& key) {
    m_dir = std::filesystem::temp_directory_path() / ("cm_admin_" + std::to_string(getpid()) + "_" +
                                                      std::to_string(s_counter++));
    std::filesystem::create_directories(m_dir);
    const std::string dataFile = (m_dir / "data.json").string();
    const std::string keyFile = (m_dir / "key").string();
    std::ofstream(dataFile) << data.dump();
    std::ofstream(keyFile) << key << "\n";
    int out[2];
    if (pipe(out) != 0) return false;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0 && !getenv("CM_ADMIN_STDERR")) dup2(devnull, STDERR_FILENO);
      const std::string bin = BinaryPath();
      execl(bin.c_str(), bin.c_str(), "--port", "0", "--data", dataFile.c_str(), "--key-file", keyFile.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    m_port = line.empty() ? 0 : std::atoi(line.c_str());
    return m_port > 0;
  }

  ~AdminProcess() {
    if (m_pid > 0) {
      // SIGKILL: a clean stop would wait for the client's keep-alive connection to time out.
      kill(m_pid, SIGKILL);
      int status = 0;
      waitpid(m_pid, &status, 0);
    }
    std::error_code ec;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
  }

  int Port() const { return m_port; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

 private:
  inline static int s_counter = 0;
  pid_t m_pid = -1;
  int m_port = 0;
  std::filesystem::path m_dir;
};
