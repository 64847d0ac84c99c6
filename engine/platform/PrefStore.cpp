#include "engine/platform/PrefStore.h"

#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/scene/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "STORE";
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
    "('int','float','string')), value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
// A busy file (a tool holding a write lock) is waited for briefly, then the write is retried later.
constexpr int kBusyTimeoutMs = 250;

bool IsBrokenFileCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::optional<PrefKind> ParseKind(const unsigned char* text) {
  if (text == nullptr) return std::nullopt;
  const std::string_view kind(reinterpret_cast<const char*>(text));
  if (kind == "int") return PrefKind::Int;
  if (kind == "float") return PrefKind::Float;
  if (kind == "string") return PrefKind::String;
  return std::nullopt;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

// SQLite takes and gives back an ~85 KiB page-cache block on every write transaction. With
// glibc's default heuristics that block sits at the top of the heap, so each free trims the heap
// and the next write faults the pages back in: measured 70-80 us per write instead of ~30 us.
// Keeping freed memory up to this size in the process stops the churn; it is done once, before
// the first store opens.
void KeepHeapForWrites() {
  static const bool once = [] {
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
    return true;
  }();
  (void)once;
}

}  // namespace

const char* ToString(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
  }
  return "";
}

PrefStore::~PrefStore() { Close(); }

bool PrefStore::Open(const std::filesystem::path& dir) {
  KeepHeapForWrites();
  Close();
  m_values.clear();
  m_pending.clear();
  m_pendingDeleteAll = false;
  m_failureReported = false;
  m_movedAside.reset();
  m_triedMoveAside = false;
  m_dir = dir;
  m_path = dir / kFileName;

  std::string reason;
  OpenOutcome outcome = OpenFile(reason);
  if (outcome == OpenOutcome::Ok && !LoadAll(reason)) outcome = OpenOutcome::Broken;
  if (outcome == OpenOutcome::Broken) {
    CloseDb();
    m_values.clear();
    MoveAside(reason);
    outcome = m_movedAside ? OpenFile(reason) : OpenOutcome::Unavailable;
  }
  if (outcome == OpenOutcome::Ok) return true;

  CloseDb();
  // Keep the player's values readable even when the folder refuses writes.
  std::error_code ec;
  if (std::filesystem::exists(m_path, ec)) {
    const std::string uri = "file:" + m_path.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      std::string loadReason;
      if (!LoadAll(loadReason)) m_values.clear();
    }
    CloseDb();
  }
  CM_LOG_ERROR(kTag, "cannot open %s (%s); the game goes on with its values in memory and retries on the next change",
               m_path.c_str(), reason.c_str());
  m_failureReported = true;
  return false;
}

void PrefStore::Close() {
  if (m_db != nullptr || PendingCount() > 0) Save();
  if (PendingCount() > 0) {
    CM_LOG_ERROR(kTag, "%zu changes could not be written to %s and are lost", PendingCount(), m_path.c_str());
  }
  CloseDb();
}

PrefStore::OpenOutcome PrefStore::OpenFile(std::string& reason) {
  CloseDb();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr);
  if (rc != SQLITE_OK) {
    reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    return IsBrokenFileCode(rc) ? OpenOutcome::Broken : OpenOutcome::Unavailable;
  }
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, kBusyTimeoutMs);

  auto fail = [&](int code) {
    reason = sqlite3_errmsg(m_db);
    return IsBrokenFileCode(code) ? OpenOutcome::Broken : OpenOutcome::Unavailable;
  };

  // quick_check walks every page, so a truncated or scribbled file is caught here and not halfway
  // through the game.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    sqlite3_finalize(stmt);
    return fail(rc);
  }
  const unsigned char* verdict = sqlite3_column_text(stmt, 0);
  const std::string check = verdict ? reinterpret_cast<const char*>(verdict) : "";
  sqlite3_finalize(stmt);
  if (check != "ok") {
    reason = "integrity check failed: " + check;
    return OpenOutcome::Broken;
  }

  int objects = 0;
  bool hasPrefs = false;
  rc = sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++objects;
    const unsigned char* name = sqlite3_column_text(stmt, 0);
    if (name && std::string_view(reinterpret_cast<const char*>(name)) == "prefs") hasPrefs = true;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(rc);

  if (!hasPrefs) {
    if (objects > 0) {
      reason = "no prefs table";
      return OpenOutcome::Broken;
    }
  } else {
    rc = sqlite3_prepare_v2(m_db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::vector<std::string> columns;
    int keyPk = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(stmt, 1);
      columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
      if (columns.back() == "key") keyPk = sqlite3_column_int(stmt, 5);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc);
    if (columns != std::vector<std::string>{"key", "kind", "value"} || keyPk != 1) {
      reason = "the prefs table has the wrong columns";
      return OpenOutcome::Broken;
    }
  }

  // WAL: a commit is an append to the log, and a process killed at any moment leaves the file
  // consistent. NORMAL sync makes commits cheap; Save() checkpoints and syncs.
  rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(stmt);
  std::string mode = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                         ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                         : "";
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc);
  if (mode != "wal") {
    reason = "cannot switch to WAL journal (" + mode + ")";
    return OpenOutcome::Unavailable;
  }
  if (!Exec("PRAGMA synchronous=NORMAL")) return fail(sqlite3_errcode(m_db));
  if (!hasPrefs && !Exec(kCreateTable)) return fail(sqlite3_errcode(m_db));
  if (!PrepareStatements()) return fail(sqlite3_errcode(m_db));
  return OpenOutcome::Ok;
}

bool PrefStore::LoadAll(std::string& reason) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(m_db);
    return false;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(stmt, 0);
    const std::optional<PrefKind> kind = ParseKind(sqlite3_column_text(stmt, 1));
    if (keyText == nullptr || !kind) {
      CM_LOG_WARN(kTag, "skipping an entry without key or with an unknown kind in %s", m_path.c_str());
      continue;
    }
    std::string key(reinterpret_cast<const char*>(keyText), sqlite3_column_bytes(stmt, 0));
    switch (*kind) {
      case PrefKind::Int:
        m_values[std::move(key)] = static_cast<int32_t>(sqlite3_column_int64(stmt, 2));
        break;
      case PrefKind::Float:
        m_values[std::move(key)] = static_cast<float>(sqlite3_column_double(stmt, 2));
        break;
      case PrefKind::String: {
        const unsigned char* text = sqlite3_column_text(stmt, 2);
        m_values[std::move(key)] =
            text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 2)) : std::string();
        break;
      }
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(m_db);
    return false;
  }
  return true;
}

bool PrefStore::PrepareStatements() {
  FinalizeStatements();
  return sqlite3_prepare_v3(m_db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(m_db, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &m_delete, nullptr) == SQLITE_OK;
}

void PrefStore::FinalizeStatements() {
  sqlite3_finalize(m_upsert);
  sqlite3_finalize(m_delete);
  m_upsert = nullptr;
  m_delete = nullptr;
}

void PrefStore::CloseDb() {
  FinalizeStatements();
  if (m_db != nullptr) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

void PrefStore::MoveAside(const std::string& reason) {
  namespace fs = std::filesystem;
  m_triedMoveAside = true;
  const std::string base = m_path.string() + ".corrupt-" + UtcStamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(m_path, target, ec);
  if (ec) {
    CM_LOG_ERROR(kTag, "%s is not a readable preference store (%s) and cannot be moved aside: %s",
                 m_path.c_str(), reason.c_str(), ec.message().c_str());
    return;
  }
  // The log and index belong to the broken file; a fresh store must never replay them.
  const fs::path wal = m_path.string() + "-wal";
  if (fs::exists(wal, ec)) fs::rename(wal, target.string() + "-wal", ec);
  fs::remove(m_path.string() + "-shm", ec);
  CM_LOG_ERROR(kTag, "%s is not a readable preference store (%s); moved it to %s and started a fresh store",
               m_path.c_str(), reason.c_str(), target.c_str());
  m_movedAside = target;
}

bool PrefStore::Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

int32_t PrefStore::GetInt(std::string_view key, int32_t def) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  const auto it = m_values.find(key);
  if (it != m_values.end()) {
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(def);
}

void PrefStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PrefStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::optional<PrefEntry> PrefStore::Find(std::string_view key) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return PrefEntry{it->first, it->second};
}

std::vector<PrefEntry> PrefStore::ListPrefix(std::string_view prefix) const {
  std::vector<PrefEntry> entries;
  for (auto it = m_values.lower_bound(prefix); it != m_values.end() && it->first.starts_with(prefix); ++it) {
    entries.push_back(PrefEntry{it->first, it->second});
  }
  return entries;
}

void PrefStore::Put(std::string_view key, PrefValue value) {
  auto it = m_values.find(key);
  if (it == m_values.end()) {
    it = m_values.emplace(std::string(key), std::move(value)).first;
  } else if (it->second == value) {
    // Nothing changes on disk; only take the chance to retry what failed before.
    if (PendingCount() == 0) return;
  } else {
    it->second = std::move(value);
  }
  Persist(it->first);
}

void PrefStore::DeleteKey(std::string_view key) {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return;
  const std::string name = it->first;
  m_values.erase(it);
  Persist(name);
}

void PrefStore::DeleteAll() {
  m_values.clear();
  m_pending.clear();
  m_pendingDeleteAll = true;
  if (m_db == nullptr && m_dir.empty()) return;
  FlushPending();
}

bool PrefStore::CommitTransaction() {
  if (m_txDepth == 0) return PendingCount() == 0;
  if (--m_txDepth > 0) return true;
  for (const std::string& key : m_txKeys) m_pending.insert(key);
  m_txKeys.clear();
  if (PendingCount() == 0) return true;
  if (m_dir.empty()) return false;  // a store in memory only
  return FlushPending();
}

void PrefStore::Persist(const std::string& key) {
  if (m_txDepth > 0) {
    m_txKeys.insert(key);
    return;
  }
  if (m_db != nullptr && PendingCount() == 0) {
    if (WriteOne(key)) return;
    m_pending.insert(key);
    ReportWriteFailure(sqlite3_errmsg(m_db));
    return;
  }
  m_pending.insert(key);
  if (m_dir.empty()) return;  // never opened: a store in memory only
  FlushPending();
}

bool PrefStore::WriteOne(const std::string& key) {
  const auto it = m_values.find(key);
  sqlite3_stmt* stmt = it == m_values.end() ? m_delete : m_upsert;
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (it != m_values.end()) {
    const PrefValue& value = it->second;
    const char* kind = ToString(static_cast<PrefKind>(value.index()));
    sqlite3_bind_text(stmt, 2, kind, -1, SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

bool PrefStore::FlushPending() {
  if (m_db == nullptr) {
    if (m_dir.empty()) return false;
    std::string reason;
    OpenOutcome outcome = OpenFile(reason);
    // At most one file is moved aside per run: a store that keeps failing its checks must not
    // leave a trail of copies behind every write.
    if (outcome == OpenOutcome::Broken && !m_triedMoveAside) {
      CloseDb();
      MoveAside(reason);
      outcome = m_movedAside ? OpenFile(reason) : OpenOutcome::Unavailable;
      // The fresh file holds nothing: everything in memory has to go there.
      if (outcome == OpenOutcome::Ok) {
        for (const auto& [key, value] : m_values) m_pending.insert(key);
      }
    }
    if (outcome != OpenOutcome::Ok) {
      CloseDb();
      ReportWriteFailure(reason.c_str());
      return false;
    }
  }
  if (PendingCount() == 0) return true;
  bool ok = Exec("BEGIN IMMEDIATE");
  if (ok && m_pendingDeleteAll) ok = Exec("DELETE FROM prefs");
  for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) ok = WriteOne(*it);
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    const std::string message = sqlite3_errmsg(m_db);
    if (!sqlite3_get_autocommit(m_db)) Exec("ROLLBACK");
    ReportWriteFailure(message.c_str());
    return false;
  }
  const size_t written = PendingCount();
  m_pending.clear();
  m_pendingDeleteAll = false;
  if (m_failureReported) {
    CM_LOG_INFO(kTag, "%s is writable again; %zu held-back changes written", m_path.c_str(), written);
    m_failureReported = false;
  }
  return true;
}

void PrefStore::ReportWriteFailure(const char* what) {
  if (m_failureReported) return;
  m_failureReported = true;
  CM_LOG_ERROR(kTag, "cannot write %s (%s); the game goes on with its values in memory and retries on the next change",
               m_path.c_str(), what);
}

bool PrefStore::Save() {
  if (PendingCount() > 0 && !FlushPending()) return false;
  if (m_db == nullptr) return false;
  int logFrames = 0;
  int checkpointed = 0;
  const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &checkpointed);
  if (rc != SQLITE_OK) {
    CM_LOG_WARN(kTag, "checkpoint of %s failed: %s", m_path.c_str(), sqlite3_errmsg(m_db));
    return false;
  }
  return true;
}

}  // namespace engine
