/*
 * Gives each test a fresh folder, clock, set of tables and event recorders, and opens the store
 * last. The player record is not built in SetUp but on the first User() or Pd() call, so a test
 * can still change the clock, tables or store before that. Tests act through those two and check
 * the results in the record, the store, Posted() or Analytics(). References taken from User() or
 * Pd() end with the session and must be fetched again after Restart().
 */
#pragma once
// A player-data session on a real store in a temporary data folder, on a test scene with a manual
// wall clock, small tables, and the analytics hub recording into its own sink. Restart() ends the
// session and starts a new one on the same folder, as a new process would.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/platform/PrefStore.h"
#include "engine/platform/sdk/AnalyticsSink.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WallClock.h"
#include "game/analytics/ICConfigBase.h"
#include "game/analytics/ICMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/data/MyUserData.h"
#include "game/data/PrefsStorage.h"

struct PostedEvent {
  std::string name;
  // Holds whatever type the sender put in, so a test has to cast it to exactly that type.
  std::any count;  // the "Count" of the payload, empty when absent
};

class MyUserDataFixture : public ::testing::Test {
 protected:
  // Static because the recorders are plain function pointers and cannot capture the fixture. The
  // list therefore outlives a test, and SetUp has to clear it.
  static std::vector<PostedEvent>& Posted() {
    static std::vector<PostedEvent> posted;
    return posted;
  }

  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::None);
    static int serial = 0;
    // The process id keeps test programs running side by side apart, and the serial number does so
    // for tests within one process.
    dir = std::filesystem::temp_directory_path() /
          ("cubemerge-player-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // A process id can be reused, so a folder left by an earlier run is removed before it could
    // pass for saved data.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    auto clock = std::make_unique<engine::ManualWallClock>(Date("12/23/2026 10:00:00"));
    // Taken before the move, since the scene owns the clock from then on; the pointer only lets
    // tests set the time.
    clockPtr = clock.get();
    scene.SetClock(std::move(clock));
    scene.MakeCurrent();
    scene.GetRandom().Seed(7);

    auto base = std::make_shared<::BaseConfig>();
    base->EntityBaseConfig.BubbleCount = 4;
    base->BalloonConfig.BalloonCount = 6;
    base->ScratchCardConfig.FirstDay = 5;
    base->ScratchCardConfig.SecondDay = 3;
    base->ScratchCardConfig.ThirdDay = 2;
    // The two rows for 300 differ in their need type, 0 and 3, so a lookup must match both values
    // to find the right one.
    base->CashOutDatas = {Option(300, 0, 0, 10, "20|40", 2, 1000), Option(300, 3, 2, 5000000, "30|31", 3, 300),
                          Option(500, 0, 1, 20, "10|20", 1, 2000), Option(10, 4, 2, 3000000, "5|6", 1, 10)};
    ::SkinAwardData game1;
    game1.Type = 1;
    game1.AAA.resize(3);
    game1.AAA[0].Name = "Knight";
    game1.AAA[1].Name = "Archer";
    game1.AAA[2].Name = "Mage";
    ::SkinAwardData game2;
    // The same name as in game 1, to show that fragments are kept apart by game.
    game2.Type = 2;
    game2.AAA.resize(1);
    game2.AAA[0].Name = "Knight";
    base->SkinAwardDatas = {game1, game2};
    GameConfigMgr::BaseConfig = base;
    auto constData = std::make_shared<::ConstData>();
    constData->UserDistinction = 3;
    GameConfigMgr::constData = constData;

    // The config assets are shared by the whole process, so the former list is kept for TearDown
    // to put back.
    savedConfigs = ICMgr::GetConfigAssets();
    auto fireBase = std::make_shared<FireBaseAnalyticsConfig>();
    fireBase->isEnabled = true;
    ICMgr::SetConfigAssets({fireBase});
    ICMgr::Creat(scene)->SetSink(&sink);

    Posted().clear();
    for (auto& [name, fn] : Recorders()) EventManager::RegisterEvent(name, fn);

    OpenStore();
  }

  void TearDown() override {
    // The session ends first, while the store and tables it works with still exist. The folder
    // goes last, after the store has let go of its file.
    MyUserData::ResetInstance();
    for (auto& [name, fn] : Recorders()) EventManager::UnregisterEvent(name, fn);
    CloseStore();
    GameConfigMgr::Clear();
    ICMgr::SetConfigAssets(savedConfigs);
    std::filesystem::remove_all(dir);
  }

  // The parse result is used unchecked, so the text must be a valid date.
  static engine::DateTime Date(const char* text) { return *engine::DateTime::Parse(text); }
  engine::ManualWallClock& Clock() { return *clockPtr; }
  std::string Now() { return Clock().Now().ToString(); }

  static ::CashOutData Option(int count, int needType, int task1Type, int task1, const char* queue, int time,
                              int needNumber) {
    ::CashOutData o;
    o.CashOutCount = count;
    o.CashOutNeedType = needType;
    o.type = task1Type;
    o.task1 = task1;
    o.task2 = queue;
    o.time = time;
    o.NeedNumber = needNumber;
    return o;
  }
  // The pair must be one of the rows set up above, because the result is dereferenced without a
  // check.
  const ::CashOutData& Row(int count, int needType) { return *GameConfigMgr::BaseConfig->GetCashOutData(count, needType); }

  MyUserData& User() { return MyUserData::Instance(); }
  PlayerData& Pd() { return *User().playerData; }

  // A new process on the same data folder: the session ends, the store is closed and reopened.
  void Restart() {
    // Ends the session before its store is closed; the next User() or Pd() call then builds a
    // record from what was stored.
    MyUserData::ResetInstance();
    CloseStore();
    OpenStore();
  }

  // Names of the analytics events since the last call, with their values ("" for none).
  std::vector<std::string> Analytics() {
    std::vector<std::string> names;
    // Only text values are appended, as name=value; an event with a number yields its name alone.
    // Drain() empties the sink, so each call reports just the newer events.
    for (auto& e : sink.Drain()) names.push_back(e.value.is_string() ? e.name + "=" + e.value.get<std::string>() : e.name);
    return names;
  }

  // One value from the store file, read with the sqlite3 command-line client.
  std::string FileValue(const std::string& sql) {
    // The shell sees the statement inside double quotes, so text within the SQL has to use single
    // quotes.
    const std::string cmd = "sqlite3 -batch -noheader '" + (dir / engine::PrefStore::kFileName).string() + "' \"" + sql + "\"";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
      ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // Empty both when no row matches and when the client could not be started.
    return out;
  }

  std::filesystem::path dir;
  engine::Scene scene;
  engine::sdk::AnalyticsSink sink;
  std::unique_ptr<engine::PrefStore> store;

 private:
  using Recorder = std::pair<const char*, EventManager::Function>;
  static const std::vector<Recorder>& Recorders() {
    // The leading + turns each lambda into a plain function pointer. Keeping the table static lets
    // TearDown unregister exactly the pointers that SetUp registered.
    static const std::vector<Recorder> recorders = {
        {EventKey::UpdateCoin, +[](EventMessageArgs& a) { Posted().push_back({"UpdateCoin", a.GetMessage("Count")}); }},
        {EventKey::UpdateDia, +[](EventMessageArgs& a) { Posted().push_back({"UpdateDia", a.GetMessage("Count")}); }},
        {EventKey::UpdateDollar, +[](EventMessageArgs& a) { Posted().push_back({"UpdateDollar", a.GetMessage("Count")}); }},
        {EventKey::UpdateTicket, +[](EventMessageArgs& a) { Posted().push_back({"UpdateTicket", a.GetMessage("Count")}); }},
        {EventKey::UpdateAmazon, +[](EventMessageArgs& a) { Posted().push_back({"UpdateAmazon", a.GetMessage("Count")}); }},
    };
    return recorders;
  }

  void OpenStore() {
    store = std::make_unique<engine::PrefStore>();
    ASSERT_TRUE(store->Open(dir));
    // PrefsStorage gets a bare pointer and the fixture keeps ownership, so CloseStore has to
    // withdraw it before the store is destroyed.
    PrefsStorage::UseStore(store.get());
  }
  void CloseStore() {
    PrefsStorage::UseStore(nullptr);
    if (store) store->Close();
    store.reset();
  }

  engine::ManualWallClock* clockPtr = nullptr;
  std::vector<std::shared_ptr<const ICConfigBase>> savedConfigs;
};
