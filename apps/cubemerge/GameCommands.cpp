/*
 * Lets an automation driver inspect and play the game by binding command names to handlers that
 * answer with JSON or an error text. Reading commands gather their answers from the game's shared
 * objects (play controller, dice pool, window manager, player data), which may not exist yet, so
 * those lookups are checked for null. The launch and touch commands feed the platform input and
 * then step the host's frames, so the game has run on the input before the reply is returned.
 * Starting a run connects the play field to the controller, and a window lookup serves callers
 * that address UI by class name.
 */
#include "GameCommands.h"

#include "game/ui/panels/guide/UIGuidePanel.h"

#include <nlohmann/json.hpp>

#include "engine/driver/Driver.h"
#include "engine/driver/DriverHost.h"
#include "engine/platform/Input.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/sdk/AdNetwork.h"
#include "engine/platform/sdk/AnalyticsSink.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameMain.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/DiceItem.h"
#include "game/play/DiceLauncher.h"
#include "game/play/DicePool.h"
#include "game/ui/panels/guide/UIGuidePanel.h"
#include "game/play/PlayField.h"
#include "game/play/SkinFragment.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/framework/WindowLint.h"
#include "game/ui/framework/WindowRegistry.h"

using nlohmann::json;
using engine::driver::CommandResult;

namespace GameCommands {
namespace {

json Vec3(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

// Builds a snapshot whose top-level keys do not depend on how far the game has got: a missing
// controller, pool or window manager gives a fallback value or an empty list, so a caller can poll
// before a run exists.
json State(engine::Scene& scene) {
  json state;
  // Only an existing game in the Pause state reads as Pause; any other state, or no game object at
  // all, reads as Normal.
  state["gameState"] = (GameMain::Ins && GameMain::Ins->State == GameState::Pause) ? "Pause" : "Normal";
  // May be null, which is why the fields below carry defaults: isChina true, runStarted false,
  // adNumber 0.
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  state["isChina"] = center ? center->IsChina : true;
  state["runStarted"] = center ? center->IsRunStarted() : false;
  const PlayerData& p = *MyUserData::Instance().playerData;
  state["balances"] = {{"coin", p.CoinNum.Value()},       {"dia", p.DiaNum.Value()},
                       {"dollar", p.DollarsNum.Value()},  {"amazon", p.AmazonNum.Value()},
                       {"star", p.StarNum.Value()},       {"ticket", p.TicketNum.Value()},
                       {"scratchCard", p.ScratchCardNum.Value()}};
  // Made an array explicitly, like the other lists here, because a default json value is null and
  // an empty list would otherwise be reported as null instead of [].
  json entity = json::array();  // prize fragments held, by prize type
  p.EntityDatas.ForEach([&entity](const EntityData& e) {
    entity.push_back({{"type", e.EntityType.Value()}, {"count", e.Count.Value()}});
    return true;
  });
  // Has to follow the assignment to balances above, which replaces the whole object and would drop
  // this key.
  state["balances"]["entity"] = entity;
  state["curPassNumber"] = p.CurPassNumber.Value();
  state["adNumber"] = center ? center->GetADNumber() : 0;
  state["language"] = p.Language.Value();
  json windows = json::array();
  if (UIMgr* ui = UIMgr::Ins()) {
    for (UIBase* w : ui->GetOpenWindows())
      windows.push_back({{"name", w->ClassName()},
                         {"key", w->UIPath},
                         {"guid", w->GUID},
                         {"layer", UITypeName(w->UIType())}});
    state["panelCount"] = ui->PanelCount();
  } else {
    state["panelCount"] = 0;
  }
  state["windows"] = windows;
  json cubes = json::array();
  // Compared by pointer with the cubes in play, so at most one distinct cube is marked as waiting,
  // and none when the launcher holds nothing.
  DiceItem* waiting = center ? center->CurLauncherDice.Get() : nullptr;
  if (DicePool* pool = DicePool::Existing())
    for (DiceItem* d : pool->InPlayItems())
      cubes.push_back({{"number", d->Number},
                       {"pos", Vec3(d->GetTransform().GetPosition())},
                       {"waiting", d == waiting},
                       {"launched", d->addForced},
                       {"frozen", d->isPause}});
  state["cubes"] = cubes;
  json fragments = json::array();
  // The controller holds references that can come back null; those are skipped, so the list can be
  // shorter than SkinFragItems. Use the index field, not the array position, to tell fragments
  // apart.
  if (center)
    for (const auto& ref : center->SkinFragItems)
      if (SkinFragment* f = ref.Get()) fragments.push_back({{"index", f->index}, {"pos", Vec3(f->GetTransform().GetPosition())}});
  state["fragments"] = fragments;
  json queue = json::array();
  if (center)
    for (const ChanceData& c : center->ChanceDatas)
      queue.push_back({{"type", c.Type}, {"number", c.Number}, {"isFirst", c.IsFirst}});
  state["chanceQueue"] = queue;
  json pending = json::array();
  for (const Payment& payment : MyUserData::Instance().Ledger().Pending()) {
    json amount = payment.amount;
    // Whole-number kinds are stored as JSON integers, so an amount of 5.0 is written as 5. The
    // cast cuts off a fraction and does not round.
    if (IsWholeNumberKind(payment.kind)) amount = static_cast<int64_t>(payment.amount);
    pending.push_back({{"kind", PaymentKindName(payment.kind)}, {"amount", amount}, {"reason", payment.reason}});
  }
  state["pending"] = pending;
  state["guide"] = UIGuidePanel::DriverState();  // the tutorial step showing now, or null
  state["pauseCount"] = GameMain::Ins ? GameMain::Ins->PauseCount() : 0;
  (void)scene;
  return state;
}

// A screen point over the lane that no UI element covers.
bool FreePoint(engine::driver::DriverHost& host, glm::vec2& out) {
  const glm::vec2 size = host.GetScreenSize();
  engine::ui::EventSystem* events = host.GetEventSystem();
  // Tries 30 points in order of preference, all five widths at one height before the next height.
  // On a 540 by 960 screen the first is (270, 748.8). With no event system the first point is
  // taken at once; when every point is covered, out is left untouched.
  for (float fy : {0.78f, 0.7f, 0.85f, 0.62f, 0.9f, 0.55f}) {
    for (float fx : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
      const glm::vec2 p(size.x * fx, size.y * fy);
      if (!events || !events->RaycastTop(host.GetScene(), p)) {
        out = p;
        return true;
      }
    }
  }
  return false;
}

// Plays a whole horizontal drag: press, moves, release, with one frame after each so the game sees
// them as separate input. All refusals come before the first touch, so a rejected launch leaves no
// finger down and steps no frames.
CommandResult Launch(const json& cmd, engine::driver::DriverHost& host, engine::Input& input) {
  std::string error;
  double dx = 0.0;
  if (!engine::driver::CommandArgs::Number(cmd, "dx", -1e5, 1e5, dx, error)) return CommandResult::Error(error);
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  if (!GameMain::Ins || GameMain::Ins->State != GameState::Normal) return CommandResult::Error("paused");
  const int open = center ? center->PanelCount() : 0;
  if (open != 2) return CommandResult::Error("windows open: " + std::to_string(open));
  if (!center || !center->CurLauncherDice) return CommandResult::Error("no waiting cube");
  glm::vec2 start;
  if (!FreePoint(host, start)) return CommandResult::Error("no free point on the lane");
  // Splits the drag so that one move covers less than 40 units. For dx = 100, 100 / 40 is cut to
  // 2, plus 1 gives 3 moves, ending 33.3, 66.7 and 100 from the start. A dx of 0 still gives one
  // move, and a negative dx uses its size here and keeps its sign in the moves.
  const int steps = std::max(1, static_cast<int>(std::abs(dx) / 40.0) + 1);
  input.InjectTouch(0, engine::TouchPhase::Began, start.x, start.y);
  host.StepFrames(1);
  for (int i = 1; i <= steps; ++i) {
    // Measured from the start point each time, not added up, so rounding does not build up and the
    // last move lands where the release happens.
    input.InjectTouch(0, engine::TouchPhase::Moved, start.x + static_cast<float>(dx) * float(i) / float(steps), start.y);
    host.StepFrames(1);
  }
  input.InjectTouch(0, engine::TouchPhase::Ended, start.x + static_cast<float>(dx), start.y);
  host.StepFrames(1);
  // The moves plus one frame each for press and release: 5 for dx = 100.
  return CommandResult::Ok({{"frames", steps + 2}});
}

// Changes only the fields named in the command, starting from the network's current behaviour.
// With no fields it works as a query, since the reply lists the resulting settings.
CommandResult Ads(const json& cmd) {
  engine::sdk::AdNetwork& network = engine::sdk::AdNetwork::Default();
  engine::sdk::AdBehaviour behaviour = network.GetBehaviour();
  std::string error, text;
  if (cmd.contains("rewarded")) {
    if (!engine::driver::CommandArgs::String(cmd, "rewarded", text, error)) return CommandResult::Error(error);
    auto mode = engine::sdk::ParseRewardedMode(text);
    if (!mode) return CommandResult::Error("rewarded must be reward, skip, fail or notready");
    behaviour.rewarded = *mode;
  }
  if (cmd.contains("interstitial")) {
    if (!engine::driver::CommandArgs::String(cmd, "interstitial", text, error)) return CommandResult::Error(error);
    auto mode = engine::sdk::ParseInterstitialMode(text);
    if (!mode) return CommandResult::Error("interstitial must be show, fail or notready");
    behaviour.interstitial = *mode;
  }
  if (cmd.contains("seconds")) {
    double seconds = 0.0;
    if (!engine::driver::CommandArgs::Number(cmd, "seconds", 0.0, 3600.0, seconds, error)) return CommandResult::Error(error);
    behaviour.seconds = static_cast<float>(seconds);
  }
  // Applied only once every given field has parsed, so a bad value in a later field leaves the
  // earlier ones unapplied too.
  network.SetBehaviour(behaviour);
  return CommandResult::Ok({{"ads",
                             {{"rewarded", engine::sdk::ToString(behaviour.rewarded)},
                              {"interstitial", engine::sdk::ToString(behaviour.interstitial)},
                              {"seconds", behaviour.seconds}}}});
}

}  // namespace

// The handlers keep references to host and input, so both must outlive any command the driver
// runs.
void Register(engine::driver::Driver& driver, engine::driver::DriverHost& host, engine::Input& input) {
  driver.RegisterCommand("state", [&host](const json&) {
    json state = State(host.GetScene());
    state["render"] = host.GetRenderStats();
    return CommandResult::Ok({{"state", state}});
  });
  driver.RegisterCommand("launch", [&host, &input](const json& cmd) { return Launch(cmd, host, input); });
  // Sends one phase and steps one frame, so a tap takes two commands, began then ended. It uses
  // finger 0, the same one launch uses, so end a touch here before launching.
  driver.RegisterCommand("touch", [&host, &input](const json& cmd) {
    std::string error, phaseName;
    if (!engine::driver::CommandArgs::String(cmd, "phase", phaseName, error)) return CommandResult::Error(error);
    engine::TouchPhase phase;
    if (phaseName == "began")
      phase = engine::TouchPhase::Began;
    else if (phaseName == "moved")
      phase = engine::TouchPhase::Moved;
    else if (phaseName == "stationary")
      phase = engine::TouchPhase::Stationary;
    else if (phaseName == "ended")
      phase = engine::TouchPhase::Ended;
    else
      return CommandResult::Error("phase must be began, moved, stationary or ended");
    double x = 0.0, y = 0.0;
    if (!engine::driver::CommandArgs::Number(cmd, "x", -1e6, 1e6, x, error) ||
        !engine::driver::CommandArgs::Number(cmd, "y", -1e6, 1e6, y, error))
      return CommandResult::Error(error);
    // Touches go through the platform input, so both the UI and the launcher see them.
    input.InjectTouch(0, phase, static_cast<float>(x), static_cast<float>(y));
    host.StepFrames(1);
    return CommandResult::Ok({{"frames", 1}});
  });
  driver.RegisterCommand("open", [](const json& cmd) {
    std::string error, window;
    if (!engine::driver::CommandArgs::String(cmd, "window", window, error)) return CommandResult::Error(error);
    // The args key is optional and defaults to an empty list. The contains check is required: cmd
    // is const, and indexing a const json object by a missing key is not allowed.
    json args = cmd.contains("args") ? cmd["args"] : json::array();
    if (!args.is_array()) return CommandResult::Error("args must be an array");
    UIBase* opened = WindowRegistry::Open(window, args, &error);
    if (!opened) return CommandResult::Error(error.empty() ? "did not open" : error);
    return CommandResult::Ok({{"guid", opened->GUID}});
  });
  driver.RegisterCommand("ads", [](const json& cmd) { return Ads(cmd); });
  driver.RegisterCommand("events", [](const json&) {
    json events = json::array();
    for (const auto& e : engine::sdk::AnalyticsSink::Default().Drain())
      events.push_back({{"name", e.name}, {"value", e.value}, {"backends", e.backends}});
    return CommandResult::Ok({{"events", events}});
  });
  driver.RegisterCommand("lint", [&host](const json& cmd) {
    std::string error, path;
    if (cmd.contains("path") && !engine::driver::CommandArgs::String(cmd, "path", path, error)) return CommandResult::Error(error);
    std::vector<engine::ui::LintFinding> findings;
    const auto context = WindowLint::Context(host.GetScene(), host.GetEventSystem(), host.GetScreenSize());
    if (!WindowLint::Run(context, path, findings, error)) return CommandResult::Error(error);
    return CommandResult::Ok({{"findings", WindowLint::ToJson(findings)}});
  });
  driver.RegisterCommand("http", [](const json&) {
    json requests = json::array();
    for (const auto& r : engine::WebRequests::DrainLog()) {
      json form = json::object();
      // Assigned by key, so if a form field occurs twice the reply shows only the last value.
      for (const auto& [k, v] : r.form) form[k] = v;
      requests.push_back({{"method", r.method}, {"url", r.url}, {"form", form}});
    }
    return CommandResult::Ok({{"requests", requests}});
  });
}

// The controller must exist first, because connecting the play field takes a reference to it.
void StartRun(engine::Scene& scene) {
  DiceCtrlCenter* center = DiceCtrlCenter::Instance(scene);
  PlayField::Connect(scene, *center);
}

// Returns null both when there is no window manager yet and when no window of that class is found,
// so callers must check the result.
engine::SceneObject* FindWindow(engine::Scene& scene, std::string_view className) {
  (void)scene;
  UIMgr* ui = UIMgr::Ins();
  UIBase* window = ui ? ui->GetNewestByClass(className) : nullptr;
  return window ? &window->GetObject() : nullptr;
}

}  // namespace GameCommands
