/*
 * Checks the driver's JSON line protocol against a real UI scene: commands go in as text, and the
 * tests compare the answers with what the scene, its listeners and the fake host recorded. The
 * fixture builds a fresh window for each test, and its Send helpers pass one line to HandleLine
 * and parse the reply. Run and RunScript are given whole inputs instead, and their output starts
 * with a handshake. The host steps the scene at 0.0125 s a frame, so expected frame counts come
 * from dividing the seconds by that.
 */
#include "engine/driver/Driver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakeHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace drivertest {

using nlohmann::json;

// The window holds Board, Board holds RestartBtn, and RestartBtn holds Text. The four pointers are
// borrowed from the scene in host, so they go stale once that scene is cleared.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = host.AddWindow("UIGameOverPanel");
    board = Rect("Board", window, {0, 0}, {900, 1200});
    board->AddComponent<ui::Image>();
    // Anchored y runs upward and screen y downward, so from the screen centre (540, 960) the
    // button's centre lands at (540, 1360). It covers x 340 to 740 and y 1290 to 1430. Moving it
    // means changing the touch coordinates in StepRunAndTouchAdvanceFrames as well.
    button = Rect("RestartBtn", board, {0, -400}, {400, 140});
    button->AddComponent<ui::Image>()->SetSprite("UI", "ButtonGreen");
    button->AddComponent<ui::Button>()->OnClick().AddListener([this] { ++clicks; });
    label = Rect("Text", button, {0, 0}, {300, 80});
    label->AddComponent<ui::Text>()->SetText("Restart");
    label->GetComponent<ui::Text>()->SetRaycastTarget(false);
    // Records the button as a field of the window, which is what lets a path say @RestartBtn and
    // skip Board.
    ui::LayoutFields::On(*window).Set("RestartBtn", button);
  }
  SceneObject* Rect(const std::string& name, SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
    SceneObject* o = host.scene.CreateObject(name, parent);
    auto& r = ui::RectTransform::Ensure(*o);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(pos);
    return o;
  }
  json Send(const json& command) { return SendLine(command.dump()); }
  // Without this overload a string literal would turn into a JSON string value, and dump() would
  // send it wrapped in quotes. Here the text goes out as written.
  json Send(const char* line) { return SendLine(line); }
  json SendLine(const std::string& line) {
    std::optional<std::string> answer = driver.HandleLine(line);
    // A function that returns a value cannot use the ASSERT macros, so a missing answer is
    // recorded as a failure and the caller gets a null json.
    EXPECT_TRUE(answer.has_value());
    if (!answer) return json();
    EXPECT_EQ(answer->find('\n'), std::string::npos);
    return json::parse(*answer);
  }
  static json Tap(const std::string& path) { return json{{"cmd", "tap"}, {"path", path}}; }

  // Declared before driver, which is built on it and must be destroyed first.
  FakeHost host;
  driver::Driver driver{host, "1.2.3"};
  SceneObject* window = nullptr;
  SceneObject* board = nullptr;
  SceneObject* button = nullptr;
  SceneObject* label = nullptr;
  int clicks = 0;
};

TEST_F(DriverTest, TapPressesThroughTheEventSystem) {
  const json a = Send(Tap("UIGameOverPanel/Board/RestartBtn"));
  EXPECT_EQ(a["ok"], true);
  // The tap steps these frames itself, so the click has reached the listener by the time the
  // answer is back.
  EXPECT_EQ(a["frames"], 2);
  EXPECT_EQ(clicks, 1);
  // By the window's field, and through a label that takes no touches itself.
  EXPECT_EQ(Send(Tap("UIGameOverPanel/@RestartBtn"))["ok"], true);
  EXPECT_EQ(Send(Tap("UIGameOverPanel/@RestartBtn/Text"))["ok"], true);
  EXPECT_EQ(clicks, 3);
}

TEST_F(DriverTest, TypeFocusesTheFieldTypesAndEndsTheEdit) {
  SceneObject* email = Rect("Email", board, {0, 200}, {600, 100});
  email->AddComponent<ui::Image>();
  auto* field = email->AddComponent<ui::InputField>();
  field->SetContentType(ui::InputField::ContentType::EmailAddress);
  std::vector<std::string> ends;
  field->OnEndEdit().AddListener([&ends](const std::string& t) { ends.push_back(t); });
  const json a = Send(json{{"cmd", "type"}, {"path", "UIGameOverPanel/Board/Email"}, {"text", "a b@c.com"}});
  ASSERT_EQ(a["ok"], true) << a.dump();
  // The content type holds for typed text: the blank never goes in.
  EXPECT_EQ(a["text"], "ab@c.com");
  EXPECT_FALSE(field->IsFocused());
  // A single entry shows that the edit ended once, and that listeners get the filtered text and
  // not the text that was sent.
  EXPECT_EQ(ends, (std::vector<std::string>{"ab@c.com"}));

  // This path resolves and can be tapped, so the error is about the missing InputField and not
  // about the lookup.
  EXPECT_EQ(Send(json{{"cmd", "type"}, {"path", "UIGameOverPanel/Board/RestartBtn"}, {"text", "x"}})["error"],
            "not an input field");
  field->SetInteractable(false);
  EXPECT_EQ(Send(json{{"cmd", "type"}, {"path", "UIGameOverPanel/Board/Email"}, {"text", "x"}})["error"],
            "not interactable");
  EXPECT_EQ(Send(json{{"cmd", "type"}, {"path", "UIGameOverPanel/Board/Email"}})["ok"], false);
}

TEST_F(DriverTest, TapCoveredByAFullScreenBlockerNamesTheBlocker) {
  // Created after Board, so it is the later sibling and lies on top. The zero size is only a
  // start; Stretch makes it fill the window.
  SceneObject* blocker = Rect("Blocker", window, {0, 0}, {0, 0});
  ui::RectTransform::Ensure(*blocker).Stretch();
  blocker->AddComponent<ui::Graphic>();
  const json a = Send(Tap("UIGameOverPanel/Board/RestartBtn"));
  EXPECT_EQ(a["ok"], false);
  // The blocker is named by its full path from the scene root, Canvas included, while the paths in
  // commands start at the window.
  EXPECT_EQ(a["error"], "covered by Canvas/UIGameOverPanel/Blocker");
  EXPECT_EQ(clicks, 0);
  // A blocker that lets touches through does not cover.
  blocker->AddComponent<ui::CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(Send(Tap("UIGameOverPanel/Board/RestartBtn"))["ok"], true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, TapReportsWhyItCannotPress) {
  struct Case {
    const char* name;
    // Runs after SetUp has rebuilt the window. The lambdas read button and board through the
    // fixture, so they change the new objects and not those of the case before.
    std::function<void()> arrange;
    std::string path;
    std::string error;
  };
  // The expected word shows which check gave the answer. An unknown window, child or field is not
  // found in each case. A disabled button or group also stops the elements below it, as the label
  // case shows. The last case moves the button 5000 units up, far beyond a screen 1920 high.
  const std::vector<Case> cases = {
      {"missing child", [] {}, "UIGameOverPanel/Board/Nope", "not found"},
      {"missing window", [] {}, "UIShopPanel/Board", "not found"},
      {"unbound field", [] {}, "UIGameOverPanel/@Nope", "not found"},
      {"hidden button", [&] { button->SetActive(false); }, "UIGameOverPanel/Board/RestartBtn", "inactive"},
      {"hidden parent", [&] { board->SetActive(false); }, "UIGameOverPanel/Board/RestartBtn", "inactive"},
      {"disabled button", [&] { button->GetComponent<ui::Button>()->SetInteractable(false); }, "UIGameOverPanel/@RestartBtn",
       "not interactable"},
      {"group off", [&] { board->AddComponent<ui::CanvasGroup>()->SetInteractable(false); }, "UIGameOverPanel/Board/RestartBtn",
       "not interactable"},
      {"label of a disabled button", [&] { button->GetComponent<ui::Button>()->SetInteractable(false); },
       "UIGameOverPanel/@RestartBtn/Text", "not interactable"},
      {"off screen", [&] { button->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 5000}); },
       "UIGameOverPanel/@RestartBtn", "off screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    // After this the old canvas and window are gone, so the host's window table and canvas pointer
    // are renewed before SetUp, whose AddWindow parents the new window to host.canvas. The driver
    // is kept for all cases, so it has to look up its elements anew for each command.
    host.scene.Clear();
    host.windows.clear();
    host.canvas = host.scene.CreateObject("Canvas");
    host.canvas->AddComponent<ui::Canvas>()->SetScreenSize({1080.0f, 1920.0f});
    SetUp();
    c.arrange();
    const json a = Send(Tap(c.path));
    EXPECT_EQ(a["ok"], false);
    EXPECT_EQ(a["error"], c.error);
    // The counter is not reset between cases. One stray click would fail this case and every later
    // one.
    EXPECT_EQ(clicks, 0);
  }
}

TEST_F(DriverTest, UiAndTreeDescribeElements) {
  button->GetTransform().SetLocalScale({0.9f, 0.9f, 1.0f});
  const json a = Send(json{{"cmd", "ui"}, {"path", "UIGameOverPanel/@RestartBtn"}});
  ASSERT_EQ(a["ok"], true) << a.dump();
  const json& n = a["node"];
  // The answer repeats the path as it was asked, field form included, while the tree below names
  // its nodes by object name.
  EXPECT_EQ(n["path"], "UIGameOverPanel/@RestartBtn");
  EXPECT_EQ(n["active"], true);
  EXPECT_EQ(n["activeInHierarchy"], true);
  EXPECT_EQ(n["sprite"], "ButtonGreen");
  EXPECT_EQ(n["interactable"], true);
  // The scale is stored as float, and 0.9f widened to double is not exactly 0.9, hence the
  // tolerance.
  EXPECT_NEAR(n["scale"][0].get<double>(), 0.9, 1e-6);
  EXPECT_EQ(n["alpha"], 1.0);
  // The ui command gives children as names only; tree nests a node for each child.
  EXPECT_EQ(n["children"], json::array({"Text"}));
  // The text is that of the node's own Text component. The label's Restart is not passed up to the
  // button.
  EXPECT_TRUE(n["text"].is_null());

  // The button is off only through its parent, which activeInHierarchy has to show. The tree still
  // goes down into the inactive part.
  board->SetActive(false);
  const json t = Send(json{{"cmd", "tree"}, {"path", "UIGameOverPanel"}});
  // From here on this name hides the fixture's board pointer.
  const json& board = t["node"]["children"][0];
  EXPECT_EQ(board["path"], "UIGameOverPanel/Board");
  EXPECT_EQ(board["active"], false);
  EXPECT_EQ(board["children"][0]["activeInHierarchy"], false);
  EXPECT_EQ(board["children"][0]["children"][0]["text"], "Restart");
}

TEST_F(DriverTest, StepRunAndTouchAdvanceFrames) {
  json a = Send(R"({"cmd":"step","frames":3})");
  EXPECT_EQ(a["frame"], 3);
  a = Send(R"({"cmd":"run","seconds":1})");
  // One second is 1 / 0.0125 = 80 frames, on top of the 3 already stepped. The game time is then
  // 1.0375 s.
  EXPECT_EQ(a["frame"], 83);
  EXPECT_NEAR(a["time"].get<double>(), 83 * 0.0125, 1e-4);
  a = Send(R"({"cmd":"touch","phase":"began","x":540,"y":1360})");
  EXPECT_EQ(a["frames"], 1);
  EXPECT_TRUE(host.events->IsPointerOverUI(0));
  // Lifting at the same point completes the click. The press came in an earlier command, so the
  // touch state has to last from one line to the next.
  Send(R"({"cmd":"touch","phase":"ended","x":540,"y":1360})");
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, StoreClockSoundsAndScreenshot) {
  host.store["PlayerData.Coin"] = {"PlayerData.Coin", "int", 250};
  host.store["PlayerData.Name"] = {"PlayerData.Name", "string", "ann"};
  json a = Send(R"({"cmd":"store","key":"PlayerData.Coin"})");
  EXPECT_EQ(a["exists"], true);
  EXPECT_EQ(a["type"], "int");
  EXPECT_EQ(a["value"], 250);
  // An unknown key still gets an exists field, set to false.
  EXPECT_EQ(Send(R"({"cmd":"store","key":"Nope"})")["exists"], false);
  a = Send(R"({"cmd":"store","prefix":"PlayerData."})");
  EXPECT_EQ(a["entries"].size(), 2u);
  // With neither key nor prefix the command is refused; it does not fall back to listing the whole
  // store.
  EXPECT_EQ(Send(R"({"cmd":"store"})")["ok"], false);

  EXPECT_EQ(Send(R"({"cmd":"clock"})")["now"], "03/01/2026 12:00:00");
  EXPECT_EQ(Send(R"({"cmd":"clock","set":"12/31/2026 23:59:30"})")["now"], "12/31/2026 23:59:30");
  // 23:59:30 plus 45 s is 15 s past midnight, which here carries into the next day, month and
  // year.
  EXPECT_EQ(Send(R"({"cmd":"clock","advance":45})")["now"], "01/01/2027 00:00:15");
  // Dates are month first, so 31 cannot be a month, and the time is missing too.
  EXPECT_EQ(Send(R"({"cmd":"clock","set":"31/12/2026"})")["ok"], false);

  host.sounds.sounds.push_back({"Music/UI/CommonBtnClick", "effect", false});
  host.sounds.haptics = 2;
  a = Send(R"({"cmd":"sounds"})");
  EXPECT_EQ(a["sounds"][0]["key"], "Music/UI/CommonBtnClick");
  EXPECT_EQ(a["haptics"], 2);
  // Reading the sounds empties the list, so the second call reports only what was played since the
  // first.
  EXPECT_EQ(Send(R"({"cmd":"sounds"})")["sounds"].size(), 0u);

  EXPECT_EQ(Send(R"({"cmd":"screenshot","file":"shot; rm -rf x.png"})")["ok"], true);
  EXPECT_EQ(host.shots.back(), "shot; rm -rf x.png");  // handed over as given, never to a shell
  // A non-empty text from the host means failure, and the driver passes it on as the error.
  host.screenshotError = "no GLES context";
  a = Send(R"({"cmd":"screenshot","file":"a.png"})");
  EXPECT_EQ(a["ok"], false);
  EXPECT_EQ(a["error"], "no GLES context");
}

TEST_F(DriverTest, DragMovesAScrollViewFrameByFrameAndLifts) {
  // A list that scrolls vertically, 600 px of viewport over 2000 px of content.
  SceneObject* list = Rect("List", window, {0, 300}, {800, 600});
  list->AddComponent<ui::Image>();
  SceneObject* content = Rect("Content", list, {0, 0}, {800, 2000});
  auto* scroll = list->AddComponent<ui::ScrollRect>();
  scroll->SetContent(&ui::RectTransform::Ensure(*content));
  scroll->SetHorizontal(false);
  // With no limits on the position and no glide after the lift, the content moves as far as the
  // finger does, so the distances below can be checked to within 1 px.
  scroll->SetMovementType(ui::ScrollRect::MovementType::Unrestricted);
  scroll->SetInertia(false);
  const float before = ui::RectTransform::Ensure(*content).GetAnchoredPosition().y;

  // A finger up the screen by 300 px over a quarter second: 20 moves between press and lift.
  json a = Send(R"({"cmd":"drag","path":"UIGameOverPanel/List","dx":0,"dy":-300,"seconds":0.25})");
  ASSERT_EQ(a["ok"], true) << a.dump();
  EXPECT_EQ(a["frames"], 22);
  EXPECT_EQ(host.GetFrameCount(), 22);
  EXPECT_FALSE(scroll->IsDragging()) << "the finger lifted";
  // A negative dy takes the finger up the screen, and anchored y grows upward, so the content
  // gains 300.
  EXPECT_NEAR(ui::RectTransform::Ensure(*content).GetAnchoredPosition().y - before, 300.0f, 1.0f)
      << "the content follows the finger up";

  // Through points: down 200 px, then back up 100 px.
  const glm::vec2 centre = ui::RectTransform::Ensure(*list).GetScreenCenter();
  // Points are absolute screen positions. The list is centred at y 660 and covers 360 to 960, so
  // the turn at 860 is still inside it.
  a = Send(json{{"cmd", "drag"},
                {"points", json::array({json::array({centre.x, centre.y}), json::array({centre.x, centre.y + 200}),
                                        json::array({centre.x, centre.y + 100})})},
                {"seconds", 0.1}});
  ASSERT_EQ(a["ok"], true) << a.dump();
  // 0.1 / 0.0125 = 8 moves, plus one frame for the press and one for the lift.
  EXPECT_EQ(a["frames"], 10);
  // The finger ends 100 px below its start, which takes the content from 300 back to 200.
  EXPECT_NEAR(ui::RectTransform::Ensure(*content).GetAnchoredPosition().y - before, 200.0f, 1.0f);
  EXPECT_EQ(clicks, 0) << "a drag is not a tap";
}

TEST_F(DriverTest, DragRefusesBadArgumentsAndStepsNothing) {
  // Each reason is only a part of the message. A drag takes either a path or points, not both; a
  // path needs dx and dy, a point is a pair of numbers, and seconds must be given and not be
  // negative.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"cmd":"drag","seconds":0.1})", "give path with dx and dy, or points"},
      {R"({"cmd":"drag","path":"UIGameOverPanel/Board","points":[[1,1]],"seconds":0.1})", "give path"},
      {R"({"cmd":"drag","path":"UIGameOverPanel/Board","dx":10,"seconds":0.1})", "missing dy"},
      {R"({"cmd":"drag","path":"UIGameOverPanel/Nope","dx":10,"dy":0,"seconds":0.1})", "not found"},
      {R"({"cmd":"drag","path":"UIGameOverPanel/Board","dx":"far","dy":0,"seconds":0.1})", "dx must be a number"},
      {R"({"cmd":"drag","points":[],"seconds":0.1})", "points must be a list"},
      {R"({"cmd":"drag","points":[[1,2,3]],"seconds":0.1})", "points must be a list"},
      {R"({"cmd":"drag","points":[["a",2]],"seconds":0.1})", "points must be a list"},
      {R"({"cmd":"drag","points":[[1,2]]})", "missing seconds"},
      {R"({"cmd":"drag","points":[[1,2]],"seconds":-1})", "seconds must be a number"},
  };
  for (const auto& [line, reason] : cases) {
    const json a = Send(line);
    EXPECT_EQ(a["ok"], false) << line;
    // value() gives an empty text when there is no error field, so the check fails with the answer
    // printed instead of throwing.
    EXPECT_NE(a.value("error", "").find(reason), std::string::npos) << line << " -> " << a.dump();
  }
  EXPECT_EQ(host.GetFrameCount(), 0) << "a refused drag steps nothing";
}

TEST_F(DriverTest, ClockStaysWithinTheYearsTheGameCanStore) {
  // The cases share one clock and depend on their order. From 23:59:00 on the last day of 9999, 60
  // s would reach the year 10000 and are refused. The 59 s after that end at 23:59:59 only if the
  // refusal left the clock alone.
  const std::pair<const char*, bool> cases[] = {
      {R"({"cmd":"clock","set":"01/01/2000 00:00:00"})", true},
      {R"({"cmd":"clock","advance":-1})", false},  // into 1999
      {R"({"cmd":"clock","set":"12/31/1999 23:59:59"})", false},
      {R"({"cmd":"clock","set":"12/31/9999 23:59:00"})", true},
      {R"({"cmd":"clock","advance":60})", false},  // into the year 10000
      {R"({"cmd":"clock","advance":59})", true},
  };
  for (const auto& [line, ok] : cases) {
    const json a = Send(line);
    EXPECT_EQ(a["ok"], ok) << line << " -> " << a.dump();
    if (!ok) {
      EXPECT_NE(a.value("error", "").find("2000 to 9999"), std::string::npos) << a.dump();
    }
  }
  EXPECT_EQ(Send(R"({"cmd":"clock"})")["now"], "12/31/9999 23:59:59") << "a refused change leaves the clock";
}

TEST_F(DriverTest, HandshakeNamesTheBuildAndTheReportedVersionApart) {
  // A second driver on the same host. The two versions differ, so a handshake that swapped them
  // would fail. The fixture's driver is given no third argument and reports an empty appVersion.
  driver::Driver named{host, "2.0.0", "1.0.3"};
  const json hello = json::parse(named.Handshake());
  EXPECT_EQ(hello["version"], "2.0.0");
  EXPECT_EQ(hello["appVersion"], "1.0.3");
}

TEST_F(DriverTest, ScreenshotIsRefusedForAnythingButARegularFile) {
  // The process id keeps test runs at the same time out of each other's directory; mkfifo fails on
  // a name that exists.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("cm_driver_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo.png").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing normally blocks until a reader opens it, so the file type has to be
  // checked before anything opens the path. A directory and a device are refused with the same
  // reason.
  for (const std::string& file : {fifo, dir.string(), std::string("/dev/null")}) {
    const json a = Send(json{{"cmd", "screenshot"}, {"file", file}});
    EXPECT_EQ(a["ok"], false) << file;
    EXPECT_NE(a.value("error", "").find("regular file"), std::string::npos) << a.dump();
  }
  EXPECT_TRUE(host.shots.empty()) << "nothing was rendered for a refused target";
  // This file does not exist yet. A missing file is a valid target, so the check must not demand
  // an existing regular file.
  EXPECT_EQ(Send(json{{"cmd", "screenshot"}, {"file", (dir / "new.png").string()}})["ok"], true);
  std::filesystem::remove_all(dir);
}

TEST_F(DriverTest, GameCommandsComeThroughTheRegistry) {
  driver.RegisterCommand("state", [](const json&) { return driver::CommandResult::Ok(json{{"state", {{"gameState", "Normal"}}}}); });
  driver.RegisterCommand("open", [](const json& cmd) -> driver::CommandResult {
    std::string error, window;
    // String returns false and fills error when the key is absent, which gives the missing window
    // answer below.
    if (!driver::CommandArgs::String(cmd, "window", window, error)) return driver::CommandResult::Error(error);
    return driver::CommandResult::Ok(json{{"guid", 7}});
  });
  driver.RegisterCommand("ads", [](const json& cmd) -> driver::CommandResult {
    return driver::CommandResult::Ok(json{{"ads", cmd.at("rewarded").get<std::string>()}});  // throws on a bad type
  });
  EXPECT_EQ(Send(R"({"cmd":"state"})")["state"]["gameState"], "Normal");
  EXPECT_EQ(Send(R"({"cmd":"open","window":"UISettingPanel"})")["guid"], 7);
  EXPECT_EQ(Send(R"({"cmd":"open"})")["error"], "missing window");
  // The key is there, but get<std::string>() throws on the number 5. The driver has to catch that
  // and answer, or one bad argument would end the whole session.
  const json a = Send(R"({"cmd":"ads","rewarded":5})");
  EXPECT_EQ(a["ok"], false);
  EXPECT_NE(a["error"].get<std::string>().find("internal error"), std::string::npos);
}

TEST_F(DriverTest, RunAnswersEveryLineOnceAndStopsAtQuit) {
  // Six lines give four answers, and the handshake makes five. The blank line gets none, and the
  // step after quit is not carried out, so the frame count stays at 1.
  std::istringstream in(
      "{\"cmd\":\"step\",\"frames\":1}\n"
      "\n"
      "garbage\r\n"
      "{\"cmd\":\"nope\"}\n"
      "{\"cmd\":\"quit\"}\n"
      "{\"cmd\":\"step\",\"frames\":1}\n");
  std::ostringstream out;
  EXPECT_EQ(driver.Run(in, out), 0);
  std::istringstream lines(out.str());
  std::vector<json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[0], (json{{"ok", true}, {"ready", true}, {"version", "1.2.3"}, {"appVersion", ""}}));
  EXPECT_EQ(answers[1]["ok"], true);
  EXPECT_EQ(answers[2]["error"], "not JSON");
  EXPECT_EQ(answers[3]["error"], "unknown command: nope");
  EXPECT_EQ(answers[4], (json{{"ok", true}}));
  EXPECT_TRUE(driver.IsQuitRequested());
  EXPECT_EQ(host.GetFrameCount(), 1);
}

TEST_F(DriverTest, ScriptModeReadsTheFileAndAMissingFileIsAnError) {
  const std::string file = std::string(CUBEMERGE_BINARY_DIR) + "/driver_test_script.jsonl";
  {
    // The inner block closes the stream, so the whole script is written out before RunScript opens
    // the file.
    std::ofstream f(file);
    f << "{\"cmd\":\"step\",\"frames\":2}\n{\"cmd\":\"tap\",\"path\":\"UIGameOverPanel/@RestartBtn\"}\n";
  }
  std::ostringstream out;
  EXPECT_EQ(driver.RunScript(file, out), 0);
  const std::string answers = out.str();
  // One newline each for the handshake and the answers to the two commands.
  EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 3);
  EXPECT_EQ(clicks, 1);
  std::ostringstream none;
  // Nothing is written for a missing file, not even the handshake, so the caller has to look at
  // the return code 2.
  EXPECT_EQ(driver.RunScript(file + ".missing", none), 2);
  EXPECT_TRUE(none.str().empty());
}

}  // namespace drivertest

namespace drivertest {

// Hears a finger's press, drag samples and release.
class FingerLog : public Component, public ui::PointerDownHandler, public ui::DragHandler, public ui::PointerUpHandler {
 public:
  // The positions are copied out of the event, so the test can read them after the handlers have
  // returned.
  void OnPointerDown(ui::PointerEventData& e) override { down.push_back(e.position); }
  void OnDrag(ui::PointerEventData& e) override { moves.push_back(e.position); }
  void OnPointerUp(ui::PointerEventData& e) override { up.push_back(e.position); }
  std::vector<glm::vec2> down, moves, up;
};

TEST_F(DriverTest, DragMovesAFingerEvenlyAlongItsPathFrameByFrame) {
  host.realSteps = true;
  SceneObject* pad = Rect("Pad", board, {0, 200}, {800, 400});
  // The Graphic gives the pointer something to hit. Without it the touch would fall through to the
  // Image on Board, and the log would stay empty.
  pad->AddComponent<ui::Graphic>();
  FingerLog* log = pad->AddComponent<FingerLog>();
  const glm::vec2 centre = pad->GetComponent<ui::RectTransform>()->GetScreenCenter();

  json a = Send(json{{"cmd", "drag"}, {"path", "UIGameOverPanel/Board/Pad"}, {"dx", 300}, {"dy", -40}, {"seconds", 0.1}});
  ASSERT_EQ(a["ok"], true) << a.dump();
  EXPECT_EQ(a["frames"], 8 + 2);  // down, 8 moves of 0.0125 s, up
  ASSERT_EQ(log->down.size(), 1u);
  EXPECT_EQ(log->down[0], centre);
  // Guards the back() calls below, which are undefined on an empty vector.
  ASSERT_FALSE(log->moves.empty());
  // dx and dy are the distance of the whole drag, so the last move before the lift has to be at
  // the full offset.
  EXPECT_NEAR(log->moves.back().x, centre.x + 300.0f, 1e-3f);
  EXPECT_NEAR(log->moves.back().y, centre.y - 40.0f, 1e-3f);
  ASSERT_EQ(log->up.size(), 1u);

  // Through points: the finger passes each corner, at an even pace along the whole path.
  log->down.clear(), log->moves.clear(), log->up.clear();
  // The legs are 400 px to the right and 200 px down the screen. All three points lie inside the
  // pad, which reaches 400 px to each side of its centre and 200 px up and down.
  const glm::vec2 p0 = centre + glm::vec2(-300, -100), p1 = centre + glm::vec2(100, -100), p2 = centre + glm::vec2(100, 100);
  a = Send(json{{"cmd", "drag"}, {"points", {{p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}}}, {"seconds", 0.075}});
  ASSERT_EQ(a["ok"], true) << a.dump();
  EXPECT_EQ(a["frames"], 6 + 2);
  EXPECT_EQ(log->down[0], p0);
  // This holds only because the numbers fit: with 5 moves of 120 px, evenly spaced samples would
  // fall at 360 and 480 and miss the corner at 400.
  const bool passedCorner = std::any_of(log->moves.begin(), log->moves.end(), [&](glm::vec2 p) { return glm::distance(p, p1) < 1e-3f; });
  EXPECT_TRUE(passedCorner);  // 600 px over 6 frames: 100 px a frame, the corner at 400
  EXPECT_NEAR(log->moves.back().y, p2.y, 1e-3f);
}

}  // namespace drivertest
