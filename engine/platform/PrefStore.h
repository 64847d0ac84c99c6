#pragma once
// The player's typed key-value preference store: the SQLite file DIR/prefs.sqlite with the table
// prefs(key, kind, value) (and prefs_rejected, below). Every value lives in memory as well, so reads never touch the
// disk; every change is one small transaction, so a killed process keeps everything whose Set
// returned. Changes that belong together (a charge and what it buys, a payment and its cause) go
// in a transaction scope (Begin/Commit) and reach the file together or not at all. Main thread
// only.
//
// Every row is read exactly as its kind: a row that cannot be (an int out of the 32-bit range, a
// text that is not a number, NULL, a kind other than the one asked for) is logged with its key
// and value, copied untouched into the table prefs_rejected of the same file, and the caller's
// default is used; nothing is wrapped or cut to fit.
//
// A file that is not a readable store is moved aside (prefs.sqlite.corrupt-<time>) and a fresh
// store starts; from a store damaged in part, every row that can still be read is first saved
// into the fresh one. A write that cannot reach the disk (read-only folder, full disk) is reported
// once, kept in memory and retried on the next write or Save; the game never sees an error from a
// Set.
#include <cstdint>
#include <filesystem>
#include <functional>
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
  static constexpr const char* kRejectedTable = "prefs_rejected";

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

  // Transaction scope. Changes made after Begin are held back in memory (reads see them at once)
  // and written in one SQLite transaction by the Commit that ends the outermost scope; a nested
  // Begin/Commit pair joins the scope around it, and its Commit returns true. A process killed
  // inside a scope leaves none of the scope's changes in the file. When the outermost commit
  // cannot be written, the scope's changes are undone in memory as well, so no value is shown
  // that the file does not hold: the rollback actions run newest first, then Commit returns false.
  void Begin();
  bool Commit();
  bool InTransaction() const { return m_depth > 0; }
  // For layers that keep their own copies of stored values: `end` runs once when the open scope
  // ends, with false when its changes were undone (the layer then puts its copy back) and true
  // when they reached the file. Callbacks run newest first, so what was registered later (say,
  // the element of a list) is dealt with before what it belongs to. Outside a scope `end` runs at
  // once with true.
  void AtScopeEnd(std::function<void(bool committed)> end);

  // Retries what is pending and pushes the file to permanent storage (checkpoint + sync).
  // False while some change is still only in memory.
  bool Save();
  // Changes that have not reached the file yet (after a failed write).
  size_t PendingCount() const { return m_pending.size() + (m_pendingDeleteAll ? 1 : 0); }
  // The path a broken file was moved to by the last Open, if any.
  const std::optional<std::filesystem::path>& MovedAsideTo() const { return m_movedAside; }

 private:
  // One row as the file holds it, before it is read as its kind.
  struct RawRow {
    std::optional<std::string> key;
    std::optional<std::string> kind;
    int type = 0;  // SQLite storage class of the value
    int64_t integer = 0;
    double real = 0.0;
    std::string text;  // text or blob bytes
  };
  enum class OpenOutcome { Ok, Broken, Unavailable };
  static RawRow ReadRaw(sqlite3_stmt* stmt, int firstColumn);
  // Takes the row into memory, or rejects it (logged, copied to the side table).
  void Admit(const RawRow& row, bool salvaged = false);
  void Reject(const RawRow& row, const std::string& reason, bool report = true) const;
  void RejectMismatch(std::string_view key, PrefKind wanted) const;
  std::vector<RawRow> Salvage(size_t& lost);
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
  bool EnsureDb();
  void NoteScopeChange(const std::string& key, const PrefValue* before);
  bool WriteScope(std::string& reason);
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
  mutable std::set<std::string, std::less<>> m_mismatchReported;  // keys read as the wrong kind
  bool m_triedMoveAside = false;  // once per run, so a failing file cannot cause a storm of copies

  // The open transaction scope: nesting depth, each changed key's value before the scope (nullopt
  // for a key that did not exist), and the callbacks of the layers above.
  int m_depth = 0;
  std::map<std::string, std::optional<PrefValue>, std::less<>> m_scopeBefore;
  bool m_scopeDeleteAll = false;
  std::vector<std::function<void(bool)>> m_scopeEnd;
};

}  // namespace engine
