#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "engine/platform/PrefStore.h"
#include "engine/platform/PrefStoreLock.h"
#include "engine/scene/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct TempDir {
  TempDir() {
    char pattern[] = "/tmp/cm-prefstore-XXXXXX";
    path = mkdtemp(pattern);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// Runs SQL through the sqlite3 command-line client, as a tool inspecting a player's file would.
std::string Sqlite(const fs::path& file, const std::string& sql) {
  const fs::path script = file.string() + ".query.sql";
  {
    std::ofstream out(script);
    out << sql << "\n";
  }
  const std::string command = "sqlite3 -batch -separator '|' '" + file.string() + "' < '" + script.string() + "' 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  fs::remove(script);
  return output;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<fs::path> MovedAsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal")) found.push_back(entry.path());
  }
  return found;
}

// Runs `body` in a child process (as an unprivileged user when `dropRoot` and we are root) and
// returns its exit code; `messages` receives what the child wrote to stderr (through a pipe, so
// that a child without room on its disk can still talk).
int RunInChild(const std::function<int()>& body, bool dropRoot, std::string& messages) {
  int fds[2];
  if (pipe(fds) != 0) return 99;
  fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDERR_FILENO);
    if (dropRoot && geteuid() == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
    }
    _exit(body());
  }
  close(fds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) messages.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++count;
  return count;
}

// These tests read what the store tells the player, so its messages must not be filtered out.
class PrefStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    m_level = GetLogLevel();
    SetLogLevel(LogLevel::Info);
  }
  void TearDown() override { SetLogLevel(m_level); }

 private:
  LogLevel m_level = LogLevel::Info;
};

}  // namespace

TEST_F(PrefStoreTest, ValuesReachTheFileWithTheirKindsAndSurviveReopening) {
  TempDir dir;
  {
    PrefStore store;
    ASSERT_TRUE(store.Open(dir.path));
    store.SetInt("PlayerData_CoinNum", 1250);
    store.SetInt("min", INT32_MIN);
    store.SetInt("max", INT32_MAX);
    store.SetFloat("PlayerData_Dollar", 0.1f);
    store.SetFloat("neg", -3.75f);
    store.SetString("PlayerData_Language", "English");
    store.SetString("quoted", "it's \"a\" ; DROP TABLE prefs; --");
    store.SetString("utf8", "Olá 中文");
    store.SetString("empty", "");
    store.SetInt("changes", 1);
    store.SetString("changes", "now a string");  // the kind follows the last write
    // Visible to another client at once, without closing or saving.
    EXPECT_EQ(Sqlite(store.FilePath(), "SELECT kind, typeof(value), value FROM prefs WHERE key='PlayerData_CoinNum';"),
              "int|integer|1250\n");
  }
  const fs::path file = dir.path / "prefs.sqlite";
  EXPECT_EQ(Sqlite(file, "SELECT sql FROM sqlite_master WHERE name='prefs';"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
            "('int','float','string')), value)\n");
  EXPECT_EQ(Sqlite(file, "PRAGMA journal_mode;"), "wal\n");
  EXPECT_EQ(Sqlite(file, "SELECT key, kind, typeof(value) FROM prefs ORDER BY key;"),
            "PlayerData_CoinNum|int|integer\n"
            "PlayerData_Dollar|float|real\n"
            "PlayerData_Language|string|text\n"
            "changes|string|text\n"
            "empty|string|text\n"
            "max|int|integer\n"
            "min|int|integer\n"
            "neg|float|real\n"
            "quoted|string|text\n"
            "utf8|string|text\n");

  PrefStore again;
  ASSERT_TRUE(again.Open(dir.path));
  EXPECT_EQ(again.GetInt("PlayerData_CoinNum"), 1250);
  EXPECT_EQ(again.GetInt("min"), INT32_MIN);
  EXPECT_EQ(again.GetInt("max"), INT32_MAX);
  EXPECT_EQ(again.GetFloat("PlayerData_Dollar"), 0.1f);
  EXPECT_EQ(again.GetFloat("neg"), -3.75f);
  EXPECT_EQ(again.GetString("PlayerData_Language"), "English");
  EXPECT_EQ(again.GetString("quoted"), "it's \"a\" ; DROP TABLE prefs; --");
  EXPECT_EQ(again.GetString("utf8"), "Olá 中文");
  EXPECT_TRUE(again.HasKey("empty"));
  EXPECT_EQ(again.GetString("empty", "def"), "");
  // A key of another kind reads as the default.
  EXPECT_EQ(again.GetInt("changes", -1), -1);
  EXPECT_EQ(again.GetString("PlayerData_CoinNum", "none"), "none");
  EXPECT_EQ(again.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(again.Find("PlayerData_Dollar")->Kind(), PrefKind::Float);
}

TEST_F(PrefStoreTest, DeleteListAndDeleteAllReachTheFile) {
  TempDir dir;
  PrefStore store;
  ASSERT_TRUE(store.Open(dir.path));
  for (const char* key : {"A", "A_1", "A_2", "AB", "B_1", "A_"}) store.SetInt(key, 1);
  std::vector<std::string> keys;
  for (const PrefEntry& entry : store.ListPrefix("A_")) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"A_", "A_1", "A_2"}));
  EXPECT_EQ(store.ListPrefix("").size(), 6u);
  EXPECT_TRUE(store.ListPrefix("C").empty());

  store.DeleteKey("A_1");
  store.DeleteKey("never-there");
  EXPECT_FALSE(store.HasKey("A_1"));
  EXPECT_EQ(Sqlite(store.FilePath(), "SELECT group_concat(key, ',') FROM (SELECT key FROM prefs ORDER BY key);"),
            "A,AB,A_,A_2,B_1\n");
  store.DeleteAll();
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_EQ(Sqlite(store.FilePath(), "SELECT count(*) FROM prefs;"), "0\n");
  store.SetString("after", "x");
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(Sqlite(store.FilePath(), "SELECT key, value FROM prefs;"), "after|x\n");
}

TEST_F(PrefStoreTest, UnreadableFilesAreMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> spoil;
  };
  const std::vector<Case> cases = {
      {"garbage", [](const fs::path& f) { WriteFile(f, std::string(5000, '\x5a') + "not a database"); }},
      {"text", [](const fs::path& f) { WriteFile(f, "PlayerData_CoinNum=5\n"); }},
      {"truncated",
       [](const fs::path& f) {
         Sqlite(f,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
                "('int','float','string')), value);"
                "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<2000) "
                "INSERT INTO prefs SELECT 'k'||x, 'string', hex(randomblob(100)) FROM c;");
         fs::resize_file(f, fs::file_size(f) / 3);
       }},
      {"wrong columns", [](const fs::path& f) { Sqlite(f, "CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('a',1);"); }},
      {"other tables", [](const fs::path& f) { Sqlite(f, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path / "prefs.sqlite";
    c.spoil(file);
    const std::string original = ReadFile(file);

    testing::internal::CaptureStderr();
    PrefStore store;
    const bool opened = store.Open(dir.path);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    EXPECT_NE(log.find("is not a readable preference store"), std::string::npos) << log;
    EXPECT_NE(log.find("moved it to"), std::string::npos) << log;

    const std::vector<fs::path> moved = MovedAsideFiles(dir.path);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_TRUE(store.MovedAsideTo().has_value());
    EXPECT_EQ(*store.MovedAsideTo(), moved[0]);
    EXPECT_EQ(ReadFile(moved[0]), original);  // kept byte for byte for whoever wants to rescue it
    if (std::string(c.name) == "truncated") {
      EXPECT_GT(store.Count(), 0u);  // what could still be read was saved
      store.DeleteAll();
    }
    EXPECT_EQ(store.Count(), 0u);
    store.SetInt("fresh", 7);
    store.Close();
    EXPECT_EQ(Sqlite(file, "SELECT key, value FROM prefs;"), "fresh|7\n");
  }
}

TEST_F(PrefStoreTest, AnEmptyFileIsAFreshStoreNotABrokenOne) {
  TempDir dir;
  WriteFile(dir.path / "prefs.sqlite", "");
  PrefStore store;
  ASSERT_TRUE(store.Open(dir.path));
  EXPECT_FALSE(store.MovedAsideTo().has_value());
  EXPECT_TRUE(MovedAsideFiles(dir.path).empty());
  store.SetInt("k", 1);
  EXPECT_EQ(Sqlite(store.FilePath(), "SELECT value FROM prefs WHERE key='k';"), "1\n");
}

TEST_F(PrefStoreTest, ReadOnlyFolderKeepsValuesInMemoryWithoutCrashing) {
  TempDir dir;
  {
    PrefStore store;
    ASSERT_TRUE(store.Open(dir.path));
    store.SetInt("PlayerData_CoinNum", 40);
  }
  // A clean close leaves only the database file; the folder and the file become read-only.
  chmod((dir.path / "prefs.sqlite").c_str(), 0444);
  chmod(dir.path.c_str(), 0555);
  std::string messages;
  const int code = RunInChild(
      [&] {
        PrefStore store;
        if (store.Open(dir.path)) return 1;                      // must say it cannot write
        if (store.GetInt("PlayerData_CoinNum") != 40) return 2;  // the player's values are still there
        for (int i = 0; i < 20; ++i) store.SetInt("PlayerData_CoinNum", 41 + i);
        if (store.GetInt("PlayerData_CoinNum") != 60) return 3;  // the game goes on in memory
        if (store.PendingCount() == 0) return 4;
        if (store.Save()) return 5;
        return 0;
      },
      /*dropRoot=*/true, messages);
  EXPECT_EQ(code, 0) << messages;
  EXPECT_EQ(Occurrences(messages, "retries on the next change"), 1u) << messages;
  chmod(dir.path.c_str(), 0755);
  chmod((dir.path / "prefs.sqlite").c_str(), 0644);
  EXPECT_EQ(Sqlite(dir.path / "prefs.sqlite", "SELECT value FROM prefs WHERE key='PlayerData_CoinNum';"), "40\n");
}

TEST_F(PrefStoreTest, ABrokenFileThatCannotBeMovedAsideIsLeftAloneAndReportedOnce) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite";
  WriteFile(file, std::string(8192, '\x42'));
  chmod(file.c_str(), 0444);
  chmod(dir.path.c_str(), 0555);
  std::string messages;
  const int code = RunInChild(
      [&] {
        PrefStore store;
        if (store.Open(dir.path)) return 1;
        for (int i = 0; i < 50; ++i) store.SetInt("k" + std::to_string(i), i);
        if (store.GetInt("k49") != 49) return 2;
        return store.Save() ? 3 : 0;
      },
      /*dropRoot=*/true, messages);
  chmod(dir.path.c_str(), 0755);
  EXPECT_EQ(code, 0) << messages;
  EXPECT_EQ(Occurrences(messages, "cannot be moved aside"), 1u) << messages;
  EXPECT_EQ(ReadFile(file), std::string(8192, '\x42'));  // the player's file is untouched
  EXPECT_TRUE(MovedAsideFiles(dir.path).empty());
}

TEST_F(PrefStoreTest, AFailedWriteIsReportedOnceAndRetriedUntilItLands) {
  TempDir dir;
  std::string messages;
  const fs::path data = dir.path / "data";
  fs::create_directories(data);
  const int code = RunInChild(
      [&] {
        signal(SIGXFSZ, SIG_IGN);
        PrefStore store;
        if (!store.Open(data)) return 1;
        store.SetInt("before", 1);
        if (!store.Save()) return 2;
        // A full disk: no file may grow any more.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t previous = limit.rlim_cur;
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(8192, 'x');
        for (int i = 0; i < 10; ++i) store.SetString("big" + std::to_string(i), big);
        if (store.PendingCount() == 0) return 3;
        if (store.GetString("big9") != big) return 4;
        if (store.Save()) return 5;
        limit.rlim_cur = previous;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.SetInt("after", 2);  // the next write takes the held-back ones along
        if (store.PendingCount() != 0) return 6;
        store.Close();
        return 0;
      },
      /*dropRoot=*/false, messages);
  ASSERT_EQ(code, 0) << messages;
  EXPECT_EQ(Occurrences(messages, "cannot write"), 1u) << messages;
  EXPECT_NE(messages.find("writable again"), std::string::npos) << messages;
  EXPECT_EQ(Sqlite(data / "prefs.sqlite", "SELECT count(*) FROM prefs WHERE key LIKE 'big%' AND length(value)=8192;"),
            "10\n");
  EXPECT_EQ(Sqlite(data / "prefs.sqlite", "SELECT value FROM prefs WHERE key IN ('before','after') ORDER BY key;"),
            "2\n1\n");
}

// A child writes a stream of values and reports every write that returned; it is killed at a
// random moment. Every reported write must be in the file afterwards, and the file must be whole.
TEST_F(PrefStoreTest, AKilledProcessLosesNoWriteThatReturned) {
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      PrefStore store;
      if (!store.Open(dir.path)) _exit(1);
      for (int32_t seq = 1;; ++seq) {
        const int slot = seq % 64;
        if (seq % 3 == 0) {
          store.SetString("s" + std::to_string(slot), std::to_string(seq));
        } else {
          store.SetInt("i" + std::to_string(slot), seq);
        }
        const int32_t record[2] = {slot, seq};
        if (write(fds[1], record, sizeof record) != sizeof record) _exit(2);
      }
    }
    close(fds[1]);
    // Let it run for a while; the moment of the kill is what varies.
    std::map<std::string, int32_t> reported;
    auto consume = [&](const int32_t* record) {
      const std::string key = (record[1] % 3 == 0 ? "s" : "i") + std::to_string(record[0]);
      reported[key] = record[1];
    };
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 300)(random));
    int32_t record[2];
    while (std::chrono::steady_clock::now() < until) {
      if (read(fds[0], record, sizeof record) != sizeof record) break;
      consume(record);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    while (read(fds[0], record, sizeof record) == sizeof record) consume(record);
    close(fds[0]);
    ASSERT_FALSE(reported.empty());

    const fs::path file = dir.path / "prefs.sqlite";
    EXPECT_EQ(Sqlite(file, "PRAGMA integrity_check;"), "ok\n");
    PrefStore store;
    ASSERT_TRUE(store.Open(dir.path));
    for (const auto& [key, seq] : reported) {
      // A later write to the same key may have returned without being reported before the kill.
      const int32_t stored = key[0] == 's' ? std::atoi(store.GetString(key, "0").c_str()) : store.GetInt(key, 0);
      EXPECT_GE(stored, seq) << key;
      EXPECT_EQ(stored % 64, seq % 64) << key;
    }
  }
}

TEST_F(PrefStoreTest, ATransactionReachesTheFileWholeAtItsOutermostCommit) {
  TempDir dir;
  PrefStore store;
  ASSERT_TRUE(store.Open(dir.path));
  store.SetInt("balance", 300);
  store.Begin();
  store.SetInt("balance", 0);
  store.Begin();  // nested: only the outer commit writes
  store.SetString("request", "ann@mail.com");
  EXPECT_TRUE(store.Commit());
  EXPECT_TRUE(store.InTransaction());
  // Reads see the new values at once; the file has neither change yet.
  EXPECT_EQ(store.GetInt("balance"), 0);
  EXPECT_EQ(Sqlite(store.FilePath(), "SELECT key, value FROM prefs ORDER BY key;"), "balance|300\n");
  EXPECT_TRUE(store.Commit());
  EXPECT_FALSE(store.InTransaction());
  EXPECT_EQ(Sqlite(store.FilePath(), "SELECT key, value FROM prefs ORDER BY key;"), "balance|0\nrequest|ann@mail.com\n");
  EXPECT_FALSE(store.Commit());  // an unmatched commit is refused and changes nothing
}

TEST_F(PrefStoreTest, AKilledProcessKeepsATransactionWholeOrNotAtAll) {
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    TempDir dir;
    fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
      PrefStore store;
      if (!store.Open(dir.path)) _exit(1);
      // Each pair moves one unit from "from" to "to": together they always sum to 1000000.
      for (int32_t seq = 0;; ++seq) {
        store.Begin();
        store.SetInt("from", 1000000 - seq);
        store.SetInt("to", seq);
        store.Commit();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 200)(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    PrefStore store;
    ASSERT_TRUE(store.Open(dir.path));
    if (store.HasKey("from") || store.HasKey("to")) {
      EXPECT_EQ(store.GetInt("from") + store.GetInt("to"), 1000000);
      EXPECT_TRUE(store.HasKey("from") && store.HasKey("to"));
    }
  }
}

TEST(PrefStoreLockTest, ASecondGameOnTheSameFolderIsRefused) {
  TempDir dir;
  const fs::path folder = dir.path / "nested" / "cubemerge";
  std::string error;
  std::optional<PrefStoreLock> first = PrefStoreLock::Acquire(folder, error);
  ASSERT_TRUE(first.has_value()) << error;
  EXPECT_TRUE(fs::is_directory(folder));

  // Another process.
  std::string messages;
  const int code = RunInChild(
      [&] {
        std::string childError;
        std::optional<PrefStoreLock> second = PrefStoreLock::Acquire(folder, childError);
        if (second) return 1;
        return childError.find("in use by another game process") != std::string::npos ? 0 : 2;
      },
      false, messages);
  EXPECT_EQ(code, 0) << messages;

  // A second acquisition in this process is refused too, and the folder frees up with the lock.
  EXPECT_FALSE(PrefStoreLock::Acquire(folder, error).has_value());
  EXPECT_NE(error.find(folder.string()), std::string::npos);
  PrefStoreLock moved = std::move(*first);
  first.reset();
  EXPECT_FALSE(PrefStoreLock::Acquire(folder, error).has_value());  // the moved-to lock still holds
  { PrefStoreLock released = std::move(moved); }
  EXPECT_TRUE(PrefStoreLock::Acquire(folder, error).has_value()) << error;
}

// Rows a tool or a damaged file left behind that cannot be read exactly as their kind: each is
// logged with its key and value, kept untouched in prefs_rejected (once, however many starts see
// it) and read as the default; nothing is wrapped or cut to fit.
TEST_F(PrefStoreTest, RowsThatCannotBeReadExactlyAreKeptAsideAndReadAsTheDefault) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite";
  // Without the kind check, as an older or foreign tool might have made it.
  Sqlite(file,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
         "INSERT INTO prefs VALUES"
         "('i_big','int',2147483648),('i_huge','int',9999999999),('i_low','int',-2147483649),"
         "('i_abc','int','abc'),('i_null','int',NULL),('i_12abc','int','12abc'),('i_half','int',2.5),"
         "('i_blob','int',x'01'),('f_big','float',1e39),('f_inf','float',9e999),('f_text','float','1.5x'),"
         "('f_null','float',NULL),('s_null','string',NULL),('s_int','string',5),('k_bool','bool',1),"
         "(NULL,'int',4),"
         // exact ones, kept
         "('i_min','int',-2147483648),('i_digits','int','42'),('i_whole','int',7.0),('f_half','float',0.5),"
         "('f_int','float',3),('f_digits','float','2.25'),('s_ok','string','12abc'),"
         // read later as another kind
         "('f_as_int','float',5.0);");
  const std::vector<std::string> bad = {"i_big", "i_huge", "i_low",  "i_abc",  "i_null", "i_12abc", "i_half", "i_blob",
                                        "f_big", "f_inf",  "f_text", "f_null", "s_null", "s_int",   "k_bool"};
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    testing::internal::CaptureStderr();
    PrefStore store;
    ASSERT_TRUE(store.Open(dir.path));
    const std::string log = testing::internal::GetCapturedStderr();
    for (const std::string& key : bad) {
      EXPECT_FALSE(store.HasKey(key)) << key;
      EXPECT_NE(log.find(key + ": the "), std::string::npos) << key << "\n" << log;
    }
    EXPECT_NE(log.find("i_big: the int row holds 2147483648, outside the 32-bit range"), std::string::npos) << log;
    EXPECT_NE(log.find("i_12abc: the int row holds '12abc', not a whole number"), std::string::npos) << log;
    EXPECT_NE(log.find("(no key): the int row holds 4"), std::string::npos) << log;
    EXPECT_EQ(store.GetInt("i_big", -7), -7);
    EXPECT_EQ(store.GetInt("i_12abc", -7), -7);
    EXPECT_EQ(store.GetFloat("f_big", -7.0f), -7.0f);
    EXPECT_EQ(store.GetString("s_null", "def"), "def");
    EXPECT_EQ(store.GetInt("i_min"), INT32_MIN);
    EXPECT_EQ(store.GetInt("i_digits"), 42);
    EXPECT_EQ(store.GetInt("i_whole"), 7);
    EXPECT_EQ(store.GetFloat("f_half"), 0.5f);
    EXPECT_EQ(store.GetFloat("f_int"), 3.0f);
    EXPECT_EQ(store.GetFloat("f_digits"), 2.25f);
    EXPECT_EQ(store.GetString("s_ok"), "12abc");
    // Read as an int, the float row is the default; the next change overwrites it, but the row
    // as it was stays in the side table.
    if (start == 0) {
      testing::internal::CaptureStderr();
      EXPECT_EQ(store.GetInt("f_as_int", -1), -1);
      EXPECT_NE(testing::internal::GetCapturedStderr().find("f_as_int: the float row holds 5, read as int"),
                std::string::npos);
      store.SetInt("f_as_int", 9);
    } else {
      EXPECT_EQ(store.GetInt("f_as_int", -1), 9);
    }
    store.Close();
  }
  EXPECT_EQ(Sqlite(file, "SELECT quote(key), kind, quote(value), reason FROM prefs_rejected ORDER BY key, kind;"),
            "NULL|int|4|the row has no key\n"
            "'f_as_int'|float|5.0|read as int\n"
            "'f_big'|float|1.0e+39|outside the range of a float\n"
            "'f_inf'|float|Inf|outside the range of a float\n"
            "'f_null'|float|NULL|a float row without a value\n"
            "'f_text'|float|'1.5x'|not a number\n"
            "'i_12abc'|int|'12abc'|not a whole number\n"
            "'i_abc'|int|'abc'|not a whole number\n"
            "'i_big'|int|2147483648|outside the 32-bit range of an int\n"
            "'i_blob'|int|X'01'|not a whole number\n"
            "'i_half'|int|2.5|not a whole number\n"
            "'i_huge'|int|9999999999|outside the 32-bit range of an int\n"
            "'i_low'|int|-2147483649|outside the 32-bit range of an int\n"
            "'i_null'|int|NULL|an int row without a value\n"
            "'k_bool'|bool|1|the kind is not int, float or string\n"
            "'s_int'|string|5|not a text\n"
            "'s_null'|string|NULL|a string row without a value\n");
  // The rows themselves are untouched until the game writes the key again.
  EXPECT_EQ(Sqlite(file, "SELECT quote(value) FROM prefs WHERE key IN ('i_big','f_as_int') ORDER BY key;"), "9\n2147483648\n");
}

// A store damaged in part: the rows that can still be read are saved into the fresh store (the log
// says how many were saved and lost), and the damaged file is kept aside byte for byte.
TEST_F(PrefStoreTest, AStoreDamagedInPartIsSalvagedRowByRow) {
  constexpr int kRows = 3000;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* logged;  // what the log must say about the loss
  };
  const Case cases[] = {
      {"cut to half its size", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }, "pages are missing"},
      {"a page in the middle scribbled over",
       [](const fs::path& f) {
         std::string bytes = ReadFile(f);
         // Every page from the 30th to the 33th: whatever table and index pages stand there.
         for (size_t i = 29 * 4096; i < 33 * 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
         WriteFile(f, bytes);
       },
       "rows could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path / "prefs.sqlite";
    {
      PrefStore store;
      ASSERT_TRUE(store.Open(dir.path));
      store.Begin();
      for (int i = 0; i < kRows; ++i) store.SetString("k" + std::to_string(i), "value " + std::to_string(i) + std::string(60, 'x'));
      ASSERT_TRUE(store.Commit());
    }
    c.spoil(file);
    const std::string original = ReadFile(file);

    testing::internal::CaptureStderr();
    PrefStore store;
    ASSERT_TRUE(store.Open(dir.path));
    const std::string log = testing::internal::GetCapturedStderr();
    const size_t saved = store.Count();
    EXPECT_GT(saved, size_t{kRows / 4}) << log;
    EXPECT_LT(saved, size_t{kRows});
    EXPECT_NE(log.find("saved " + std::to_string(saved) + " rows of the damaged store into the fresh store"),
              std::string::npos) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    for (const PrefEntry& e : store.ListPrefix("k"))
      EXPECT_EQ(std::get<std::string>(e.value), "value " + e.key.substr(1) + std::string(60, 'x'));
    const std::vector<fs::path> moved = MovedAsideFiles(dir.path);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(moved[0]), original);
    store.Close();
    EXPECT_EQ(Sqlite(file, "SELECT count(*) FROM prefs;"), std::to_string(saved) + "\n");
    EXPECT_EQ(Sqlite(file, "PRAGMA integrity_check;"), "ok\n");
  }
}
