// The documentation's promises, one row each, against the real programs: docs/driver-protocol.md
// (every command's answer fields and refusal texts, the state's fields, the handshake),
// docs/admin-server.md (endpoints, statuses, a port in use) and the README's --help and settings
// claims. A row names what the page says; when the game stops answering a documented field, or
// words a refusal differently, its row fails.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameSession.h"
#include "game/analytics/AdminProcess.h"

using nlohmann::json;

namespace {

// The access key both programs use when nobody gives another (README: admin_access_key).
constexpr const char* kDefaultKey = "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e";

// A row of the command table. CheckRows reads `error` first: with nullptr the answer must be ok
// and hold each name in `fields`; with a text it must be a refusal, and `fields` is not looked at.
struct CommandClaim {
  const char* what;
  std::string line;                 // sent as it stands
  std::vector<std::string> fields;  // in an ok answer
  const char* error;                // nullptr: the answer is ok; else the exact refusal
};

// Every field of `fields` is a member of `object`; `where` names the answer in the failure.
void ExpectFields(const json& object, const std::vector<std::string>& fields, const std::string& where) {
  // Presence is what counts: a member holding null passes. EXPECT rather than ASSERT lets one run
  // list all the names that are lacking, and contains() answers false on a value that is no
  // object, so a wrong shape gives failures, not an exception.
  for (const std::string& f : fields) EXPECT_TRUE(object.contains(f)) << where << " lacks \"" << f << "\": " << object.dump().substr(0, 600);
}

// Sends the rows in order to one running game. Nothing is reset between them, so what a row
// launches, opens or moves is still there for the rows after it.
void CheckRows(GameSession& game, const std::vector<CommandClaim>& rows) {
  for (const CommandClaim& row : rows) {
    SCOPED_TRACE(row.what);
    const json answer = game.Process().SendLine(row.line);
    if (row.error == nullptr) {
      // A missing `ok` counts as false here and as true in the refusal branch, so an answer
      // without it fails both ways. ASSERT leaves only this helper: the remaining rows are skipped
      // and the calling test goes on.
      ASSERT_TRUE(answer.value("ok", false)) << row.line << " -> " << answer.dump().substr(0, 400);
      ExpectFields(answer, row.fields, row.line);
    } else {
      EXPECT_FALSE(answer.value("ok", true)) << row.line;
      EXPECT_EQ(answer.value("error", std::string()), row.error) << row.line;
    }
  }
}

// One HTTP/1.0 request to 127.0.0.1:port; returns the status (0 when nothing answered) and the body.
std::pair<int, std::string> Http(int port, const std::string& method, const std::string& path, const std::string& form) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return {0, ""};
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return {0, ""};
  }
  // Under HTTP/1.0 without a keep-alive header the server closes the connection after its reply.
  // The read loop below depends on that close, since it takes no notice of the reply's own
  // Content-Length.
  std::string request = method + " " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
  if (method == "POST")
    request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form.size()) + "\r\n";
  request += "\r\n" + form;
  // send() may take only part of the buffer, so the loop goes on from the first unsent byte: after
  // 100 of 150 bytes the next call offers the last 50.
  for (size_t sent = 0; sent < request.size();) {
    const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, 0);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  std::string reply;
  char buffer[4096];
  // recv() gives 0 once the server has closed its side and a negative number on error; both end
  // the loop with the bytes gathered so far.
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  int status = 0;
  // `HTTP/1.0 200 OK` has its code at offset 9, after eight characters of version and a space;
  // atoi stops at the space behind it. The size test makes sure offsets 9 to 11 exist, and a reply
  // that starts otherwise leaves the status 0.
  if (reply.rfind("HTTP/", 0) == 0 && reply.size() > 12) status = std::atoi(reply.c_str() + 9);
  const size_t body = reply.find("\r\n\r\n");
  return {status, body == std::string::npos ? "" : reply.substr(body + 4)};
}

}  // namespace

// One game serves the whole test. Handshake and state are read while the main screen is as it came
// up; then the table changes it row by row, and the message box opened there is tapped at the end.
TEST(E2eDocClaims, EveryDocumentedCommandAnswersWithItsFieldsAndRefusesInItsWords) {
  TempFolder tmp;
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  // The handshake: the build's version and the setting's, named apart.
  ExpectFields(game.Process().Ready(), {"ok", "ready", "version", "appVersion"}, "handshake");
  ASSERT_TRUE(game.WaitForMainScreen());
  // Two later steps need a cube in place: `state.cubes[0]` is read below, and the table's first
  // `launch` must find one waiting.
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::WaitingCube(s).is_null(); }, 10.0, 0.1));

  // The state and its documented members.
  const json state = game.State();
  ExpectFields(state, {"gameState", "isChina", "runStarted", "balances", "curPassNumber", "adNumber", "language", "windows",
                       "panelCount", "cubes", "fragments", "chanceQueue", "pauseCount", "guide", "pending", "render"},
               "state");
  ExpectFields(state["balances"], {"coin", "dia", "dollar", "amazon", "star", "ticket", "scratchCard"}, "state.balances");
  ExpectFields(state["render"], {"frame", "drawCalls", "uiDrawCalls", "indices", "triangles", "meshes", "cpuMs"}, "state.render");
  // Index 0 of a const json array is not range-checked, so an empty list has to end the test here.
  ASSERT_FALSE(state["windows"].empty());
  ExpectFields(state["windows"][0], {"name", "key", "guid", "layer"}, "state.windows[0]");
  ASSERT_FALSE(state["cubes"].empty());
  ExpectFields(state["cubes"][0], {"number", "pos", "waiting", "launched", "frozen"}, "state.cubes[0]");
  // Without an admin server the game plays restricted; the free main screen counts two windows.
  EXPECT_EQ(state.value("isChina", false), true);
  // This count is the base for the table's last row: the `open` rows before the message box are
  // all refused and add nothing, so the box makes it 2 + 1 = 3, as in `windows open: 3`.
  EXPECT_EQ(state.value("panelCount", 0), 2);

  // `ui`: the node's fields, scale as three numbers, rect as four, the sprite by its bare name.
  const json node = game.Cmd({{"cmd", "ui"}, {"path", "UIMainPanel/@PaypalBtn"}});
  // The button is hidden at this point, and `ui` answers for it all the same. The table below
  // sends `tap` to the same path and gets `inactive`.
  ASSERT_TRUE(node.value("ok", false)) << node.dump();
  ExpectFields(node["node"], {"path", "name", "active", "activeInHierarchy", "text", "sprite", "atlas", "fill", "alpha",
                              "scale", "interactable", "rect", "children"},
               "ui node");
  EXPECT_EQ(node["node"]["scale"].size(), 3u);
  EXPECT_EQ(node["node"]["rect"].size(), 4u);
  // get<std::string>() throws on any other type, so the type is settled before the name is
  // searched for a slash.
  ASSERT_TRUE(node["node"]["sprite"].is_string());
  EXPECT_EQ(node["node"]["sprite"].get<std::string>().find('/'), std::string::npos) << node["node"]["sprite"];

  // The order matters. The first `launch` uses up the waiting cube, which is why the next one,
  // sent at once, finds none. The message box comes at the end, since with a window over the main
  // screen `launch` is refused for that reason and no longer for the lack of a cube.
  const std::vector<CommandClaim> rows = {
      // Before any command is looked at.
      {"a line that is not JSON", "hello", {}, "not JSON"},
      {"JSON that is not an object", "[1,2]", {}, "not a JSON object"},
      {"no cmd", "{}", {}, "missing cmd"},
      {"cmd not a text", R"({"cmd":3})", {}, "cmd must be a string"},
      {"unknown command", R"({"cmd":"frobnicate"})", {}, "unknown command: frobnicate"},
      // step and run.
      {"step", R"({"cmd":"step","frames":1})", {"frame", "time"}, nullptr},
      {"step takes whole frames only", R"({"cmd":"step","frames":2.5})", {}, "frames must be a whole number from 0 to 1000000"},
      {"step without frames", R"({"cmd":"step"})", {}, "missing frames"},
      {"run", R"({"cmd":"run","seconds":0.05})", {"frame", "time"}, nullptr},
      // launch: frames, then nothing waits on the spot.
      {"launch", R"({"cmd":"launch","dx":20})", {"frames"}, nullptr},
      {"launch with nothing waiting", R"({"cmd":"launch","dx":0})", {}, "no waiting cube"},
      // tap and its refusals.
      {"tap a window's root", R"({"cmd":"tap","path":"UIMainPanel"})", {}, "not a touch target"},
      {"tap a hidden cash button", R"({"cmd":"tap","path":"UIMainPanel/@PaypalBtn"})", {}, "inactive"},
      {"tap nothing", R"({"cmd":"tap","path":"UINoSuchPanel/Button"})", {}, "not found"},
      // touch and its phases.
      {"touch held still", R"({"cmd":"touch","phase":"stationary","x":5,"y":5})", {"frames"}, nullptr},
      {"touch ended", R"({"cmd":"touch","phase":"ended","x":5,"y":5})", {"frames"}, nullptr},
      {"touch with an unknown phase", R"({"cmd":"touch","phase":"still","x":5,"y":5})", {}, "phase must be began, moved, stationary or ended"},
      // ui and tree.
      {"ui of nothing", R"({"cmd":"ui","path":"UINoSuchPanel"})", {}, "not found"},
      {"tree", R"({"cmd":"tree","path":"UIMainPanel/@PaypalBtn"})", {"node"}, nullptr},
      // open.
      {"open an unknown window", R"({"cmd":"open","window":"UINoSuchPanel"})", {}, "unknown window"},
      {"open with args not an array", R"({"cmd":"open","window":"UICoinChancePanel","args":"x"})", {}, "args must be an array"},
      {"open with a text for a number", R"({"cmd":"open","window":"UICoinChancePanel","args":["x"]})", {},
       "bad arguments: argument 0 must be a whole number from -2147483648 to 2147483647"},
      {"open with a number for a flag", R"({"cmd":"open","window":"UIDiaChancePanel","args":[3,"yes"]})", {},
       "bad arguments: argument 1 must be true or false"},
      {"open with a number for a text", R"({"cmd":"open","window":"UISimpleMsg","args":[5]})", {}, "bad arguments: argument 0 must be a text"},
      // store.
      {"store by key", R"({"cmd":"store","key":"PlayerData_CoinNum"})", {"exists", "type", "value"}, nullptr},
      {"store by prefix", R"({"cmd":"store","prefix":"PlayerData_"})", {"entries"}, nullptr},
      {"store by both", R"({"cmd":"store","key":"a","prefix":"b"})", {}, "give key or prefix"},
      // clock.
      {"clock read", R"({"cmd":"clock"})", {"now"}, nullptr},
      {"clock advance", R"({"cmd":"clock","advance":60})", {"now"}, nullptr},
      {"clock set badly", R"({"cmd":"clock","set":"tomorrow"})", {}, "set must be \"MM/DD/YYYY HH:MM:SS\""},
      {"clock set before 2000", R"({"cmd":"clock","set":"12/31/1999 23:59:59"})", {},
       "the clock must stay within the years 2000 to 9999 (12/31/1999 23:59:59 is not)"},
      // The rest of the table.
      {"ads", R"({"cmd":"ads"})", {"ads"}, nullptr},
      {"ads with an unknown rewarded mode", R"({"cmd":"ads","rewarded":"maybe"})", {}, "rewarded must be reward, skip, fail or notready"},
      {"events", R"({"cmd":"events"})", {"events"}, nullptr},
      {"sounds", R"({"cmd":"sounds"})", {"sounds", "haptics"}, nullptr},
      {"http", R"({"cmd":"http"})", {"requests"}, nullptr},
      {"urls", R"({"cmd":"urls"})", {"urls"}, nullptr},
      {"lint", R"({"cmd":"lint"})", {"findings"}, nullptr},
      {"lint of a window that is not open", R"({"cmd":"lint","path":"UINoSuchPanel"})", {}, "not found"},
      {"drag without a path or points", R"({"cmd":"drag","seconds":0.1})", {}, "give path with dx and dy, or points"},
      {"type into a window", R"({"cmd":"type","path":"UIMainPanel","text":"a"})", {}, "not an input field"},
      {"screenshot to no file", R"({"cmd":"screenshot","file":""})", {}, "file must be a file path"},
      // A window over the main screen stops launches, and says how many are open.
      {"open a message box", R"({"cmd":"open","window":"UIMessageBox","args":["hello","title"]})", {"guid"}, nullptr},
      {"launch under a window", R"({"cmd":"launch","dx":0})", {}, "windows open: 3"},
  };
  // Afterwards the message box from the table is still open; the tap below relies on it.
  CheckRows(game, rows);

  // The tap's point: the centre of the element, as `x` and `y`.
  const json box = game.Cmd({{"cmd", "ui"}, {"path", "UIMessageBox/@sureButton"}});
  if (box.value("ok", false)) {
    const json tap = game.Cmd({{"cmd", "tap"}, {"path", "UIMessageBox/@sureButton"}});
    ASSERT_TRUE(tap.value("ok", false)) << tap.dump();
    ExpectFields(tap, {"frames", "x", "y"}, "tap");
    // The four numbers are left, top, width and height in screen pixels, so a button at x 100 and
    // 80 wide is tapped at 100 + 80 / 2 = 140. One pixel of difference is allowed.
    const json& r = box["node"]["rect"];
    EXPECT_NEAR(tap["x"].get<double>(), r[0].get<double>() + r[2].get<double>() / 2, 1.0);
    EXPECT_NEAR(tap["y"].get<double>(), r[1].get<double>() + r[3].get<double>() / 2, 1.0);
  } else {
    // Recorded without leaving the test, so the game is still told to quit and its exit code
    // checked.
    ADD_FAILURE() << "the message box has no sureButton field: " << box.dump();
  }
  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2eDocClaims, HelpVersionAndSettingsAreAsThePagesSay) {
  TempFolder tmp;
  const std::string gameBin = GameProcess::BinaryPath("cubemerge");
  const std::string tables = GameProcess::BinaryPath("cubemerge-tables");
  const std::string admin = GameProcess::BinaryPath("cubemerge-admin");

  struct FlagClaim {
    const char* what;
    std::vector<std::string> argv;
    int code;
    std::vector<std::string> outHas;  // each in standard output
    const char* errHas;               // in standard error
  };
  // A settings file with every documented key, and one with a key the game does not know.
  std::ofstream(tmp.Sub("all.toml")) << "admin_url = \"http://127.0.0.1:9\"\n"
                                        "analytics_url = \"\"\n"
                                        "admin_access_key = \"k\"\n"
                                        "app_version = \"2.4.6\"\n"
                                        "package_id = \"com.example.cube\"\n"
                                        "attribution = \"organic\"\n"
                                        "attribution_delay = 0.5\n"
                                        "rewarded_ad = \"skip\"\n"
                                        "interstitial_ad = \"fail\"\n"
                                        "ad_seconds = 1\n";
  // The unknown key stands on the second line and the row expects `unknown.toml:2:`, so the line
  // number in the message is checked along with the key.
  std::ofstream(tmp.Sub("unknown.toml")) << "admin_url = \"http://127.0.0.1:9\"\nadmin_port = 8080\n";
  // A script of one command makes the headless game end by itself and leave the `{"ok":true}`
  // answer its row looks for. The stream is a temporary, closed at the end of the statement, so
  // the file is complete before a program reads it.
  std::ofstream(tmp.Sub("quit.jsonl")) << "{\"cmd\":\"quit\"}\n";

  // The runs with settings use data folders `d1` and `d2`, so neither meets what the other left.
  // The row with all the keys shows that they are accepted, not what they do; `app_version` is
  // followed up below.
  const FlagClaim rows[] = {
      {"game --help on stdout", {gameBin, "--help"}, 0, {"usage: cubemerge", "exit codes:", "English, Indonesian and", "Portuguese"}, ""},
      {"game --version", {gameBin, "--version"}, 0, {"cubemerge "}, ""},
      {"tables --help on stdout", {tables, "--help"}, 0, {"usage: cubemerge-tables", "exit codes:"}, ""},
      {"admin --help on stdout", {admin, "--help"}, 0, {"usage: cubemerge-admin", "exit codes:", "in use"}, ""},
      {"every documented setting is taken",
       {gameBin, "--headless", "--script", tmp.Sub("quit.jsonl"), "--data-dir", tmp.Sub("d1"), "--settings", tmp.Sub("all.toml")},
       0,
       {"{\"ok\":true}"},
       ""},
      {"an unknown setting exits 3",
       {gameBin, "--headless", "--script", tmp.Sub("quit.jsonl"), "--data-dir", tmp.Sub("d2"), "--settings", tmp.Sub("unknown.toml")},
       3,
       {},
       "unknown.toml:2: unknown setting 'admin_port'"},
  };
  for (const FlagClaim& row : rows) {
    SCOPED_TRACE(row.what);
    const GameProcess::Finished run = GameProcess::RunToExit(row.argv, "", 60000);
    EXPECT_EQ(run.exitCode, row.code) << run.err;
    for (const std::string& text : row.outHas) EXPECT_NE(run.out.find(text), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(row.errHas), std::string::npos) << run.err;
  }

  // The handshake's `version` is the build's (as --version prints it), `appVersion` the setting.
  const GameProcess::Finished version = GameProcess::RunToExit({gameBin, "--version"});
  GameSession game(tmp.Sub("d3"), UnusedLoopbackUrl(), {"--settings", tmp.Sub("all.toml")});
  ASSERT_TRUE(game.Started());
  // Built up with prefix and line end and compared whole, so `--version` may print nothing beyond
  // that one line.
  EXPECT_EQ("cubemerge " + game.Process().Ready().value("version", std::string()) + "\n", version.out);
  EXPECT_EQ(game.Process().Ready().value("appVersion", std::string()), "2.4.6");
  EXPECT_EQ(game.Quit(), 0);
}

// The server is given its answers at the start, and the rows ask for them back over HTTP, such as
// the value `1` of `app_ad_enable_1.0.3`. It has to outlive the rows, since the last part needs
// its port taken.
TEST(E2eDocClaims, TheAdminServerAnswersAsItsPageSays) {
  AdminProcess server;
  ASSERT_TRUE(server.Start(json::parse(R"({"country":{"info":"success","status":1,"data":{"country":"US","is_block":0}},
                                           "app_conf":{"app_ad_enable_1.0.3":"1"}})"),
                           kDefaultKey))
      << AdminProcess::BinaryPath();
  const std::string login = "appsflyer_id=a&bundle_id=b&timestamp=1&nonce=n&idfa=none&version=3&timezone=UTC";
  struct HttpClaim {
    const char* what;
    const char* method;
    const char* path;
    std::string form;
    int status;
    const char* bodyHas;
  };
  // The `app_conf` refusals change one thing at a time: the wrong key comes with a valid
  // `event_key`, the missing `event_key` with the right key. A name without a value is no HTTP
  // error: it gets 200 with `no such key`, so a client has to read the body to notice. The short
  // login form lacks several fields, and `bundle_id` is the one named.
  const HttpClaim rows[] = {
      {"country", "GET", "/server/country", "", 200, "\"country\":\"US\""},
      {"app_conf with the default key", "POST", "/server/app_conf", std::string("secret_key=") + kDefaultKey + "&event_key=app_ad_enable_1.0.3",
       200, "\"data\":\"1\""},
      {"app_conf with a wrong key", "POST", "/server/app_conf", "secret_key=wrong&event_key=app_ad_enable_1.0.3", 403, "bad secret_key"},
      {"app_conf without event_key", "POST", "/server/app_conf", std::string("secret_key=") + kDefaultKey, 400, "missing event_key"},
      {"app_conf of an unknown value", "POST", "/server/app_conf", std::string("secret_key=") + kDefaultKey + "&event_key=nope", 200,
       "no such key"},
      {"login with every field", "POST", "/analytics/login", login, 200, "\"status\":1"},
      {"login without bundle_id", "POST", "/analytics/login", "appsflyer_id=a&timestamp=1", 400, "missing bundle_id"},
  };
  for (const HttpClaim& row : rows) {
    SCOPED_TRACE(row.what);
    const auto [status, body] = Http(server.Port(), row.method, row.path, row.form);
    EXPECT_EQ(status, row.status) << body;
    EXPECT_NE(body.find(row.bodyHas), std::string::npos) << body;
  }

  // A second server on the port in use is an error, exit code 1, and the first keeps answering.
  const GameProcess::Finished second =
      GameProcess::RunToExit({AdminProcess::BinaryPath(), "--port", std::to_string(server.Port())}, "", 10000);
  EXPECT_EQ(second.exitCode, 1) << second.err;
  EXPECT_NE(second.err.find("cannot bind"), std::string::npos) << second.err;
  // Asked after the second process has ended, so this shows the first one still holding the port
  // and serving.
  EXPECT_EQ(Http(server.Port(), "GET", "/server/country", "").first, 200);
}
