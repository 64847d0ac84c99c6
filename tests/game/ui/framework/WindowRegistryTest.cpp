/*
 * Checks that windows can be opened by class name with JSON arguments, and that a refused opening
 * returns null with a readable reason. The fixture supplies a live window manager; the tests call
 * WindowRegistry::Open and compare the window or the error text. Two extra openers are registered
 * to reach failures the game's own windows would not show here.
 */
#include "game/ui/framework/WindowRegistry.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIMessageBox.h"
#include "game/ui/framework/UISimpleMsg.h"
#include "UiTestScene.h"

namespace {
class WindowRegistryTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    MakeManager();
  }
};

TEST_F(WindowRegistryTest, OpensByClassNameWithJsonArguments) {
  std::string error;
  UIBase* toast = WindowRegistry::Open("UISimpleMsg", nlohmann::json::array({"Hello"}), &error);
  ASSERT_NE(toast, nullptr) << error;
  EXPECT_EQ(dynamic_cast<UISimpleMsg*>(toast)->TextMsgShow->GetText(), "Hello");
  // The third argument, true, asks for the cancel button, whose active state is checked below.
  UIBase* box = WindowRegistry::Open("UIMessageBox", nlohmann::json::array({"Body", "Title", true}), &error);
  ASSERT_NE(box, nullptr) << error;
  EXPECT_TRUE(dynamic_cast<UIMessageBox*>(box)->cancelButton->GetObject().IsActiveSelf());
  // The driver's UI paths start at the newest open window of a class.
  UIBase* second = WindowRegistry::Open("UISimpleMsg", nlohmann::json::array({"Again"}), &error);
  // Two UISimpleMsg windows have been opened by now, and the later one must be returned.
  EXPECT_EQ(mgr->GetNewestByClass("UISimpleMsg"), second);
  EXPECT_EQ(mgr->GetNewestByClass("UIMessageBox"), box);
  EXPECT_EQ(mgr->GetNewestByClass("UIMainPanel"), nullptr);
}

TEST_F(WindowRegistryTest, ReportsWhyAWindowDidNotOpen) {
  struct Case {
    const char* window;
    nlohmann::json args;
    const char* error;
  };
  // An opener that takes a whole number, and one whose layout is broken on its third line.
  WindowRegistry::Register("UIWholeNumberTest", [](const nlohmann::json& args) -> UIBase* {
    // The value is discarded and the opener returns null either way, so a valid number such as 3.0
    // gets past the argument check and ends in "did not open".
    WindowRegistry::ArgInt(args, 0);
    return nullptr;
  });
  AddLayout("Test/Broken", "<Layout>\n  <Object name=\"A\">\n    <Object name=\"B\">\n</Layout>\n");
  WindowRegistry::Register("UIBrokenLayoutTest", [this](const nlohmann::json&) -> UIBase* {
    engine::SceneObject* obj = mgr->CreateUIByPath("Test/Broken", false);
    return obj ? obj->GetComponent<UIBase>() : nullptr;
  });
  // 4294967296 is 2 to the power 32, one more than 32 bits can hold; cut down it would become 0,
  // so it must be refused. 2.5 has a fraction and "2" is a string, while 3.0 counts as whole.
  const Case cases[] = {
      {"NoSuchPanel", nlohmann::json::array(), "unknown window"},
      // The argument and the type it must have, in the protocol's words.
      {"UISimpleMsg", nlohmann::json::array({42}), "bad arguments: argument 0 must be a text"},
      {"UISimpleMsg", nlohmann::json::array({"Hi", 3}), "bad arguments: argument 1 must be true or false"},
      {"UISimpleMsg", nlohmann::json::object(), "bad arguments: args must be an array"},
      {"UIWholeNumberTest", nlohmann::json::array({2.5}), "bad arguments: argument 0 must be a whole number"},
      {"UIWholeNumberTest", nlohmann::json::array({"2"}), "bad arguments: argument 0 must be a whole number"},
      {"UIWholeNumberTest", nlohmann::json::array({4294967296LL}), "bad arguments: argument 0 must be a whole number from"},
      {"UIWholeNumberTest", nlohmann::json::array({3.0}), "did not open"},
      {"UISimpleMsg", nlohmann::json::array({""}), "did not open"},
      {"UIBrokenLayoutTest", nlohmann::json::array(), "did not open: Test/Broken.xml:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.args.dump());
    std::string error;
    EXPECT_EQ(WindowRegistry::Open(c.window, c.args, &error), nullptr);
    // Matches only the start of the message, so a case may leave out the tail, such as the allowed
    // range or the position in the layout.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    // The JSON library's own exception texts contain "json.exception"; the caller should see the
    // registry's wording instead.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << "library text leaked: " << error;
  }
  // No failed attempt may leave a window behind in the manager.
  EXPECT_EQ(mgr->PanelCount(), 0);
}
}  // namespace
