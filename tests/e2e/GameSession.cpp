/*
 * Prepares a player's store and save texts, runs the game on them and steers it by game time.
 * WriteStore has to come before the GameSession, whose constructor starts the process on that
 * folder. State, Run and Quit then go through Cmd, one line out and one answer back; a failed
 * answer becomes a test failure, and RunUntil alternates State and Run until a condition holds.
 * The static helpers read only the state passed in, so several checks can share one snapshot.
 */
#include "e2e/GameSession.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <random>

#include <gtest/gtest.h>

using nlohmann::json;

// create_directory returns true only when it made the folder itself, so a name already in use
// leads to another draw.
TempFolder::TempFolder() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = base / ("cubemerge-e2e-" + std::to_string(getpid()) + "-" + std::to_string(rd() % 1000000));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      m_path = candidate;
      return;
    }
  }
  m_path = GameProcess::MakeTempDir();
}

// The error_code form does not throw, which a destructor must not do. Declare the folder before
// the GameSession, so that the session, destroyed first, can still read its log in there.
TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

namespace {

// A quote inside is doubled, as SQL asks: it's becomes 'it''s'.
std::string SqlText(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

std::string SqlValue(const StoreRow& row) {
  if (row.value.is_string()) return SqlText(row.value.get<std::string>());
  return row.value.dump();
}

}  // namespace

// A row with a known key replaces the old one and other keys stay. The -bail flag stops at the
// first error, before COMMIT, so a bad row, such as a kind the CHECK refuses, leaves none of the
// rows behind.
std::string WriteStore(const std::string& dataDir, const std::vector<StoreRow>& rows) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string sql =
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
      "('int','float','string')), value);\nBEGIN;\n";
  for (const StoreRow& row : rows)
    sql += "INSERT OR REPLACE INTO prefs VALUES(" + SqlText(row.key) + "," + SqlText(row.kind) + "," + SqlValue(row) + ");\n";
  sql += "COMMIT;\n";
  const std::string file = (std::filesystem::path(dataDir) / "prefs.sqlite").string();
  GameProcess::Finished run = GameProcess::RunToExit({"sqlite3", "-bail", file}, sql);
  if (run.exitCode != 0) return "sqlite3 failed (" + std::to_string(run.exitCode) + "): " + run.err;
  return {};
}

std::string UnusedLoopbackUrl() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = 1;  // nothing listens on the first port unless someone runs tcpmux
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  if (fd >= 0) close(fd);
  return "http://127.0.0.1:" + std::to_string(port);
}

std::string OneDecimal(double value) {
  // Rounding first sends halves away from zero: 0.25 gives 0.3, where printf alone would give 0.2.
  // And -0.04 rounds to -0.0, which the next line turns into 0.0.
  double rounded = std::round(value * 10.0) / 10.0;
  if (rounded == 0.0) rounded = 0.0;  // -0.0 too
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
  return buffer;
}

std::string PositionText(const json& xyz) {
  std::string out = "(";
  for (size_t i = 0; i < 3; ++i) {
    if (i) out += ", ";
    out += OneDecimal(xyz.at(i).get<double>());
  }
  return out += ")";
}

bool ParseSaveTuple(const std::string& text, size_t count, std::vector<double>& out) {
  out.clear();
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  size_t i = 1;
  const size_t end = text.size() - 1;
  auto digits = [&](size_t& at) {
    const size_t from = at;
    while (at < end && text[at] >= '0' && text[at] <= '9') ++at;
    return at - from;
  };
  while (true) {
    const size_t from = i;
    if (i < end && text[i] == '-') ++i;
    // At least one digit before the point and exactly one after it, so .5 and 1.25 are refused.
    if (digits(i) == 0 || i >= end || text[i] != '.') return false;
    ++i;
    if (digits(i) != 1) return false;
    out.push_back(std::stod(text.substr(from, i - from)));
    // The end index is the closing parenthesis: in (1.5, 0.5, -2.6) it is 15, and i stops at 4, 9
    // and 15, the first two followed by a comma and a space.
    if (i == end) break;
    if (text.compare(i, 2, ", ") != 0) return false;
    i += 2;
  }
  return out.size() == count;
}

std::string BoardSaveText(const std::vector<SavedCube>& cubes) {
  std::string out = "{\"Datas\":[";
  for (size_t i = 0; i < cubes.size(); ++i) {
    const SavedCube& c = cubes[i];
    if (i) out += ",";
    out += "{\"Position\":\"" + PositionText(json::array({c.x, c.y, c.z})) +
           "\",\"Rotation\":\"(0.0, 0.0, 0.0, 1.0)\",\"Number\":" + std::to_string(c.number) +
           ",\"IsCur\":" + (c.waiting ? "1" : "0") + "}";
  }
  return out + "]}";
}

// The 24 bytes are the signature (8), the chunk length (4), the type IHDR (4), the width (4) and
// the height (4).
bool ReadPngSize(const std::string& file, uint32_t& width, uint32_t& height) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature, kSignature + 8, head)) return false;
  if (!std::equal(head + 12, head + 16, "IHDR")) return false;
  // Most significant byte first: 0, 0, 4, 56 is 4 * 256 + 56 = 1080. The casts keep a high first
  // byte out of an int's sign bit.
  auto be32 = [](const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
  };
  width = be32(head + 16);
  height = be32(head + 20);
  return true;
}

namespace {

std::vector<std::string> SessionArgs(const std::string& dataDir, const std::string& adminUrl,
                                     const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--data-dir", dataDir, "--admin-url", adminUrl, "--seed", "3", "--lang", "English"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

}  // namespace

// m_log must stay declared before m_process, which is started with it. The log lies beside the
// data folder: /x/data logs to /x/data-game.log.
GameSession::GameSession(const std::string& dataDir, const std::string& adminUrl, const std::vector<std::string>& extra,
                         const std::vector<std::string>& extraEnv)
    : m_log(dataDir + "-game.log"),
      m_process(GameProcess::BinaryPath("cubemerge"), SessionArgs(dataDir, adminUrl, extra), m_log, extraEnv) {}

GameSession::~GameSession() {
  if (!::testing::Test::HasFailure()) return;
  std::ifstream in(m_log);
  std::deque<std::string> tail;
  for (std::string line; std::getline(in, line);) {
    tail.push_back(line);
    if (tail.size() > 40) tail.pop_front();
  }
  std::cerr << "---- end of the game's log (" << m_log << ") ----\n";
  for (const auto& line : tail) std::cerr << line << "\n";
}

json GameSession::Cmd(const json& command) { return m_process.Send(command); }

json GameSession::State() {
  json answer = Cmd({{"cmd", "state"}});
  if (!answer.value("ok", false) || !answer.contains("state")) {
    ADD_FAILURE() << "state failed: " << answer.dump();
    return json::object();
  }
  return answer["state"];
}

double GameSession::Run(double seconds) {
  json answer = Cmd({{"cmd", "run"}, {"seconds", seconds}});
  if (!answer.value("ok", false)) {
    ADD_FAILURE() << "run failed: " << answer.dump();
    return -1.0;
  }
  return answer.value("time", -1.0);
}

// The state is checked before any time passes and once more at the cap: with a cap of 1.0 and a
// step of 0.5 it is read at 0, 0.5 and 1.0. An unanswered State or Run ends the wait at once.
bool GameSession::RunUntil(const std::function<bool(const json&)>& holds, double capSeconds, double step) {
  for (double waited = 0.0;; waited += step) {
    json state = State();
    if (state.empty()) return false;
    if (holds(state)) return true;
    if (waited >= capSeconds || !m_process.IsRunning()) return false;
    if (Run(step) < 0.0) return false;
  }
}

bool GameSession::WaitForWindow(std::string_view name, double capSeconds, double step) {
  return RunUntil([name](const json& s) { return HasWindow(s, name); }, capSeconds, step);
}

// A refused quit fails the test, but the process is still waited for; the result is -1 when no
// normal exit came.
int GameSession::Quit() {
  json answer = Cmd({{"cmd", "quit"}});
  EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
  return m_process.Wait();
}

std::vector<std::string> GameSession::WindowNames(const json& state) {
  std::vector<std::string> names;
  if (state.contains("windows"))
    for (const auto& w : state["windows"]) names.push_back(w.value("name", ""));
  return names;
}

bool GameSession::HasWindow(const json& state, std::string_view name) {
  for (const auto& n : WindowNames(state))
    if (n == name) return true;
  return false;
}

// The first match wins; nullptr becomes a JSON null, so callers ask is_null().
json GameSession::WaitingCube(const json& state) {
  if (state.contains("cubes"))
    for (const auto& c : state["cubes"])
      if (c.value("waiting", false)) return c;
  return nullptr;
}

std::vector<int> GameSession::CubeNumbers(const json& state) {
  std::vector<int> numbers;
  if (state.contains("cubes"))
    for (const auto& c : state["cubes"]) numbers.push_back(c.value("number", 0));
  return numbers;
}
