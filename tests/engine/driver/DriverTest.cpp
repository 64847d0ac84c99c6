#include "engine/driver/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FakeHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"

namespace drivertest {

using nlohmann::json;

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = host.AddWindow("UIGameOverPanel");
    board = Rect("Board", window, {0, 0}, {900, 1200});
    board->AddComponent<ui::Image>();
    button = Rect("RestartBtn", board, {0, -400}, {400, 140});
    button->AddComponent<ui::Image>()->SetSprite("UI", "ButtonGreen");
    button->AddComponent<ui::Button>()->OnClick().AddListener([this] { ++clicks; });
    label = Rect("Text", button, {0, 0}, {300, 80});
    label->AddComponent<ui::Text>()->SetText("Restart");
    label->GetComponent<ui::Text>()->SetRaycastTarget(false);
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
  json Send(const char* line) { return SendLine(line); }
  json SendLine(const std::string& line) {
    std::optional<std::string> answer = driver.HandleLine(line);
    EXPECT_TRUE(answer.has_value());
    if (!answer) return json();
    EXPECT_EQ(answer->find('\n'), std::string::npos);
    return json::parse(*answer);
  }
  static json Tap(const std::string& path) { return json{{"cmd", "tap"}, {"path", path}}; }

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
  EXPECT_EQ(ends, (std::vector<std::string>{"ab@c.com"}));

  EXPECT_EQ(Send(json{{"cmd", "type"}, {"path", "UIGameOverPanel/Board/RestartBtn"}, {"text", "x"}})["error"],
            "not an input field");
  field->SetInteractable(false);
  EXPECT_EQ(Send(json{{"cmd", "type"}, {"path", "UIGameOverPanel/Board/Email"}, {"text", "x"}})["error"],
            "not interactable");
  EXPECT_EQ(Send(json{{"cmd", "type"}, {"path", "UIGameOverPanel/Board/Email"}})["ok"], false);
}

TEST_F(DriverTest, TapCoveredByAFullScreenBlockerNamesTheBlocker) {
  SceneObject* blocker = Rect("Blocker", window, {0, 0}, {0, 0});
  ui::RectTransform::Ensure(*blocker).Stretch();
  blocker->AddComponent<ui::Graphic>();
  const json a = Send(Tap("UIGameOverPanel/Board/RestartBtn"));
  EXPECT_EQ(a["ok"], false);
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
    std::function<void()> arrange;
    std::string path;
    std::string error;
  };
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
    host.scene.Clear();
    host.windows.clear();
    host.canvas = host.scene.CreateObject("Canvas");
    host.canvas->AddComponent<ui::Canvas>()->SetScreenSize({1080.0f, 1920.0f});
    SetUp();
    c.arrange();
    const json a = Send(Tap(c.path));
    EXPECT_EQ(a["ok"], false);
    EXPECT_EQ(a["error"], c.error);
    EXPECT_EQ(clicks, 0);
  }
}

TEST_F(DriverTest, UiAndTreeDescribeElements) {
  button->GetTransform().SetLocalScale({0.9f, 0.9f, 1.0f});
  const json a = Send(json{{"cmd", "ui"}, {"path", "UIGameOverPanel/@RestartBtn"}});
  ASSERT_EQ(a["ok"], true) << a.dump();
  const json& n = a["node"];
  EXPECT_EQ(n["path"], "UIGameOverPanel/@RestartBtn");
  EXPECT_EQ(n["active"], true);
  EXPECT_EQ(n["activeInHierarchy"], true);
  EXPECT_EQ(n["sprite"], "ButtonGreen");
  EXPECT_EQ(n["interactable"], true);
  EXPECT_NEAR(n["scale"][0].get<double>(), 0.9, 1e-6);
  EXPECT_EQ(n["alpha"], 1.0);
  EXPECT_EQ(n["children"], json::array({"Text"}));
  EXPECT_TRUE(n["text"].is_null());

  board->SetActive(false);
  const json t = Send(json{{"cmd", "tree"}, {"path", "UIGameOverPanel"}});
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
  EXPECT_EQ(a["frame"], 83);
  EXPECT_NEAR(a["time"].get<double>(), 83 * 0.0125, 1e-4);
  a = Send(R"({"cmd":"touch","phase":"began","x":540,"y":1360})");
  EXPECT_EQ(a["frames"], 1);
  EXPECT_TRUE(host.events->IsPointerOverUI(0));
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
  EXPECT_EQ(Send(R"({"cmd":"store","key":"Nope"})")["exists"], false);
  a = Send(R"({"cmd":"store","prefix":"PlayerData."})");
  EXPECT_EQ(a["entries"].size(), 2u);
  EXPECT_EQ(Send(R"({"cmd":"store"})")["ok"], false);

  EXPECT_EQ(Send(R"({"cmd":"clock"})")["now"], "03/01/2026 12:00:00");
  EXPECT_EQ(Send(R"({"cmd":"clock","set":"12/31/2026 23:59:30"})")["now"], "12/31/2026 23:59:30");
  EXPECT_EQ(Send(R"({"cmd":"clock","advance":45})")["now"], "01/01/2027 00:00:15");
  EXPECT_EQ(Send(R"({"cmd":"clock","set":"31/12/2026"})")["ok"], false);

  host.sounds.sounds.push_back({"Music/UI/CommonBtnClick", "effect", false});
  host.sounds.haptics = 2;
  a = Send(R"({"cmd":"sounds"})");
  EXPECT_EQ(a["sounds"][0]["key"], "Music/UI/CommonBtnClick");
  EXPECT_EQ(a["haptics"], 2);
  EXPECT_EQ(Send(R"({"cmd":"sounds"})")["sounds"].size(), 0u);

  EXPECT_EQ(Send(R"({"cmd":"screenshot","file":"shot; rm -rf x.png"})")["ok"], true);
  EXPECT_EQ(host.shots.back(), "shot; rm -rf x.png");  // handed over as given, never to a shell
  host.screenshotError = "no GLES context";
  a = Send(R"({"cmd":"screenshot","file":"a.png"})");
  EXPECT_EQ(a["ok"], false);
  EXPECT_EQ(a["error"], "no GLES context");
}

TEST_F(DriverTest, GameCommandsComeThroughTheRegistry) {
  driver.RegisterCommand("state", [](const json&) { return driver::CommandResult::Ok(json{{"state", {{"gameState", "Normal"}}}}); });
  driver.RegisterCommand("open", [](const json& cmd) -> driver::CommandResult {
    std::string error, window;
    if (!driver::CommandArgs::String(cmd, "window", window, error)) return driver::CommandResult::Error(error);
    return driver::CommandResult::Ok(json{{"guid", 7}});
  });
  driver.RegisterCommand("ads", [](const json& cmd) -> driver::CommandResult {
    return driver::CommandResult::Ok(json{{"ads", cmd.at("rewarded").get<std::string>()}});  // throws on a bad type
  });
  EXPECT_EQ(Send(R"({"cmd":"state"})")["state"]["gameState"], "Normal");
  EXPECT_EQ(Send(R"({"cmd":"open","window":"UISettingPanel"})")["guid"], 7);
  EXPECT_EQ(Send(R"({"cmd":"open"})")["error"], "missing window");
  const json a = Send(R"({"cmd":"ads","rewarded":5})");
  EXPECT_EQ(a["ok"], false);
  EXPECT_NE(a["error"].get<std::string>().find("internal error"), std::string::npos);
}

TEST_F(DriverTest, RunAnswersEveryLineOnceAndStopsAtQuit) {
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
  EXPECT_EQ(answers[0], (json{{"ok", true}, {"ready", true}, {"version", "1.2.3"}}));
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
    std::ofstream f(file);
    f << "{\"cmd\":\"step\",\"frames\":2}\n{\"cmd\":\"tap\",\"path\":\"UIGameOverPanel/@RestartBtn\"}\n";
  }
  std::ostringstream out;
  EXPECT_EQ(driver.RunScript(file, out), 0);
  const std::string answers = out.str();
  EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 3);
  EXPECT_EQ(clicks, 1);
  std::ostringstream none;
  EXPECT_EQ(driver.RunScript(file + ".missing", none), 2);
  EXPECT_TRUE(none.str().empty());
}

}  // namespace drivertest
