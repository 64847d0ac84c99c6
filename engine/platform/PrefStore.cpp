#include "engine/platform/PrefStore.h"

#include <malloc.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <unordered_set>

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
constexpr const char* kCreateRejected =
    "CREATE TABLE IF NOT EXISTS prefs_rejected(key, kind, value, reason TEXT NOT NULL, at TEXT NOT NULL)";
// The same row is kept once, however many starts find it.
constexpr const char* kInsertRejected =
    "INSERT INTO prefs_rejected(key, kind, value, reason, at) SELECT ?1, ?2, ?3, ?4, ?5 WHERE NOT EXISTS "
    "(SELECT 1 FROM prefs_rejected WHERE key IS ?1 AND kind IS ?2 AND value IS ?3)";
// A damaged file's rowids are probed one by one between the stretches the scans could read; this
// bounds the work for a file whose counters went wild.
constexpr int64_t kMaxSalvageProbes = 200000;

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

// The whole text is a number: no blanks, no trailing letters ("12abc" is not 12).
std::optional<int64_t> WholeNumber(const std::string& text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

std::optional<double> RealNumber(const std::string& text) {
  double v = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

// ", and N of its M pages are missing" for a file shorter than its header says (the rows that
// stood there cannot even be counted); empty otherwise.
std::string MissingPages(const std::filesystem::path& file) {
  unsigned char header[100] = {};
  FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) return "";
  const size_t got = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) return "";
  uint32_t pageSize = (uint32_t{header[16]} << 8) | header[17];
  if (pageSize == 1) pageSize = 65536;
  const uint32_t pages =
      (uint32_t{header[28]} << 24) | (uint32_t{header[29]} << 16) | (uint32_t{header[30]} << 8) | header[31];
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || pageSize < 512 || pages == 0) return "";
  const uintmax_t present = size / pageSize;
  if (present >= pages) return "";
  return ", and " + std::to_string(pages - present) + " of its " + std::to_string(pages) +
         " pages are missing (the rows on them cannot be counted)";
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
  m_mismatchReported.clear();
  m_dir = dir;
  m_path = dir / kFileName;

  std::string reason;
  OpenOutcome outcome = OpenFile(reason);
  if (outcome == OpenOutcome::Ok && !LoadAll(reason)) outcome = OpenOutcome::Broken;
  bool salvaged = false;
  if (outcome == OpenOutcome::Broken) {
    // What can still be read is taken out before the file goes aside; the damaged file itself
    // is left as it is (no checkpoint of its log on close).
    size_t lost = 0;
    std::vector<RawRow> saved;
    std::vector<std::pair<RawRow, std::string>> rejectedBefore;
    std::string missingPages = MissingPages(m_path);
    if (m_db != nullptr) {
      saved = Salvage(lost);
      sqlite3_stmt* stmt = nullptr;
      constexpr const char* kOldRejected = "SELECT key, kind, value, reason FROM prefs_rejected";
      if (sqlite3_prepare_v2(m_db, kOldRejected, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
          const unsigned char* why = sqlite3_column_text(stmt, 3);
          rejectedBefore.emplace_back(ReadRaw(stmt, 0), why ? reinterpret_cast<const char*>(why) : "");
        }
        sqlite3_finalize(stmt);
      }
      sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    CloseDb();
    m_values.clear();
    MoveAside(reason);
    outcome = m_movedAside ? OpenFile(reason) : OpenOutcome::Unavailable;
    if (!saved.empty() || lost > 0 || !rejectedBefore.empty()) {
      salvaged = true;
      for (const RawRow& row : saved) Admit(row, /*salvaged=*/true);
      for (const auto& [row, why] : rejectedBefore) Reject(row, why, /*report=*/false);  // reported when found
      for (const auto& [key, value] : m_values) m_pending.insert(key);
      const bool written = outcome == OpenOutcome::Ok && FlushPending();
      CM_LOG_ERROR(kTag, "saved %zu rows of the damaged store into %s; %zu rows could not be read%s", m_values.size(),
                   written ? "the fresh store" : "memory", lost, missingPages.c_str());
    }
  }
  if (outcome == OpenOutcome::Ok) return true;

  CloseDb();
  // Keep the player's values readable even when the folder refuses writes.
  std::error_code ec;
  if (!salvaged && std::filesystem::exists(m_path, ec)) {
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
  if (m_depth > 0) {
    CM_LOG_ERROR(kTag, "%s closed inside a transaction scope; the scope is committed now", m_path.c_str());
    m_depth = 1;
    Commit();
  }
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
    if (name && std::string_view(reinterpret_cast<const char*>(name)) == kRejectedTable) --objects;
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
  // All rows first: rejected ones are written to the side table only once the read is over.
  std::vector<RawRow> rows;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) rows.push_back(ReadRaw(stmt, 0));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(m_db);
    return false;
  }
  for (const RawRow& row : rows) Admit(row);
  return true;
}

// ---- exact reads -------------------------------------------------------------------------------

PrefStore::RawRow PrefStore::ReadRaw(sqlite3_stmt* stmt, int first) {
  RawRow row;
  auto text = [&](int column) -> std::optional<std::string> {
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nullopt;
    const unsigned char* t = sqlite3_column_text(stmt, column);
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, column)) : std::string();
  };
  row.key = text(first);
  row.kind = text(first + 1);
  const int value = first + 2;
  row.type = sqlite3_column_type(stmt, value);
  switch (row.type) {
    case SQLITE_INTEGER: row.integer = sqlite3_column_int64(stmt, value); break;
    case SQLITE_FLOAT: row.real = sqlite3_column_double(stmt, value); break;
    case SQLITE_TEXT: row.text = *text(value); break;
    case SQLITE_BLOB: {
      const void* bytes = sqlite3_column_blob(stmt, value);
      row.text.assign(static_cast<const char*>(bytes), bytes ? sqlite3_column_bytes(stmt, value) : 0);
      break;
    }
    default: break;
  }
  return row;
}

namespace {
// The value as a log line shows it: numbers as they are, texts quoted (and cut when long).
std::string Shown(int type, int64_t integer, double real, const std::string& text) {
  char buffer[64];
  switch (type) {
    case SQLITE_INTEGER: std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(integer)); return buffer;
    case SQLITE_FLOAT: std::snprintf(buffer, sizeof buffer, "%.17g", real); return buffer;
    case SQLITE_TEXT: return "'" + (text.size() > 80 ? text.substr(0, 80) + "..." : text) + "'";
    case SQLITE_BLOB: return "a blob of " + std::to_string(text.size()) + " bytes";
    default: return "NULL";
  }
}

void BindRaw(sqlite3_stmt* stmt, int index, int type, int64_t integer, double real, const std::string& text) {
  switch (type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(stmt, index, integer); break;
    case SQLITE_FLOAT: sqlite3_bind_double(stmt, index, real); break;
    case SQLITE_TEXT:
      sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    case SQLITE_BLOB:
      sqlite3_bind_blob(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    default: sqlite3_bind_null(stmt, index); break;
  }
}
}  // namespace

void PrefStore::Admit(const RawRow& row, bool salvaged) {
  if (!row.key) return Reject(row, "the row has no key");
  const std::optional<PrefKind> kind =
      ParseKind(row.kind ? reinterpret_cast<const unsigned char*>(row.kind->c_str()) : nullptr);
  if (!kind) return Reject(row, "the kind is not int, float or string");
  switch (*kind) {
    case PrefKind::Int: {
      std::optional<int64_t> whole;
      if (row.type == SQLITE_INTEGER) whole = row.integer;
      if (row.type == SQLITE_FLOAT && std::isfinite(row.real) && row.real == std::floor(row.real) &&
          std::fabs(row.real) < 9.2e18)
        whole = static_cast<int64_t>(row.real);
      if (row.type == SQLITE_TEXT) whole = WholeNumber(row.text);
      if (!whole) return Reject(row, row.type == SQLITE_NULL ? "an int row without a value" : "not a whole number");
      if (!FitsInt32(*whole)) return Reject(row, "outside the 32-bit range of an int");
      m_values.insert_or_assign(*row.key, static_cast<int32_t>(*whole));
      return;
    }
    case PrefKind::Float: {
      std::optional<double> real;
      if (row.type == SQLITE_INTEGER) real = static_cast<double>(row.integer);
      if (row.type == SQLITE_FLOAT) real = row.real;
      if (row.type == SQLITE_TEXT) real = RealNumber(row.text);
      if (!real) return Reject(row, row.type == SQLITE_NULL ? "a float row without a value" : "not a number");
      if (!FitsFloat(*real)) return Reject(row, "outside the range of a float");
      m_values.insert_or_assign(*row.key, static_cast<float>(*real));
      return;
    }
    case PrefKind::String:
      if (row.type != SQLITE_TEXT)
        return Reject(row, row.type == SQLITE_NULL ? "a string row without a value" : "not a text");
      // The game never stores a NUL; in a row taken from a damaged page it is the damage showing.
      if (salvaged && row.text.find('\0') != std::string::npos) return Reject(row, "damaged text (NUL bytes)");
      m_values.insert_or_assign(*row.key, row.text);
      return;
  }
}

void PrefStore::Reject(const RawRow& row, const std::string& reason, bool report) const {
  const std::string key = row.key ? *row.key : "(no key)";
  const std::string kind = row.kind ? *row.kind : "(no kind)";
  if (report)
    CM_LOG_ERROR(kTag, "%s: the %s row holds %s, %s; the default is used and the row is kept in %s", key.c_str(),
               kind.c_str(), Shown(row.type, row.integer, row.real, row.text).c_str(), reason.c_str(), kRejectedTable);
  if (m_db == nullptr) return;
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_exec(m_db, kCreateRejected, nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(m_db, kInsertRejected, -1, &stmt, nullptr) == SQLITE_OK;
  if (ok) {
    if (row.key) sqlite3_bind_text(stmt, 1, row.key->data(), static_cast<int>(row.key->size()), SQLITE_TRANSIENT);
    if (row.kind) sqlite3_bind_text(stmt, 2, row.kind->data(), static_cast<int>(row.kind->size()), SQLITE_TRANSIENT);
    BindRaw(stmt, 3, row.type, row.integer, row.real, row.text);
    sqlite3_bind_text(stmt, 4, reason.c_str(), -1, SQLITE_TRANSIENT);
    const std::string at = UtcStamp();
    sqlite3_bind_text(stmt, 5, at.c_str(), -1, SQLITE_TRANSIENT);
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (!ok) CM_LOG_ERROR(kTag, "cannot keep the row of %s in %s: %s", key.c_str(), kRejectedTable, sqlite3_errmsg(m_db));
  sqlite3_finalize(stmt);
}

// A row of one kind read as another: the game would read the default and overwrite the row with
// its next change, so the row is kept first (once per key and run).
void PrefStore::RejectMismatch(std::string_view key, PrefKind wanted) const {
  if (!m_mismatchReported.insert(std::string(key)).second) return;
  const auto it = m_values.find(key);
  if (it == m_values.end()) return;
  RawRow row;
  row.key = std::string(key);
  row.kind = ToString(static_cast<PrefKind>(it->second.index()));
  if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
    row.type = SQLITE_INTEGER;
    row.integer = *i;
  } else if (const float* f = std::get_if<float>(&it->second)) {
    row.type = SQLITE_FLOAT;
    row.real = *f;
  } else {
    row.type = SQLITE_TEXT;
    row.text = std::get<std::string>(it->second);
  }
  Reject(row, std::string("read as ") + ToString(wanted));
}

// ---- salvage -----------------------------------------------------------------------------------

// Every row of a damaged file that SQLite can still read: a scan from each end (each stops at
// the first damaged page), then a probe of each rowid in between and of each rowid the key index
// still names. `lost` counts the rows known to exist that could not be read.
std::vector<PrefStore::RawRow> PrefStore::Salvage(size_t& lost) {
  lost = 0;
  // A file shorter than its header says is refused outright unless the schema is taken as it
  // stands; this connection only reads from here on.
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
  std::map<int64_t, RawRow> rows;
  std::unordered_set<int64_t> damaged;
  int64_t ascendingEnd = 0;
  bool complete = false;
  auto scan = [&](const char* sql, bool ascending) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const int64_t rowid = sqlite3_column_int64(stmt, 0);
      rows.emplace(rowid, ReadRaw(stmt, 1));
      if (ascending) ascendingEnd = std::max(ascendingEnd, rowid);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
  };
  auto result = [&] {
    std::vector<RawRow> saved;
    saved.reserve(rows.size());
    for (auto& [rowid, row] : rows) saved.push_back(std::move(row));
    return saved;
  };
  complete = scan("SELECT rowid, key, kind, value FROM prefs ORDER BY rowid", true);
  if (complete) return result();  // every row read: the damage is elsewhere in the file
  scan("SELECT rowid, key, kind, value FROM prefs ORDER BY rowid DESC", false);

  std::set<int64_t> indexed;
  if (sqlite3_stmt* stmt = nullptr;
      sqlite3_prepare_v2(m_db, "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key", -1, &stmt,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) indexed.insert(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
  }

  sqlite3_stmt* probe = nullptr;
  constexpr const char* kProbe = "SELECT key, kind, value FROM prefs WHERE rowid = ?1";
  if (sqlite3_prepare_v2(m_db, kProbe, -1, &probe, nullptr) == SQLITE_OK) {
    auto tryRow = [&](int64_t rowid) {
      sqlite3_bind_int64(probe, 1, rowid);
      const int rc = sqlite3_step(probe);
      if (rc == SQLITE_ROW) {
        rows.emplace(rowid, ReadRaw(probe, 0));
      } else if (rc != SQLITE_DONE) {
        damaged.insert(rowid);
      }
      sqlite3_reset(probe);
    };
    int64_t upper = rows.empty() ? 0 : rows.rbegin()->first;
    if (!indexed.empty()) upper = std::max(upper, *indexed.rbegin());
    for (int64_t rowid = ascendingEnd + 1; rowid < upper && rowid - ascendingEnd <= kMaxSalvageProbes; ++rowid)
      if (rows.find(rowid) == rows.end()) tryRow(rowid);
    for (int64_t rowid : indexed)
      if (rows.find(rowid) == rows.end() && damaged.find(rowid) == damaged.end()) tryRow(rowid);
    sqlite3_finalize(probe);
  }
  for (int64_t rowid : indexed)
    if (rows.find(rowid) == rows.end()) damaged.insert(rowid);
  lost = damaged.size();
  return result();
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
  if (v == nullptr) RejectMismatch(key, PrefKind::Int);
  return v ? *v : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  if (v == nullptr) RejectMismatch(key, PrefKind::Float);
  return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  const auto it = m_values.find(key);
  if (it != m_values.end()) {
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    RejectMismatch(key, PrefKind::String);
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
    if (m_depth > 0) NoteScopeChange(std::string(key), nullptr);
    it = m_values.emplace(std::string(key), std::move(value)).first;
  } else if (it->second == value) {
    // Nothing changes on disk; only take the chance to retry what failed before.
    if (PendingCount() == 0 || m_depth > 0) return;
  } else {
    if (m_depth > 0) NoteScopeChange(it->first, &it->second);
    it->second = std::move(value);
  }
  Persist(it->first);
}

void PrefStore::DeleteKey(std::string_view key) {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return;
  const std::string name = it->first;
  if (m_depth > 0) NoteScopeChange(name, &it->second);
  m_values.erase(it);
  Persist(name);
}

void PrefStore::DeleteAll() {
  if (m_depth > 0) {
    for (const auto& [key, value] : m_values) NoteScopeChange(key, &value);
    m_values.clear();
    m_scopeDeleteAll = true;
    return;
  }
  m_values.clear();
  m_pending.clear();
  m_pendingDeleteAll = true;
  if (m_db == nullptr && m_dir.empty()) return;
  FlushPending();
}

void PrefStore::Persist(const std::string& key) {
  if (m_depth > 0) return;  // the scope's commit writes it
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

// ---- transaction scope ------------------------------------------------------------------------

void PrefStore::Begin() { ++m_depth; }

void PrefStore::NoteScopeChange(const std::string& key, const PrefValue* before) {
  if (m_scopeBefore.find(key) != m_scopeBefore.end()) return;  // the first value before the scope counts
  m_scopeBefore.emplace(key, before ? std::optional<PrefValue>(*before) : std::nullopt);
}

void PrefStore::AtScopeEnd(std::function<void(bool committed)> end) {
  if (m_depth > 0) {
    m_scopeEnd.push_back(std::move(end));
  } else if (end) {
    end(true);
  }
}

bool PrefStore::Commit() {
  if (m_depth == 0) {
    CM_LOG_ERROR(kTag, "a transaction commit without a matching begin is ignored");
    return false;
  }
  if (--m_depth > 0) return true;

  std::string reason;
  const bool ok = WriteScope(reason);
  std::vector<std::function<void(bool)>> ends;
  ends.swap(m_scopeEnd);
  if (!ok) {
    // The file keeps what it had before the scope; so does memory.
    for (auto& [key, before] : m_scopeBefore) {
      if (before) {
        m_values.insert_or_assign(key, std::move(*before));
      } else {
        m_values.erase(key);
      }
    }
    CM_LOG_ERROR(kTag, "%zu changes made together could not be written to %s (%s); all of them are undone",
                 m_scopeBefore.size(), m_path.c_str(), reason.c_str());
  }
  m_scopeBefore.clear();
  m_scopeDeleteAll = false;
  for (auto it = ends.rbegin(); it != ends.rend(); ++it)
    if (*it) (*it)(ok);
  return ok;
}

bool PrefStore::WriteScope(std::string& reason) {
  if (m_scopeBefore.empty() && !m_scopeDeleteAll) return true;
  if (m_dir.empty()) return true;  // a store in memory only holds what memory holds
  if (!EnsureDb()) {
    reason = "the file cannot be opened";
    return false;
  }
  bool ok = Exec("BEGIN IMMEDIATE");
  if (ok && (m_pendingDeleteAll || m_scopeDeleteAll)) ok = Exec("DELETE FROM prefs");
  // Changes held back by an earlier failure go along: after the delete-all they must be rewritten.
  for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) ok = WriteOne(*it);
  for (auto it = m_scopeBefore.begin(); ok && it != m_scopeBefore.end(); ++it) ok = WriteOne(it->first);
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    reason = sqlite3_errmsg(m_db);
    if (!sqlite3_get_autocommit(m_db)) Exec("ROLLBACK");
    return false;
  }
  m_pending.clear();
  m_pendingDeleteAll = false;
  if (m_failureReported) {
    CM_LOG_INFO(kTag, "%s is writable again", m_path.c_str());
    m_failureReported = false;
  }
  return true;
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

bool PrefStore::EnsureDb() {
  if (m_db != nullptr) return true;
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
      for (const auto& [key, before] : m_scopeBefore) m_pending.insert(key);
    }
  }
  if (outcome != OpenOutcome::Ok) {
    CloseDb();
    ReportWriteFailure(reason.c_str());
    return false;
  }
  return true;
}

bool PrefStore::FlushPending() {
  if (!EnsureDb()) return false;
  if (PendingCount() == 0) return true;
  bool ok = Exec("BEGIN IMMEDIATE");
  if (ok && m_pendingDeleteAll) ok = Exec("DELETE FROM prefs");
  // A key that an open scope changed holds the scope's value in memory: it waits for the commit
  // (or, after an undo, is written with the value it went back to).
  std::set<std::string, std::less<>> held;
  for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) {
    if (m_scopeBefore.find(*it) != m_scopeBefore.end()) {
      held.insert(*it);
    } else {
      ok = WriteOne(*it);
    }
  }
  if (ok) ok = Exec("COMMIT");
  if (!ok) {
    const std::string message = sqlite3_errmsg(m_db);
    if (!sqlite3_get_autocommit(m_db)) Exec("ROLLBACK");
    ReportWriteFailure(message.c_str());
    return false;
  }
  const size_t written = PendingCount() - held.size();
  m_pending.swap(held);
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
