#pragma once
// The player's typed key-value preference store: the SQLite file DIR/prefs.sqlite with the one
// table prefs(key, kind, value). Every value lives in memory as well, so reads never touch the
// disk; every change is one small transaction, so a killed process keeps everything whose Set
// returned. Main thread only.
//
// A file that is not a readable store is moved aside (prefs.sqlite.corrupt-<time>) and a fresh
// store starts. A write that cannot reach the disk (read-only folder, full disk) is reported once,
// kept in memory and retried on the next write or Save; the game never sees an error from a Set.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefKind { Int, Float, String };
const char* ToString(PrefKind kind);  // "int", "float", "string": the kind column of the file

using PrefValue = std::variant<int32_t, float, std::string>;  // index order matches PrefKind

struct PrefEntry {
  std::string key;
  PrefValue value;
  PrefKind Kind() const { return static_cast<PrefKind>(value.index()); }
};

class PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  PrefStore() = default;
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens (or creates) DIR/prefs.sqlite and loads every entry. False only when the folder cannot
  // be used at all; the store then still works in memory and keeps retrying the file. The data
  // folder must already be held through PrefStoreLock.
  bool Open(const std::filesystem::path& dir);
  // Writes what is pending and closes the file; the in-memory values stay readable.
  void Close();
  bool IsOpen() const { return m_db != nullptr; }
  const std::filesystem::path& FilePath() const { return m_path; }

  // A key stored with another kind reads as the default.
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<PrefEntry> Find(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every entry whose key starts with `prefix`, in key order (the driver's `store` command).
  std::vector<PrefEntry> ListPrefix(std::string_view prefix) const;
  size_t Count() const { return m_values.size(); }

  // Groups the changes made until the matching CommitTransaction into one SQLite transaction, so a
  // killed process keeps all of them or none (a charge and what it pays for). Reads see the new
  // values at once. Pairs nest; only the outermost commit writes. Commit returns false when the
  // group could not reach the file yet (it stays pending, as one group, and is retried).
  void BeginTransaction() { ++m_txDepth; }
  bool CommitTransaction();
  bool InTransaction() const { return m_txDepth > 0; }

  // Retries what is pending and pushes the file to permanent storage (checkpoint + sync).
  // False while some change is still only in memory.
  bool Save();
  // Changes that have not reached the file yet (after a failed write).
  size_t PendingCount() const { return m_pending.size() + (m_pendingDeleteAll ? 1 : 0); }
  // The path a broken file was moved to by the last Open, if any.
  const std::optional<std::filesystem::path>& MovedAsideTo() const { return m_movedAside; }

 private:
  enum class OpenOutcome { Ok, Broken, Unavailable };
  OpenOutcome OpenFile(std::string& reason);
  bool LoadAll(std::string& reason);
  bool PrepareStatements();
  void FinalizeStatements();
  void CloseDb();
  void MoveAside(const std::string& reason);
  void Put(std::string_view key, PrefValue value);
  bool WriteOne(const std::string& key);  // upsert or delete as the cache says; no transaction
  bool Exec(const char* sql);
  void Persist(const std::string& key);
  bool FlushPending();
  void ReportWriteFailure(const char* what);

  std::filesystem::path m_dir;
  std::filesystem::path m_path;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  std::map<std::string, PrefValue, std::less<>> m_values;
  std::set<std::string, std::less<>> m_pending;  // keys whose file state lags the cache
  bool m_pendingDeleteAll = false;
  bool m_failureReported = false;
  std::optional<std::filesystem::path> m_movedAside;
  bool m_triedMoveAside = false;
  int m_txDepth = 0;
  std::set<std::string, std::less<>> m_txKeys;  // changed inside the open transaction  // once per run, so a failing file cannot cause a storm of copies
};

}  // namespace engine
