// One balance change written through to the player's store, against the same upsert done with
// the SQLite C API directly: the store's own cost is the difference.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "bench/BenchDir.h"
#include "engine/platform/PrefStore.h"
#include "game/data/PrefsStorage.h"
#include "game/data/SInt.h"

namespace {

void BM_SIntWriteThrough(benchmark::State& state) {
  BenchDir dir("store");
  engine::PrefStore store;
  if (!store.Open(dir.path)) {
    state.SkipWithError("cannot open the store");
    // SkipWithError only marks the run as failed, so the function has to return by itself before
    // it uses a store that did not open.
    return;
  }
  for (int i = 0; i < 300; ++i) store.SetInt("PlayerData_Other" + std::to_string(i), i);  // a realistic store
  PrefsStorage storage(store);
  SInt coins;
  coins.Init(&storage, "PlayerData_CoinNum");
  int32_t value = 0;
  for (auto _ : state) {
    coins = ++value;  // every assignment changes the value
  }
  benchmark::DoNotOptimize(coins.Value());
}

void BM_RawSqliteUpsert(benchmark::State& state) {
  BenchDir dir("store");
  sqlite3* db = nullptr;
  const std::string file = (dir.path / "prefs.sqlite").string();
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("cannot open sqlite");
    return;
  }
  // In WAL mode with synchronous=NORMAL a commit appends to the log without a disk sync each time;
  // syncs come with checkpoints.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
               "('int','float','string')), value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  // Prepared once and reused, so SQL parsing stays out of the timed loop. In the update part,
  // "excluded" is the row that failed to insert.
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
                     "kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  for (int i = 0; i < 300; ++i) {
    const std::string key = "PlayerData_Other" + std::to_string(i);
    // SQLITE_TRANSIENT makes SQLite copy the text, since this key dies at the end of the pass
    // while the binding outlives the reset.
    sqlite3_bind_text(upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 3, i);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  }
  const std::string key = "PlayerData_CoinNum";
  int32_t value = 0;
  // No transaction is open, so each step commits on its own, as a single balance change would.
  for (auto _ : state) {
    // SQLITE_STATIC skips the copy; it holds because key lives until after the statement is
    // finalized.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 3, ++value);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
    // A stepped statement must be reset before it takes new bindings.
    sqlite3_reset(upsert);
  }
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_SIntWriteThrough);
BENCHMARK(BM_RawSqliteUpsert);
BENCHMARK_MAIN();
