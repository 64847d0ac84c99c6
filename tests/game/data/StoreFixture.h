#pragma once
// A real preference store in a temporary folder, with a way to restart it and to read the file
// back with the sqlite3 command-line client.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/PrefStore.h"
#include "game/data/PrefsStorage.h"

class StoreFixture : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cm-data-XXXXXX";
    m_dir = mkdtemp(pattern);
    Restart();
  }
  void TearDown() override {
    m_storage.reset();
    m_store.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  // Closes the store and opens it again, as a new run of the game would.
  void Restart() {
    m_storage.reset();
    m_store.reset();
    m_store = std::make_unique<engine::PrefStore>();
    ASSERT_TRUE(m_store->Open(m_dir));
    m_storage = std::make_unique<PrefsStorage>(*m_store);
  }

  // Rows of the store file as "key|kind|value" lines, for keys matching the LIKE pattern.
  std::string Rows(const std::string& likePattern) const {
    return Sqlite("SELECT key, kind, value FROM prefs WHERE key LIKE '" + likePattern +
                  "' ESCAPE '\\' ORDER BY key;");
  }

  std::string Sqlite(const std::string& sql) const {
    const std::filesystem::path script = m_dir / "query.sql";
    std::ofstream(script) << sql << "\n";
    const std::string command =
        "sqlite3 -batch -separator '|' '" + (m_dir / "prefs.sqlite").string() + "' < '" + script.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
      pclose(pipe);
    }
    return output;
  }

  StorageBase* Storage() { return m_storage.get(); }
  engine::PrefStore& Store() { return *m_store; }

 private:
  std::filesystem::path m_dir;
  std::unique_ptr<engine::PrefStore> m_store;
  std::unique_ptr<PrefsStorage> m_storage;
};
