#include "BotPolicy.h"

#include <algorithm>
#include <cmath>
#include <vector>

using nlohmann::json;

namespace {

// The launcher moves the waiting cube 0.006 lane units per pixel of slide (0.06 x its rate of
// 0.1) and keeps it within 1.9 units of the lane's middle.
constexpr double kLaneUnitsPerPixel = 0.006;
constexpr double kSlideHalf = 1.9;
constexpr double kColumns[] = {-1.5, 0.0, 1.5};

// Windows that are part of the free screen, or that go away by themselves.
bool Background(const std::string& name) {
  return name == "UIMainPanel" || name == "UIFlyMainPanel" || name == "UISimpleMsg" || name == "UIGuidePanel" ||
         name == "UIMessageBox";
}

// Windows whose only answer is their close button.
bool CloseOnly(const std::string& name) {
  return name == "UIGamePlayPanel" || name == "UIDollarGamePlay" || name == "UISkinGamePlayPanel" ||
         name == "UIHowToPlayPanel" || name == "UIDollarRecord";
}

// The ad kind of a reward window, by its class name.
std::string ChanceKind(const std::string& name) {
  if (name == "UICoinChancePanel") return "coin";
  if (name == "UIDiaChancePanel") return "dia";
  if (name == "UIDollarsChancePanel") return "dollar";
  if (name == "UIAmazonChancePanel") return "amazon";
  return {};
}

size_t AdIndex(const std::string& kind) {
  for (size_t i = 0; i < kAdKinds.size(); ++i)
    if (kind == kAdKinds[i]) return i;
  return AdIndex("other");
}

// Buttons a window the bot does not know by name commonly takes a player's "yes" with, and the
// ones that leave it.
const std::vector<std::string> kAdButtons = {"@ADBtn", "@AdBtn", "@adBtn"};
const std::vector<std::string> kYesButtons = {"@GetBtn",  "@getBtn",   "@SignBtn",   "@SignInBtn", "@SigninBtn",
                                              "@ClaimBtn", "@JoinBtn", "@JoinButton", "@DrawBtn",   "@SpinBtn",
                                              "@OkBtn",   "@ConfirmBtn", "@SureBtn",  "@RedeemBtn", "@ExchangeBtn"};
const std::vector<std::string> kCloseButtons = {"@CloseBtn", "@closeBtn", "@close",  "@Close",    "@ReturnBtn",
                                                "@BackBtn",  "@backBtn",  "@LaterBtn", "@CancelBtn", "@ContinueBtn"};

double Balance(const json& state, const char* name) {
  const json& b = state.value("balances", json::object());
  const auto it = b.find(name);
  return it != b.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

BotPolicy::BotPolicy(const std::string& policy, double adWatch, uint64_t seed, int player)
    : m_policy(policy), m_adWatch(adWatch), m_random(seed), m_player(player) {
  m_tally.player = player;
}

bool BotPolicy::Run(DriverClient& game, double seconds, const std::vector<json>& before, bool* firstOk) {
  std::vector<json> commands = before;
  commands.push_back({{"cmd", "run"}, {"seconds", seconds}});
  commands.push_back({{"cmd", "state"}});
  const std::vector<json> answers = game.SendAll(commands);
  if (firstOk) *firstOk = !before.empty() && answers.front().value("ok", false);
  const json& run = answers[answers.size() - 2];
  const json& state = answers.back();
  if (!run.value("ok", false) || !state.value("ok", false)) return false;
  m_time = run.value("time", m_time);
  m_state = state["state"];
  return true;
}

bool BotPolicy::Tap(DriverClient& game, const std::string& path) {
  return game.Send({{"cmd", "tap"}, {"path", path}}).value("ok", false);
}

bool BotPolicy::Active(DriverClient& game, const std::string& path) {
  const json answer = game.Send({{"cmd", "ui"}, {"path", path}});
  return answer.value("ok", false) && answer["node"].value("activeInHierarchy", false);
}

bool BotPolicy::WatchAd(int guid) {
  auto it = m_watchChoice.find(guid);
  if (it == m_watchChoice.end()) it = m_watchChoice.emplace(guid, m_random.Chance(m_adWatch)).first;
  return it->second;
}

double BotPolicy::AimDx(const json& state) {
  json waiting;
  std::vector<json> board;
  for (const json& c : state.value("cubes", json::array())) {
    if (c.value("waiting", false))
      waiting = c;
    else if (!c.value("launched", false) || c["pos"][2].get<double>() > 0.0)
      board.push_back(c);
  }
  if (waiting.is_null()) return 0.0;
  const double fromX = waiting["pos"][0].get<double>();
  const double fromZ = waiting["pos"][2].get<double>();
  const int number = waiting.value("number", 0);
  double target = kColumns[m_random.Next() % 3];
  if (m_policy == "random") {
    target = m_random.Range(-kSlideHalf, kSlideHalf);
  } else {
    // nearest-equal: the closest cube of the same number; greedy: the equal cube whose merge
    // leads on to the biggest chain (a neighbour one higher), else the biggest equal cube.
    double best = -1e18;
    for (const json& c : board) {
      const int n = c.value("number", 0);
      const bool matches = number < 0 || n == number || n < 0;
      if (!matches) continue;
      const double x = c["pos"][0].get<double>(), z = c["pos"][2].get<double>();
      double score = -std::hypot(x - fromX, z - fromZ);
      if (m_policy == "greedy") {
        double chain = 0;
        for (const json& o : board) {
          const double d = std::hypot(o["pos"][0].get<double>() - x, o["pos"][2].get<double>() - z);
          if (o.value("number", 0) == n + 1 && d < 2.5) chain = 1;
        }
        score = chain * 1000.0 + n * 10.0 + score;
      }
      if (score > best) {
        best = score;
        target = x;
      }
    }
  }
  target = std::clamp(target, -kSlideHalf, kSlideHalf);
  return (target - fromX) / kLaneUnitsPerPixel;
}

void BotPolicy::NoteAdWindows(const json& state) {
  for (const json& w : state.value("windows", json::array())) {
    if (w.value("name", "") != "UITestAdPanel") continue;
    const int guid = w.value("guid", 0);
    if (!m_adsSeen.insert(guid).second) continue;
    // An ad the player asked for a moment ago is that rewarded ad; any other is the game's break.
    const bool asked = !m_adKind.empty() && m_time - m_adAskedAt < 5.0;
    ++m_tally.ads[asked ? AdIndex(m_adKind) : AdIndex("interstitial")];
    if (asked) m_adKind.clear();
  }
}

bool BotPolicy::Act(DriverClient& game, const json& state) {
  NoteAdWindows(state);
  const json& guide = state.contains("guide") ? state["guide"] : json();
  if (guide.is_object()) {
    const std::string step = guide.value("step", "");
    if (!step.empty() && m_steps.insert(step).second) {
      m_tally.tutorialSteps = static_cast<int>(m_steps.size());
      m_tally.tutorialLast = step;
    }
    // Follow the highlight: the guide window passes a tap on its spotlight to the element.
    // A touch anywhere on the dimmed screen counts (the speech bubble and the hand may cover the
    // mask's centre), as a player's tap would.
    if (!guide.value("tapsIgnored", false)) {
      game.Send({{"cmd", "touch"}, {"phase", "began"}, {"x", 30}, {"y", 30}});
      game.Send({{"cmd", "touch"}, {"phase", "ended"}, {"x", 30}, {"y", 30}});
    }
    return Run(game, 0.3);
  }
  std::string top;
  int topGuid = 0;
  for (const json& w : state.value("windows", json::array())) {
    const std::string name = w.value("name", "");
    // An ad is playing (or its break is showing): the player waits for it.
    if (name == "UITestAdPanel" || name == "UIADBreakPanel") return Run(game, 0.5);
    if (!Background(name)) {
      top = name;
      topGuid = w.value("guid", 0);
    }
  }
  if (!top.empty()) {
    const bool alive = Answer(game, state, top, topGuid);
    return alive && Run(game, 0.3);
  }
  if (VisitFeatures(game, state)) return Run(game, 0.5);
  bool waiting = false;
  for (const json& c : state.value("cubes", json::array())) waiting = waiting || c.value("waiting", false);
  if (waiting && state.value("gameState", "") == "Normal") {
    // A player takes a moment to aim the next cube. The launch, the wait and the next look at
    // the game go in one write.
    const double dx = std::round(AimDx(state));
    bool launched = false;
    if (!Run(game, m_random.Range(0.6, 1.2), {{{"cmd", "launch"}, {"dx", dx}}}, &launched)) return false;
    if (launched) ++m_tally.launches;
    return true;
  }
  return Run(game, 0.25);
}

bool BotPolicy::VisitFeatures(DriverClient& game, const json& state) {
  const double part = m_length > 0 ? m_played / m_length : 0.0;
  struct Visit {
    const char* name;
    double at;
    const char* button;
  };
  static const Visit kVisits[] = {{"signin", 0.1, "UIMainPanel/@SignInBtn"},
                                  {"scratch", 0.3, "UIMainPanel/@ScratchCardBtn"},
                                  {"raffle", 0.5, "UIMainPanel/@RaffleBtn"},
                                  {"prize", 0.6, "UIMainPanel/@EntityBtn"},
                                  {"cashout", 0.85, "UIMainPanel/@PaypalBtn"}};
  for (const Visit& v : kVisits) {
    if (part < v.at || m_visited.count(v.name)) continue;
    m_visited.insert(v.name);
    if (std::string(v.name) == "scratch" && Balance(state, "scratchCard") < 1) continue;
    if (Tap(game, v.button)) return true;
  }
  return false;
}

bool BotPolicy::Answer(DriverClient& game, const json& state, const std::string& window, int guid) {
  const int attempt = ++m_attempts[guid];
  const std::string root = window + "/";
  // A window that does not go after many answers: leave it by any close button.
  if (attempt > 40) {
    for (const std::string& b : kCloseButtons)
      if (Tap(game, root + b)) return true;
    return true;
  }
  const std::string kind = ChanceKind(window);
  if (!kind.empty()) {
    // The ad asked for plays, then the window counts up its amount and closes by itself.
    if (m_watchChoice.count(-guid)) return attempt < 25 || Tap(game, root + "@CloseBtn");
    if (WatchAd(guid) && Tap(game, root + "@ADBtn")) {
      m_watchChoice[-guid] = true;
      m_adKind = kind;
      m_adAskedAt = m_time;
      return true;
    }
    if (!Tap(game, root + "@GetBtn")) Tap(game, root + "@CloseBtn");
    return true;
  }
  if (window == "UIFreeGetDiaPanel") return Tap(game, root + "@GetBtn") || true;
  if (window == "UISelectAwardPanel") return AnswerAwardChoice(game, guid);
  if (window == "UICardPanel") {
    if (WatchAd(guid) && !m_watchChoice.count(-guid)) {
      if (Tap(game, root + "Board/Card" + std::to_string(m_random.Next() % 3))) {
        m_watchChoice[-guid] = true;
        m_adKind = "card";
        m_adAskedAt = m_time;
      }
      return true;
    }
    if (m_watchChoice.count(-guid) && attempt < 15) return true;  // the picked card turns
    Tap(game, root + "@CloseBtn");
    return true;
  }
  if (window == "UIGameOverPanel") {
    if (attempt == 1) ++m_tally.gameOvers;
    if (WatchAd(guid) && !m_watchChoice.count(-guid)) {
      if (Tap(game, root + "@ADBtn")) {
        m_watchChoice[-guid] = true;
        m_adKind = "gameover";
        m_adAskedAt = m_time;
        return true;
      }
    }
    if (!Tap(game, root + "@RestartBtn")) Tap(game, root + "@closeBtn");
    return true;
  }
  if (window == "UIScratchCardPanel") {
    const double cards = Balance(state, "scratchCard");
    if (cards >= 1) {
      if (Tap(game, root + "@CheckBtn")) {
        // Scratch-all settles the card; the icons land and the next card is dealt.
        if (!Run(game, 2.0)) return false;
        m_tally.scratchUsed += static_cast<int>(std::max(0.0, cards - Balance(m_state, "scratchCard")));
      }
      return true;
    }
    if (WatchAd(guid) && !m_watchChoice.count(-guid) && Tap(game, root + "@AdBtn")) {
      m_watchChoice[-guid] = true;
      m_adKind = "scratch";
      m_adAskedAt = m_time;
      return true;
    }
    Tap(game, root + "@closeBtn");
    return true;
  }
  if (window == "UICashOutPanel") return AnswerCashOut(game, state, guid);
  if (window == "UIEntityReddemPanel") {
    // The prize centre: a won prize is taken on (its panel covers the rest); once per visit the
    // player may spin the wheel for an ad; then leaves.
    if (Tap(game, root + "@ContinueBtn")) return true;
    if (WatchAd(guid) && !m_watchChoice.count(-guid) && Tap(game, root + "@ADBtn")) {
      m_watchChoice[-guid] = true;
      m_adKind = "other";
      m_adAskedAt = m_time;
      return true;
    }
    if (attempt < 40) Tap(game, root + "@CloseBtn");
    return true;
  }
  if (window == "UIAppraisePanel") {
    // The rating prompt: most players put it off; the others give a rating of one to five stars.
    if (attempt == 1 && m_random.Chance(0.3)) {
      Tap(game, root + "@Star" + std::to_string(1 + m_random.Next() % 5));
      if (Tap(game, root + "@SubmitBtn")) return true;
    }
    Tap(game, root + "@LaterBtn");
    return true;
  }
  if (window == "UIGuide_8Panel") {
    if (!Tap(game, root + "@clickBtn")) Tap(game, root + "@CloseBtn");
    return true;
  }
  if (CloseOnly(window)) {
    Tap(game, root + "@closeBtn");
    return true;
  }
  return AnswerUnknown(game, window, guid);
}

bool BotPolicy::AnswerCashOut(DriverClient& game, const json& state, int guid) {
  const std::string root = "UICashOutPanel/";
  if (Active(game, root + "@EmailOBJ")) {
    // A reserved example domain: the game refuses addresses under made-up top-level domains.
    const double dollars = Balance(state, "dollar"), coins = Balance(state, "coin"), cards = Balance(state, "amazon");
    game.Send({{"cmd", "type"}, {"path", root + "@emailField"}, {"text", "player" + std::to_string(m_player) + "@example.com"}});
    Tap(game, root + "@Submit");
    if (!Run(game, 0.6)) return false;
    const json& s = m_state;
    const double paidDollars = dollars - Balance(s, "dollar"), paidCards = cards - Balance(s, "amazon");
    const double paidCoins = coins - Balance(s, "coin");
    if (paidDollars > 1e-9 || paidCards > 1e-9 || paidCoins > 0.5) {
      ++m_tally.cashOutRequests;
      m_tally.cashOutDollars += std::max(0.0, paidDollars) + std::max(0.0, paidCards);
      m_tally.cashOutCoins += std::max(0.0, paidCoins);
    }
    if (Active(game, root + "@EmailOBJ")) Tap(game, root + "@close");
    return true;
  }
  if (m_cashOutRowsTried.insert(guid).second) {
    // The first row whose request button opens the e-mail dialog is affordable: request it.
    for (int row = 0; row < 16; ++row) {
      const std::string button = root + "List/Content/Row" + std::to_string(row) + "/CashState/CashOutBtn";
      const json node = game.Send({{"cmd", "ui"}, {"path", button}});
      if (!node.value("ok", false)) break;
      if (!node["node"].value("activeInHierarchy", false) || !Tap(game, button)) continue;
      if (!Run(game, 0.4)) return false;
      if (Active(game, root + "@EmailOBJ")) {
        if (m_tally.firstAffordableHour < 0) m_tally.firstAffordableHour = playHoursBefore + m_played / 3600.0;
        return true;
      }
    }
    return true;
  }
  if (!Tap(game, root + "@ReturnBtn")) Tap(game, root + "@close");
  return true;
}

// The award choice at first start: one game first, then two more; the button takes the choice
// once enough games are picked.
bool BotPolicy::AnswerAwardChoice(DriverClient& game, int guid) {
  const std::string root = "UISelectAwardPanel/";
  for (int tries = 0; tries < 16; ++tries) {
    const json get = game.Send({{"cmd", "ui"}, {"path", root + "@GetBtn"}});
    if (get.value("ok", false) && get["node"].value("interactable", false)) {
      Tap(game, root + "@GetBtn");
      return Run(game, 0.7);
    }
    Tap(game, root + "@Toggle" + std::to_string(m_random.Next() % 8));
  }
  (void)guid;
  return true;
}

bool BotPolicy::AnswerUnknown(DriverClient& game, const std::string& window, int guid) {
  const std::string root = window + "/";
  if (WatchAd(guid) && !m_watchChoice.count(-guid)) {
    m_watchChoice[-guid] = true;
    for (const std::string& b : kAdButtons)
      if (Tap(game, root + b)) {
        m_adKind = "other";
        m_adAskedAt = m_time;
        // The raffle gives a draw code for a watched ad.
        if (window.find("Raffle") != std::string::npos) ++m_tally.raffleCodes;
        return true;
      }
  }
  // Each "yes" once per window (a draw joined, a day's sign-in collected), then leave.
  for (size_t& i = m_yesTried[guid]; i < kYesButtons.size();) {
    if (Tap(game, root + kYesButtons[i++])) {
      if (window.find("Raffle") != std::string::npos) ++m_tally.raffleCodes;
      return true;
    }
  }
  for (const std::string& b : kCloseButtons)
    if (Tap(game, root + b)) return true;
  return true;
}
