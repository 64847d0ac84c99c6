// Every window the game registers, opened the way the driver's `open` does it, in English,
// Indonesian and Portuguese, after its opening animation, checked by the layout lint; plus the
// main screen with long balances and the toast and message box with the longest texts of the
// language table. The game is the real one (GameApp's start-up, shipped tables and layouts), so a
// window registered later is checked without an edit here. Findings accepted on purpose are in
// accepted-findings.txt beside this file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameApp.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Log.h"
#include "game/ads/ADMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/PrefsStorage.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/framework/WindowLint.h"
#include "game/ui/framework/WindowRegistry.h"

using nlohmann::json;

namespace {

constexpr double kOpeningSeconds = 1.0;  // the longest opening animation is 0.6 s

// How a player typically meets a window: the arguments of its OpenPanel and what has happened
// before. A window not listed opens without arguments (its OpenPanel's defaults).
struct Typical {
  std::function<json()> args;
  std::function<void()> before;
};
void ChooseGames() {
  for (int game : {1, 0, 3}) MyUserData::Instance().SetAwardData(game);
}
void FileSkinRequest() {
  ChooseGames();
  const SkinNeedData* skin = MyUserData::Instance().playerData->SkinDatas.ToList().front()->NeedDatas.ToList().front();
  if (!MyUserData::Instance().GetCashSkinData(*skin)) MyUserData::Instance().CashSkin(*skin);
}

const Typical* TypicalOpening(const std::string& window) {
  static const std::map<std::string, Typical> table = {
      {"UICoinChancePanel", {[] { return json::array({7}); }, nullptr}},
      {"UIDiaChancePanel", {[] { return json::array({7, false}); }, nullptr}},
      {"UIDollarsChancePanel", {[] { return json::array({7}); }, nullptr}},
      {"UIAmazonChancePanel", {[] { return json::array({true, false}); }, nullptr}},
      {"UIADBreakPanel", {[] { return json::array({"07"}); }, nullptr}},
      {"UISimpleMsg", {[] { return json::array({LanguageManager::GetStr("没有广告可播放"), true}); }, nullptr}},
      {"UIMessageBox",
       {[] { return json::array({LanguageManager::GetStr("没有广告可播放"), LanguageManager::GetStr("提示"), true}); }, nullptr}},
      // The test ad's window shows while the simulated network plays an ad.
      // The exchange and the redeem chain, for a player who has chosen Roblox, Free Fire and
      // Mobile Legends (a skin of the first set; a gem package of Roblox).
      {"UIAwardGameCoinPanel", {nullptr, ChooseGames}},
      {"UIAwardSkinPanel", {nullptr, ChooseGames}},
      {"UIRedeemInfoPanel", {[] { return json::array({"skin", 1, 0}); }, ChooseGames}},
      {"UIRedeemNowPanel", {[] { return json::array({"coin", 1, 1}); }, ChooseGames}},
      {"UIRedeemShowPanel", {[] { return json::array({"skin", 1, 2}); }, ChooseGames}},
      {"UIRedeemProcessPanel", {[] { return json::array({"skin", 1, 0}); }, FileSkinRequest}},
      {"UITestAdPanel", {nullptr, [] {
         if (ADMgr* hub = ADMgr::Instance()) hub->PlayAwardAD(std::make_shared<ADStruct>());
       }}},
  };
  auto it = table.find(window);
  return it == table.end() ? nullptr : &it->second;
}

struct Accepted {
  std::string language, path, kind, reason;
  int line = 0;
  bool used = false;
};

std::vector<Accepted> ReadAccepted(std::string& error) {
  const std::string file = std::string(CUBEMERGE_SOURCE_DIR) + "/tests/game/ui/lint/accepted-findings.txt";
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return {};
  }
  std::vector<Accepted> out;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(" : ");
    std::istringstream head(line.substr(0, colon));
    Accepted a;
    a.line = n;
    head >> a.language >> a.path >> a.kind;
    if (colon != std::string::npos) a.reason = line.substr(colon + 3);
    if (a.kind.empty() || a.reason.find_first_not_of(' ') == std::string::npos) {
      error += file + ":" + std::to_string(n) + ": needs \"<language> <path> <kind> : <reason>\"\n";
      continue;
    }
    out.push_back(a);
  }
  return out;
}

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() / ("cubemerge-lint-" + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// One game in one language, started as the program starts it, headless.
class Game {
 public:
  explicit Game(const std::string& language) {
    const std::vector<std::string> args = {"cubemerge", "--headless", "--drive", "--data-dir", m_dir.Path().string(),
                                           "--lang", language, "--seed", "7", "--admin-url", "http://127.0.0.1:9"};
    engine::LaunchParseResult parsed = engine::ParseLaunchOptions(args, [](const char*) { return std::optional<std::string>(); });
    if (!parsed.Ok()) {
      error = parsed.error;
      return;
    }
    parsed.options.ApplyTo(m_settings);
    m_store.Open(parsed.options.dataDir);
    PrefsStorage::UseStore(&m_store);
    m_app = std::make_unique<GameApp>(parsed.options, m_settings, m_store);
    if (!m_app->Start(error)) m_app.reset();
  }
  ~Game() {
    m_app.reset();
    if (MyUserData::HasInstance()) MyUserData::ResetInstance();
    PrefsStorage::UseStore(nullptr);
  }

  GameApp* App() { return m_app.get(); }
  void Run(double seconds) { m_app->StepFrames(static_cast<int>(seconds / m_app->GetFrameDeltaTime() + 0.5)); }
  bool RunUntil(const std::function<bool()>& done, double cap) {
    for (double t = 0.0; t < cap; t += 0.25) {
      if (done()) return true;
      Run(0.25);
    }
    return done();
  }

  std::vector<engine::ui::LintFinding> Lint(const std::string& path, engine::ui::LintCounts& counts) {
    engine::ui::LintContext context = WindowLint::Context(m_app->GetScene(), m_app->GetEventSystem(), m_app->GetScreenSize());
    context.counts = &counts;
    std::vector<engine::ui::LintFinding> out;
    std::string err;
    if (!WindowLint::Run(context, path, out, err)) ADD_FAILURE() << path << ": " << err;
    return out;
  }

  // Back to the main screen and its flying-icon layer alone.
  void CloseAllButTheScreen() {
    UIMgr* ui = UIMgr::Ins();
    for (UIBase* w : ui->GetOpenWindows())
      if (w->ClassName() != "UIMainPanel" && w->ClassName() != "UIFlyMainPanel") ui->Close(w->GUID, true);
    Run(0.1);
  }

  std::string error;

 private:
  TempDir m_dir;
  engine::Settings m_settings;
  engine::PrefStore m_store;
  std::unique_ptr<GameApp> m_app;
};

// The table's texts of the player's language, longest as drawn first.
std::vector<std::string> LongestTexts(size_t count) {
  std::vector<std::pair<float, std::string>> texts;
  const auto& table = GameConfigMgr::languageConfig;
  const std::string language = table->CurrentLanguage();
  engine::TextStyle style;
  for (const auto& [key, value] : table->lanagerDic.at(language)) {
    const std::string shown = table->GetStrByKey(key);
    texts.push_back({engine::DefaultTextLayout().Measure(shown, style).x, shown});
  }
  std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (size_t i = 0; i < texts.size() && i < count; ++i) out.push_back(texts[i].second);
  return out;
}

struct Tally {
  std::set<std::string> windows;
  std::vector<std::string> unaccepted;
};

void Judge(const std::string& language, const std::string& what, const std::vector<engine::ui::LintFinding>& findings,
           std::vector<Accepted>& accepted, Tally& tally) {
  for (const engine::ui::LintFinding& f : findings) {
    bool ok = false;
    for (Accepted& a : accepted)
      if ((a.language == "*" || a.language == language) && a.path == f.path && a.kind == f.kind) ok = a.used = true;
    if (!ok) tally.unaccepted.push_back(language + " " + what + ": " + f.path + " " + f.kind + ": " + f.reason);
  }
}

}  // namespace

TEST(AllWindowsLint, EveryWindowInEveryLanguageAfterItsOpeningShowsNoFaultThatIsNotAccepted) {
  engine::SetLogLevel(engine::LogLevel::Error);
  std::string error;
  std::vector<Accepted> accepted = ReadAccepted(error);
  ASSERT_TRUE(error.empty()) << error;
  Tally tally;
  engine::ui::LintCounts counts;

  for (const std::string language : {"English", "Indonesian", "Portuguese"}) {
    SCOPED_TRACE(language);
    Game game(language);
    ASSERT_NE(game.App(), nullptr) << game.error;
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Ins() && UIMgr::Ins()->GetNewestByClass("UIMainPanel"); }, 60.0))
        << "the main screen never opened";
    game.Run(kOpeningSeconds);
    ASSERT_EQ(GameConfigMgr::languageConfig->CurrentLanguage(), language);

    const std::vector<std::string> names = WindowRegistry::Names();
    ASSERT_GE(names.size(), 17u) << "the game registers its windows at start-up";
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      std::vector<engine::ui::LintFinding> findings;
      if (name == "UIMainPanel" || name == "UIFlyMainPanel") {
        findings = game.Lint(name, counts);
      } else {
        const Typical* typical = TypicalOpening(name);
        if (typical && typical->before) typical->before();
        std::string why;
        UIBase* opened = WindowRegistry::Open(name, typical && typical->args ? typical->args() : json::array(), &why);
        if (!opened) {
          ADD_FAILURE() << name << " did not open (" << why << "): give it its typical opening in TypicalOpening";
          continue;
        }
        // Checked as it stands once its opening has played, or at its last frame when it closes
        // itself sooner (the ad break hands over to the ad).
        engine::ui::LintCounts last;
        for (double t = 0.0; t < kOpeningSeconds && UIMgr::Ins()->GetNewestByClass(name); t += 0.05) {
          last = {};
          findings = game.Lint(name, last);
          game.Run(0.05);
        }
        if (UIMgr::Ins()->GetNewestByClass(name)) {
          last = {};
          findings = game.Lint(name, last);
        }
        EXPECT_GT(last.elements, 0) << name << " showed nothing";
        counts.elements += last.elements;
        counts.texts += last.texts;
      }
      tally.windows.insert(name);
      Judge(language, name, findings, accepted, tally);
      game.CloseAllButTheScreen();
    }

    // Long balances on every counter (the cash ones show outside the restricted mode), and their
    // "+N" texts while they show.
    DiceCtrlCenter::Existing()->IsChina = false;
    ASSERT_NE(WindowRegistry::Open("UIMainPanel", json::array()), nullptr);
    game.Run(0.1);
    for (const char* counter : {"Counters/DollarCounter", "Counters/AmazonCounter"})
      EXPECT_TRUE(UIMgr::Ins()->GetNewestByClass("UIMainPanel")->GetObject().Find(counter)->IsActiveInHierarchy()) << counter;
    MyUserData& data = MyUserData::Instance();
    data.ChangeCoin(9999999);
    data.ChangeDia(9999999);
    data.ChangeDollar(99999.99f);
    data.ChangeAmazon(99999.99f);
    game.Run(0.55);
    Judge(language, "long balances rising", game.Lint("UIMainPanel", counts), accepted, tally);
    game.Run(2.0);
    Judge(language, "long balances", game.Lint("UIMainPanel", counts), accepted, tally);
    // The idle hint, which shows once play has rested half a minute.
    game.Run(31.0);
    EXPECT_TRUE(UIMgr::Ins()->GetNewestByClass("UIMainPanel")->GetObject().Find("TeachText")->IsActiveSelf());
    Judge(language, "idle hint", game.Lint("UIMainPanel", counts), accepted, tally);

    // The longest texts of the table in the windows that show any text.
    for (const std::string& text : LongestTexts(5)) {
      UIMgr::Ins()->ShowSimpleMsg(text);
      game.Run(0.3);
      Judge(language, "toast \"" + text + "\"", game.Lint("UISimpleMsg", counts), accepted, tally);
      UIMgr::Ins()->ShowMessageBox(text, LanguageManager::GetStr("提示"), [] {}, [] {});
      game.Run(kOpeningSeconds);
      Judge(language, "message box \"" + text + "\"", game.Lint("UIMessageBox", counts), accepted, tally);
      game.CloseAllButTheScreen();
    }
  }

  std::string stale;
  for (const Accepted& a : accepted)
    if (!a.used) stale += "accepted-findings.txt:" + std::to_string(a.line) + " no longer matches a finding\n";
  EXPECT_TRUE(stale.empty()) << stale;
  std::string report;
  for (const std::string& f : tally.unaccepted) report += f + "\n";
  EXPECT_TRUE(tally.unaccepted.empty()) << tally.unaccepted.size() << " findings:\n" << report;
  std::cout << "[ lint     ] " << tally.windows.size() << " windows in 3 languages; " << counts.texts << " texts and "
            << counts.elements << " elements checked\n";
}
