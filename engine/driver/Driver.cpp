/*
 * Turns lines of JSON into actions on a DriverHost and writes the answers back. Run reads a
 * bounded line, HandleLine screens its nesting, parses it and passes the object to Dispatch, which
 * finds the handler in m_commands by the cmd field. Handlers check their arguments through
 * CommandArgs before they step frames or feed touches, and return failures as a CommandResult.
 * Commands that touch a UI element by path resolve it with UiQuery and go on only if CheckTap
 * gives no reason against it. The quit command sets m_quit, which Run looks at before each read.
 */
#include "engine/driver/Driver.h"

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/driver/DriverHost.h"
#include "engine/driver/UiQuery.h"
#include "engine/scene/DateTime.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WallClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/InputField.h"

namespace engine::driver {
namespace {
using nlohmann::json;
constexpr const char* kTag = "DRIVER";
constexpr size_t kMaxNesting = 64;

// Invalid UTF-8 is replaced here, because dump would otherwise throw on it and answers carry
// names, paths and stored values from the host. Indent -1 keeps the output on one line and
// newlines inside strings are escaped, so an answer cannot break the line framing.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string ErrorLine(const std::string& error) { return Dump(json{{"ok", false}, {"error", error}}); }

// Deeply nested input is refused before parsing so that neither the parser nor the
// destruction of the parsed value recurses without bound.
bool NestingWithin(std::string_view text, size_t limit) {
  // Counts the open brackets outside strings: [[1]] reaches depth 2, while the brackets in
  // {"a":"[["} leave it at 1. The text need not be valid JSON, as the parser judges that later.
  size_t depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // A backslash covers exactly one following character, so in "a\"[" the inner quote does not
      // end the string and the bracket stays uncounted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // With a limit of 64 the 65th open bracket fails. A closer at depth 0 is ignored below,
      // since decrementing the unsigned count there would wrap it round and spoil the rest of the
      // count.
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

bool IsBlank(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

// Reads one line of at most `limit` bytes; a longer line is consumed to its end and reported.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong, size_t limit) {
  line.clear();
  tooLong = false;
  // Bytes come straight from the stream buffer, so the stream's state flags are not consulted on
  // the way.
  std::streambuf* buf = in.rdbuf();
  if (!buf) return false;
  bool any = false;
  while (true) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline still counts: "abc" at the end of input returns true, and
      // the next call, which reads nothing, returns false.
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // Bytes past the limit are dropped but still read, so memory stays bounded and the next call
    // starts at the next line. A line of exactly `limit` bytes, newline not counted, is not too
    // long.
    if (line.size() < limit)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
}

// A point `distance` along the line through `points` (`lengths[i]`: distance from the first point
// to point i).
glm::vec2 PointAlong(const std::vector<glm::vec2>& points, const std::vector<double>& lengths, double distance) {
  // Stops at the first segment that ends at or beyond `distance`, or at the last one. For points
  // (0,0), (100,0), (100,50) the lengths are 0, 100, 150; distance 125 skips the first segment,
  // gets t = 25 / 50 = 0.5 on the second and yields (100,25).
  for (size_t i = 1; i < points.size(); ++i) {
    if (distance > lengths[i] && i + 1 < points.size()) continue;
    const double span = lengths[i] - lengths[i - 1];
    // Repeated points make a segment of length zero; taking its end point avoids a division by
    // zero.
    const double t = span > 0.0 ? std::clamp((distance - lengths[i - 1]) / span, 0.0, 1.0) : 1.0;
    return points[i - 1] + (points[i] - points[i - 1]) * static_cast<float>(t);
  }
  // Reached with a single point, which has no segment. The list must not be empty, which
  // DragPoints ensures by refusing an empty one.
  return points.back();
}

// The drag's finger path from the command: the centre of a UI element moved by (dx, dy), or the
// points as given.
bool DragPoints(DriverHost& host, const json& cmd, std::vector<glm::vec2>& points, std::string& error) {
  const bool hasPath = cmd.contains("path"), hasPoints = cmd.contains("points");
  // Equal flags mean that both forms were given or neither, and in both cases there is no single
  // path to follow.
  if (hasPath == hasPoints) {
    error = "give path with dx and dy, or points";
    return false;
  }
  if (hasPath) {
    std::string path;
    double dx = 0.0, dy = 0.0;
    if (!CommandArgs::String(cmd, "path", path, error) || !CommandArgs::Number(cmd, "dx", -1e5, 1e5, dx, error) ||
        !CommandArgs::Number(cmd, "dy", -1e5, 1e5, dy, error))
      return false;
    UiQuery query(host);
    SceneObject* target = query.Resolve(path);
    if (!target) {
      error = "not found";
      return false;
    }
    glm::vec2 start(0.0f);
    // CheckTap also writes the element's centre into start. Only this start is checked; the point
    // moved by (dx, dy) may lie off screen or over something else.
    error = query.CheckTap(*target, start);
    if (!error.empty()) return false;
    points = {start, start + glm::vec2(static_cast<float>(dx), static_cast<float>(dy))};
    return true;
  }
  const json& list = cmd["points"];
  const std::string shape = "points must be a list of 1 to " + std::to_string(Driver::kMaxDragPoints) +
                            " screen points [x, y], each a number from -1000000 to 1000000";
  if (!list.is_array() || list.empty() || list.size() > Driver::kMaxDragPoints) {
    error = shape;
    return false;
  }
  for (const json& p : list) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      error = shape;
      return false;
    }
    const double x = p[0].get<double>(), y = p[1].get<double>();
    // The limits are tested on the doubles, before the narrowing to float below.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6) {
      error = shape;
      return false;
    }
    points.emplace_back(static_cast<float>(x), static_cast<float>(y));
  }
  return true;
}

// A finger that goes down, moves a step every frame for the given seconds and lifts: a frame for
// the press, one per move, one for the release, the way a real finger reaches the event system
// (so scroll views get their begin, drag and end) and the play field.
CommandResult Drag(DriverHost& host, const json& cmd) {
  std::string error;
  // A host that reports no frame time gets 0.0125 seconds, so the division by dt below cannot meet
  // zero.
  const double dt = host.GetFrameDeltaTime() > 0.0f ? host.GetFrameDeltaTime() : 0.0125;
  double seconds = 0.0;
  if (!CommandArgs::Number(cmd, "seconds", 0.0, dt * static_cast<double>(Driver::kMaxFramesPerCommand), seconds, error))
    return CommandResult::Error(error);
  std::vector<glm::vec2> points;
  if (!DragPoints(host, cmd, points, error)) return CommandResult::Error(error);
  std::vector<double> lengths(points.size(), 0.0);
  for (size_t i = 1; i < points.size(); ++i)
    lengths[i] = lengths[i - 1] + static_cast<double>(glm::length(points[i] - points[i - 1]));
  // There is at least one move, so a drag of 0 seconds still travels the path. With dt = 0.0125,
  // 0.5 seconds gives 40 moves, and 42 frames with the press and the release.
  const int moves = static_cast<int>(std::clamp<int64_t>(std::llround(seconds / dt), 1, Driver::kMaxFramesPerCommand));
  host.InjectTouch(ui::PointerPhase::Began, points.front());
  host.StepFrames(1);
  for (int i = 1; i <= moves; ++i) {
    // Moves are even in distance, not per point: 4 moves over a path 200 long land at 50, 100, 150
    // and 200, however the segments are cut. The last move takes the final point itself, so
    // rounding cannot leave the finger short of where it lifts.
    const double along = lengths.back() * static_cast<double>(i) / static_cast<double>(moves);
    host.InjectTouch(ui::PointerPhase::Moved, i == moves ? points.back() : PointAlong(points, lengths, along));
    host.StepFrames(1);
  }
  host.InjectTouch(ui::PointerPhase::Ended, points.back());
  host.StepFrames(1);
  return CommandResult::Ok(json{{"frames", moves + 2}});
}

json EntryJson(const StoreEntry& e) { return json{{"key", e.key}, {"type", e.type}, {"value", e.value}}; }
}  // namespace

// Handles the three ways nlohmann::json stores a number one by one, because a single conversion
// could wrap or cut a bad value into the range. `out` is written only on success.
bool CommandArgs::Int(const json& cmd, const char* name, int64_t min, int64_t max, int64_t& out, std::string& error) {
  auto it = cmd.find(name);
  if (it == cmd.end()) {
    error = std::string("missing ") + name;
    return false;
  }
  const std::string range = std::string(name) + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (it->is_number_unsigned()) {
    const uint64_t v = it->get<uint64_t>();
    // Compared as unsigned first: 2^63 would turn negative if it were cast to int64_t before this
    // test. The cast of `max` means that it must not be negative.
    if (v > static_cast<uint64_t>(max)) {
      error = range;
      return false;
    }
    if (static_cast<int64_t>(v) < min) {
      error = range;
      return false;
    }
    out = static_cast<int64_t>(v);
    return true;
  }
  if (it->is_number_integer()) {
    const int64_t v = it->get<int64_t>();
    if (v < min || v > max) {
      error = range;
      return false;
    }
    out = v;
    return true;
  }
  if (it->is_number_float()) {
    const double d = it->get<double>();
    // A float is accepted when it has no fraction: 5.0 and 1e3 pass as 5 and 1000, while 2.5 is
    // refused.
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(min) || d > static_cast<double>(max)) {
      error = range;
      return false;
    }
    out = static_cast<int64_t>(d);
    return true;
  }
  error = range;
  return false;
}

bool CommandArgs::Number(const json& cmd, const char* name, double min, double max, double& out, std::string& error) {
  auto it = cmd.find(name);
  if (it == cmd.end()) {
    error = std::string("missing ") + name;
    return false;
  }
  // Integers count as numbers too and are converted to double below.
  if (!it->is_number()) {
    error = std::string(name) + " must be a number";
    return false;
  }
  const double d = it->get<double>();
  // NaN compares false with both bounds, so the range test alone would let it through.
  if (!std::isfinite(d) || d < min || d > max) {
    char buf[160];
    // snprintf cuts a message that does not fit, so a long name cannot overrun the buffer. %g
    // writes 100000 in full but 1000000 as 1e+06.
    std::snprintf(buf, sizeof buf, "%s must be a number from %g to %g", name, min, max);
    error = buf;
    return false;
  }
  out = d;
  return true;
}

bool CommandArgs::String(const json& cmd, const char* name, std::string& out, std::string& error) {
  auto it = cmd.find(name);
  if (it == cmd.end()) {
    error = std::string("missing ") + name;
    return false;
  }
  if (!it->is_string()) {
    error = std::string(name) + " must be a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Without an event system the touch is dropped without a report, and the frames that the caller
// steps still run.
void DriverHost::InjectTouch(ui::PointerPhase phase, glm::vec2 point) {
  if (ui::EventSystem* events = GetEventSystem()) events->FeedPointer(0, point, phase);
}

// The host is kept by reference, here and in the built-in handlers, so it must outlive the driver.
Driver::Driver(DriverHost& host, std::string version, std::string appVersion)
    : m_host(host), m_version(std::move(version)), m_appVersion(std::move(appVersion)) {
  RegisterBuiltins();
}

// Text goes in before Return, so the key acts on the finished text. Either part can be left out:
// an empty string with pressReturn set sends just the key.
void DriverHost::TypeText(const std::string& utf8, bool pressReturn) {
  ui::EventSystem* events = GetEventSystem();
  if (!events) return;
  if (!utf8.empty()) events->FeedText(utf8);
  if (pressReturn) events->FeedKey(ui::UiKey::Enter);
}

void Driver::RegisterCommand(std::string name, CommandHandler handler) { m_commands[std::move(name)] = std::move(handler); }

// The map's std::less<> lets find take a string_view without building a string first.
bool Driver::HasCommand(std::string_view name) const { return m_commands.find(name) != m_commands.end(); }

std::string Driver::Handshake() const {
  return Dump(json{{"ok", true}, {"ready", true}, {"version", m_version}, {"appVersion", m_appVersion}});
}

std::optional<std::string> Driver::HandleLine(std::string_view line) {
  if (IsBlank(line)) return std::nullopt;
  if (!NestingWithin(line, kMaxNesting)) return ErrorLine("not JSON: nested too deep");
  // Handlers run inside this block, so an exception from them or from the host becomes an error
  // answer and the session goes on. What was done before the throw, such as frames already
  // stepped, is not undone.
  try {
    // The last argument turns parse exceptions off; bad input comes back as a discarded value
    // instead.
    json command = json::parse(line.begin(), line.end(), nullptr, false);
    if (command.is_discarded()) return ErrorLine("not JSON");
    if (!command.is_object()) return ErrorLine("not a JSON object");
    CommandResult result = Dispatch(command);
    if (!result.ok) return ErrorLine(result.error.empty() ? "failed" : result.error);
    json answer = json::object();
    answer["ok"] = true;
    // A handler's own "ok" field is skipped so that it cannot contradict the result. Fields that
    // are not an object are left out, which gives a bare {"ok":true}.
    if (result.fields.is_object())
      for (auto& [k, v] : result.fields.items())
        if (k != "ok") answer[k] = v;
    return Dump(answer);
  } catch (const std::exception& e) {
    return ErrorLine(std::string("internal error: ") + e.what());
  } catch (...) {
    return ErrorLine("internal error");
  }
}

CommandResult Driver::Dispatch(const json& command) {
  auto it = command.find("cmd");
  if (it == command.end()) return CommandResult::Error("missing cmd");
  if (!it->is_string()) return CommandResult::Error("cmd must be a string");
  const std::string name = it->get<std::string>();
  auto handler = m_commands.find(name);
  if (handler == m_commands.end()) return CommandResult::Error("unknown command: " + name);
  return handler->second(command);
}

int Driver::Run(std::istream& in, std::ostream& out) {
  // Each line is flushed at once, because a program at the other end of a pipe may wait for it
  // before sending the next command.
  out << Handshake() << '\n' << std::flush;
  std::string line;
  bool tooLong = false;
  // m_quit is tested before the read, so once quit has been answered the loop ends without waiting
  // for another line. Nothing resets it: a second Run on the same driver would print the handshake
  // and return.
  while (!m_quit && ReadLine(in, line, tooLong, kMaxLineBytes)) {
    // The cut-off line is not handed on, since its first part could happen to be a valid command
    // by itself.
    if (tooLong) {
      out << ErrorLine("line too long") << '\n' << std::flush;
      continue;
    }
    if (std::optional<std::string> answer = HandleLine(line)) out << *answer << '\n' << std::flush;
  }
  return 0;
}

int Driver::RunScript(const std::string& file, std::ostream& out) {
  // Binary mode passes the bytes unchanged. A carriage return left at the end of a line is
  // whitespace both to IsBlank and to the JSON parser.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    CM_LOG_ERROR(kTag, "cannot read the script %s", file.c_str());
    return 2;
  }
  return Run(in, out);
}

// The quit handler captures this, so the driver has to stay the object that registered it: the
// handler in a copy would still set the flag of the original.
void Driver::RegisterBuiltins() {
  DriverHost& host = m_host;
  const auto frameAnswer = [&host]() {
    return json{{"frame", host.GetFrameCount()}, {"time", host.GetGameTime()}};
  };

  RegisterCommand("step", [&host, frameAnswer](const json& cmd) {
    std::string error;
    int64_t frames = 0;
    if (!CommandArgs::Int(cmd, "frames", 0, kMaxFramesPerCommand, frames, error)) return CommandResult::Error(error);
    // Zero frames is allowed and reads the frame count and the time without moving the game.
    if (frames > 0) host.StepFrames(static_cast<int>(frames));
    return CommandResult::Ok(frameAnswer());
  });

  RegisterCommand("run", [&host, frameAnswer](const json& cmd) {
    std::string error;
    double seconds = 0.0;
    const double dt = host.GetFrameDeltaTime() > 0.0f ? host.GetFrameDeltaTime() : 0.0125;
    if (!CommandArgs::Number(cmd, "seconds", 0.0, dt * static_cast<double>(kMaxFramesPerCommand), seconds, error))
      return CommandResult::Error(error);
    // Rounds to the nearest whole frame: with dt = 0.0125, 0.02 seconds is 1.6 and steps 2 frames,
    // while 0.005 is 0.4 and steps none.
    const int64_t frames = std::llround(seconds / dt);
    if (frames > 0) host.StepFrames(static_cast<int>(frames));
    return CommandResult::Ok(frameAnswer());
  });

  RegisterCommand("tap", [&host](const json& cmd) {
    std::string error, path;
    if (!CommandArgs::String(cmd, "path", path, error)) return CommandResult::Error(error);
    UiQuery query(host);
    SceneObject* target = query.Resolve(path);
    if (!target) return CommandResult::Error("not found");
    glm::vec2 point(0.0f);
    const std::string why = query.CheckTap(*target, point);
    if (!why.empty()) return CommandResult::Error(why);
    // Not tested for null, because CheckTap has already refused a scene without an event system.
    ui::EventSystem* events = host.GetEventSystem();
    // Press and release go into separate frames, so the game runs one frame with the finger down
    // before it lifts.
    events->FeedPointer(0, point, ui::PointerPhase::Began);
    host.StepFrames(1);
    events->FeedPointer(0, point, ui::PointerPhase::Ended);
    host.StepFrames(1);
    return CommandResult::Ok(json{{"frames", 2}, {"x", point.x}, {"y", point.y}});
  });

  RegisterCommand("type", [&host](const json& cmd) {
    std::string error, path, text;
    if (!CommandArgs::String(cmd, "path", path, error) || !CommandArgs::String(cmd, "text", text, error))
      return CommandResult::Error(error);
    UiQuery query(host);
    SceneObject* target = query.Resolve(path);
    if (!target) return CommandResult::Error("not found");
    auto* field = target->GetComponent<ui::InputField>();
    if (!field) return CommandResult::Error("not an input field");
    if (!field->IsInteractable()) return CommandResult::Error("not interactable");
    glm::vec2 point(0.0f);
    const std::string why = query.CheckTap(*target, point);
    if (!why.empty()) return CommandResult::Error(why);
    // The press focuses the field (and the app turns text input on for it); then the text comes
    // in as typed keys, and Return ends the edit.
    ui::EventSystem* events = host.GetEventSystem();
    events->FeedPointer(0, point, ui::PointerPhase::Began);
    host.StepFrames(1);
    events->FeedPointer(0, point, ui::PointerPhase::Ended);
    host.StepFrames(1);
    // Typing goes to whatever is being edited, not to a named field, so without focus the text
    // could land elsewhere.
    if (!field->IsFocused()) return CommandResult::Error("the field did not take focus");
    host.TypeText(text, false);
    host.StepFrames(1);
    // Return gets a frame of its own, after the one in which the text was taken in.
    host.TypeText({}, true);
    host.StepFrames(1);
    json answer{{"frames", 4}};
    // Looked up again because the frames since the press may have removed the component; the
    // answer then has no text.
    if (auto* still = target->GetComponent<ui::InputField>()) answer["text"] = still->GetText();
    return CommandResult::Ok(std::move(answer));
  });

  RegisterCommand("touch", [&host](const json& cmd) {
    std::string error, phaseName;
    if (!CommandArgs::String(cmd, "phase", phaseName, error)) return CommandResult::Error(error);
    ui::PointerPhase phase;
    if (phaseName == "began") phase = ui::PointerPhase::Began;
    else if (phaseName == "moved") phase = ui::PointerPhase::Moved;
    else if (phaseName == "stationary") phase = ui::PointerPhase::Stationary;
    else if (phaseName == "ended") phase = ui::PointerPhase::Ended;
    else return CommandResult::Error("phase must be began, moved, stationary or ended");
    double x = 0.0, y = 0.0;
    if (!CommandArgs::Number(cmd, "x", -1e6, 1e6, x, error) || !CommandArgs::Number(cmd, "y", -1e6, 1e6, y, error))
      return CommandResult::Error(error);
    ui::EventSystem* events = host.GetEventSystem();
    if (!events) return CommandResult::Error("no event system");
    // One phase per command, so a caller builds a gesture from several and has to send "ended"
    // itself. The touch goes directly to the event system, not through InjectTouch as in drag.
    events->FeedPointer(0, glm::vec2(static_cast<float>(x), static_cast<float>(y)), phase);
    host.StepFrames(1);
    return CommandResult::Ok(json{{"frames", 1}});
  });

  // Makes the handlers of both ui and tree; `deep` is copied into each and decides whether
  // children are described in full or just named.
  const auto nodeCommand = [&host](bool deep) {
    return [&host, deep](const json& cmd) {
      std::string error, path;
      if (!CommandArgs::String(cmd, "path", path, error)) return CommandResult::Error(error);
      UiQuery query(host);
      SceneObject* target = query.Resolve(path);
      if (!target) return CommandResult::Error("not found");
      return CommandResult::Ok(json{{"node", query.Describe(*target, path, deep)}});
    };
  };
  RegisterCommand("ui", nodeCommand(false));
  RegisterCommand("tree", nodeCommand(true));

  RegisterCommand("store", [&host](const json& cmd) {
    const bool hasKey = cmd.contains("key"), hasPrefix = cmd.contains("prefix");
    if (hasKey == hasPrefix) return CommandResult::Error("give key or prefix");
    if (!host.HasStore()) return CommandResult::Error("no preference store");
    std::string error, text;
    if (hasKey) {
      if (!CommandArgs::String(cmd, "key", text, error)) return CommandResult::Error(error);
      std::optional<StoreEntry> e = host.ReadStore(text);
      // An absent key is a normal answer with exists false, so a caller can tell it from a failed
      // command.
      if (!e) return CommandResult::Ok(json{{"exists", false}, {"type", nullptr}, {"value", nullptr}});
      return CommandResult::Ok(json{{"exists", true}, {"type", e->type}, {"value", e->value}});
    }
    if (!CommandArgs::String(cmd, "prefix", text, error)) return CommandResult::Error(error);
    json entries = json::array();
    for (const StoreEntry& e : host.ReadStorePrefix(text)) entries.push_back(EntryJson(e));
    return CommandResult::Ok(json{{"entries", std::move(entries)}});
  });

  RegisterCommand("clock", [&host](const json& cmd) {
    std::string error;
    const bool set = cmd.contains("set"), advance = cmd.contains("advance");
    std::optional<DateTime> when;
    double seconds = 0.0;
    if (set) {
      std::string text;
      if (!CommandArgs::String(cmd, "set", text, error)) return CommandResult::Error(error);
      when = DateTime::Parse(text);
      if (!when) return CommandResult::Error("set must be \"MM/DD/YYYY HH:MM:SS\"");
    }
    // A century either way is plenty for any test and keeps the arithmetic exact.
    if (advance && !CommandArgs::Number(cmd, "advance", -3.2e9, 3.2e9, seconds, error)) return CommandResult::Error(error);
    // A clock command with neither argument only reads the time. GetManualClock is left uncalled
    // then, as asking for it may switch the run to a manual clock.
    if (set || advance) {
      ManualWallClock* clock = host.GetManualClock();
      if (!clock) return CommandResult::Error("the wall clock cannot be set in this run");
      // With both arguments the advance is added to the time just set: set to noon and advance by
      // 60 gives 12:01:00. With advance alone it counts from the clock's present time.
      DateTime target = when ? *when : clock->Now();
      if (advance) target = target.AddSeconds(seconds);
      // Dates outside these years cannot be stored and read back by the game.
      if (target.Year() < kFirstClockYear || target.Year() > kLastClockYear)
        return CommandResult::Error("the clock must stay within the years " + std::to_string(kFirstClockYear) + " to " +
                                    std::to_string(kLastClockYear) + " (" + target.ToString() + " is not)");
      clock->Set(target);
    }
    // Read from the scene rather than from the target, so the answer is the time the game itself
    // sees.
    return CommandResult::Ok(json{{"now", host.GetScene().GetClock().Now().ToString()}});
  });

  RegisterCommand("drag", [&host](const json& cmd) { return Drag(host, cmd); });

  RegisterCommand("urls", [&host](const json&) {
    // Reading empties the host's list, so each address is reported once; sounds and haptics below
    // work the same way.
    json urls = json::array();
    for (const std::string& url : host.DrainOpenedUrls()) urls.push_back(url);
    return CommandResult::Ok(json{{"urls", std::move(urls)}});
  });

  RegisterCommand("sounds", [&host](const json&) {
    SoundsReport report = host.DrainSounds();
    json sounds = json::array();
    for (const SoundRecord& s : report.sounds) sounds.push_back(json{{"key", s.key}, {"type", s.type}, {"loop", s.loop}});
    return CommandResult::Ok(json{{"sounds", std::move(sounds)}, {"haptics", report.haptics}, {"playing", report.playing}});
  });

  RegisterCommand("screenshot", [&host](const json& cmd) {
    std::string error, file;
    if (!CommandArgs::String(cmd, "file", file, error)) return CommandResult::Error(error);
    // A JSON string can hold a NUL character, at which a C-style path would end and so name a
    // different file.
    if (file.empty() || file.find('\0') != std::string::npos) return CommandResult::Error("file must be a file path");
    // Writing into a FIFO or a device would wait for a reader for ever, and a folder cannot be
    // written at all: only a regular file is replaced.
    std::error_code ec;
    // Passing ec keeps status from throwing. A path that does not exist yet goes through, as there
    // is nothing there to replace.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
      return CommandResult::Error("file must be a regular file: " + file + " is not one");
    const std::string why = host.Screenshot(file);
    if (!why.empty()) return CommandResult::Error(why);
    return CommandResult::Ok(json{{"file", file}});
  });

  RegisterCommand("quit", [this](const json&) {
    // Only sets the flag; this command still gets its answer before Run stops.
    m_quit = true;
    return CommandResult::Ok();
  });
}

}  // namespace engine::driver
