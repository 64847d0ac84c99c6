/*
 * Builds object trees from XML layouts and checks the result, the references inside it and the
 * error messages. Most tests put layout text into files under a key, and a library made by
 * Library() asks a callback for that text; the last test reads real files through the asset
 * loader. Loading reports faults in the XML and its attributes, while Instantiate also creates the
 * objects and reports references that lead nowhere. Both return null on failure and fill the error
 * string, which names the layout file and the line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "UiFixture.h"
#include "engine/platform/AssetLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace uitest {

// A component of the game's kind: it checks in Awake that its layout is complete.
class PanelProbe : public Component {
 public:
  // The probe stands before Board in the XML, so both flags come out true only if Instantiate
  // builds the whole tree and fills the fields before it wakes the components.
  void Awake() override {
    awakeSawButton = GetObject().Find("Board/RestartBtn") != nullptr;
    // Without a LayoutFields component the flag stays false, so a missing one fails the test
    // instead of crashing it.
    if (auto* fields = GetObject().GetComponent<LayoutFields>()) awakeSawField = fields->Get("RestartBtn") != nullptr;
  }
  bool awakeSawButton = false;
  bool awakeSawField = false;
};

class LayoutLibraryTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Makes <PanelProbe> a known element; an unregistered name is refused as unknown.
    LayoutRegistry::RegisterComponent<PanelProbe>("PanelProbe");
    // Wraps each key in angle brackets, so a looked-up text such as "<GameOver>" can be told from
    // the bare key.
    Text::SetTextProvider([](std::string_view key) { return "<" + std::string(key) + ">"; });
  }
  // The provider is static and would otherwise carry over into later tests.
  void TearDown() override { Text::SetTextProvider(nullptr); }

  // The callback looks into files at the moment it is called, so a test may fill or change the map
  // after making the library. It captures this, so the library must not outlive the fixture.
  LayoutLibrary Library() {
    return LayoutLibrary([this](std::string_view key) -> std::optional<LayoutSource> {
      auto it = files.find(std::string(key));
      // No source for a key is what leads to the "no layout file for key" message.
      if (it == files.end()) return std::nullopt;
      // The second value is the name that error messages show, here "UI/Bad.xml" for the key
      // "Bad".
      return LayoutSource{it->second, "UI/" + it->first + ".xml"};
    });
  }
  // Expects the load to fail and returns its message. Each call makes a new library, so a key
  // whose text has been replaced cannot be answered from an earlier load.
  std::string LoadError(const std::string& key) {
    LayoutLibrary lib = Library();
    std::string error;
    EXPECT_EQ(lib.Load(key, &error), nullptr);
    return error;
  }

  // Layout text by key, without folder or extension.
  std::map<std::string, std::string> files;
};

TEST_F(LayoutLibraryTest, BuildsAWindowWithFieldsKeysAndNestedLayouts) {
  // The nested layout has a field of its own, Count, and a root name that the include replaces.
  files["Coins"] = R"(<Layout>
  <Object name="CoinBar" anchors="top" pivot="0.5,1" size="400,80">
    <Image sprite="Icons/Coin"/>
    <Object name="Count" anchors="stretch" field="Count"><Text text="0" font="bold" size="48" align="center"/></Object>
  </Object>
</Layout>)";
  // Covers a component registered by the test, a text given by key, an inactive object and an
  // include with overrides.
  files["Panel"] = R"(<?xml version="1.0" encoding="utf-8"?>
<Layout>
  <Object name="UIGameOverPanel" anchors="stretch">
    <PanelProbe/>
    <Object name="Board" size="900,1200" pos="0,100">
      <Image radius="48" color="#FFFFFF" gradient="#EEEEEE" shadow="24"/>
      <Object name="Title" anchors="top-stretch" pivot="0.5,1" size="0,120">
        <Text key="GameOver" size="64" color="#333A56"/>
      </Object>
      <Object name="RestartBtn" field="RestartBtn" pos="0,-400" size="400,140">
        <Image radius="70" color="#43C04A" gradient="#2E9E36"/>
        <Button pressedScale="0.9"/>
      </Object>
      <Object name="Hidden" active="false"><Image/></Object>
    </Object>
    <Include layout="Coins" name="Coins" pos="0,-40" field="CoinBar"/>
  </Object>
</Layout>)";
  LayoutLibrary lib = Library();
  std::string error;
  SceneObject* root = lib.Instantiate("Panel", scene, canvasObject, &error);
  // Everything below dereferences root, so stop here and print the loader's message.
  ASSERT_NE(root, nullptr) << error;
  EXPECT_TRUE(root->IsActiveInHierarchy());
  PanelProbe* probe = root->GetComponent<PanelProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->awakeSawButton);
  EXPECT_TRUE(probe->awakeSawField);

  // The layout gives only key="GameOver", so this text must have come through the provider set in
  // SetUp.
  EXPECT_EQ(root->Find("Board/Title")->GetComponent<Text>()->GetText(), "<GameOver>");
  EXPECT_EQ(root->Find("Board/Title")->GetComponent<Text>()->GetFontSize(), 64.0f);
  EXPECT_FALSE(root->Find("Board/Hidden")->IsActiveSelf());
  EXPECT_NE(root->Find("Board/RestartBtn")->GetComponent<Button>(), nullptr);

  LayoutFields* fields = root->GetComponent<LayoutFields>();
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->Get("RestartBtn"), root->Find("Board/RestartBtn"));
  // The include's name replaces the nested root's name CoinBar, so the path is "Coins". Its field
  // attribute enters that root in the outer window's fields.
  EXPECT_EQ(fields->Get("CoinBar"), root->Find("Coins"));
  // The nested layout's own fields live on its own root.
  ASSERT_NE(root->Find("Coins")->GetComponent<LayoutFields>(), nullptr);
  EXPECT_EQ(root->Find("Coins")->GetComponent<LayoutFields>()->Get("Count"), root->Find("Coins/Count"));
  // The sprite was given as "Icons/Coin"; the image reports the last part of that path.
  EXPECT_EQ(root->Find("Coins")->GetComponent<ui::Image>()->GetSprite(), "Coin");

  // The include's pos overrides the nested root's; its anchors and size stay.
  const ScreenRect coins = root->Find("Coins")->GetComponent<RectTransform>()->GetScreenRect();
  // The pivot is the top edge and the anchor is the top of the screen, so a pos of -40 puts the
  // bar 40 pixels down.
  EXPECT_NEAR(coins.y, 40.0f, 1e-3f);
  EXPECT_NEAR(coins.w, 400.0f, 1e-3f);
  // The window's class binds its fields once by path.
  EXPECT_EQ(fields->Bind<Button>("Restart", "Board/RestartBtn"), root->Find("Board/RestartBtn")->GetComponent<Button>());
  // A path that leads nowhere gives null, so the caller has to check the result.
  EXPECT_EQ(fields->Bind("Nope", "Board/Missing"), nullptr);

  // A second copy is independent.
  SceneObject* second = lib.Instantiate("Panel", scene, canvasObject);
  ASSERT_NE(second, nullptr);
  // Distinct Board objects show that the copies share no part of the tree.
  EXPECT_NE(second->Find("Board"), root->Find("Board"));
}

TEST_F(LayoutLibraryTest, ReferencesResolveAcrossTheTree) {
  // References are paths from the object that holds them: ".." is the parent, and a leading slash
  // starts at the layout's root. The ScrollRect names objects that come later in the text, so its
  // references can be resolved only after the tree has been built.
  files["List"] = R"(<Layout>
  <Object name="List" size="600,800">
    <TouchArea/>
    <ScrollRect content="Viewport/Content" viewport="Viewport" horizontal="false" movement="clamped"/>
    <Object name="Viewport" anchors="stretch"><RectMask/>
      <Object name="Content" anchors="top-stretch" pivot="0.5,1" size="0,2000">
        <VerticalLayoutGroup spacing="10" padding="8" controlChildWidth="true" childForceExpandWidth="true"/>
      </Object>
    </Object>
    <Object name="Tabs"><ToggleGroup/>
      <Object name="A"><Image/><Toggle isOn="true" group=".." graphic="Check"/><Object name="Check"><Image/></Object></Object>
      <Object name="B"><Image/><Toggle group="/Tabs" graphic="Check"/><Object name="Check"><Image/></Object></Object>
    </Object>
  </Object>
</Layout>)";
  LayoutLibrary lib = Library();
  std::string error;
  SceneObject* root = lib.Instantiate("List", scene, canvasObject, &error);
  ASSERT_NE(root, nullptr) << error;
  ScrollRect* scroll = root->GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->GetContent(), root->Find("Viewport/Content")->GetComponent<RectTransform>());
  EXPECT_EQ(scroll->GetViewport(), root->Find("Viewport")->GetComponent<RectTransform>());
  EXPECT_EQ(scroll->GetMovementType(), ScrollRect::MovementType::Clamped);
  Toggle* a = root->Find("Tabs/A")->GetComponent<Toggle>();
  Toggle* b = root->Find("Tabs/B")->GetComponent<Toggle>();
  // Without this check, two toggles that both lack a group would pass the comparison below.
  ASSERT_NE(a->GetGroup(), nullptr);
  EXPECT_EQ(a->GetGroup(), b->GetGroup());
  // A starts on and B off, and each check mark's image follows its own toggle.
  EXPECT_TRUE(root->Find("Tabs/A/Check")->GetComponent<ui::Image>()->IsEnabled());
  EXPECT_FALSE(root->Find("Tabs/B/Check")->GetComponent<ui::Image>()->IsEnabled());
  // Turning B on makes the shared group turn A off.
  Tap(Center(root->Find("Tabs/B")));
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(a->IsOn());
  Tap(Center(root->Find("Tabs/B")));  // the last one on stays on
  EXPECT_TRUE(b->IsOn());
}

struct BadLayout {
  const char* name;
  // The line breaks matter, as they decide the line number expected in the message.
  const char* text;
  const char* expected;  // part of the message, after "UI/Bad.xml:"
};

TEST_F(LayoutLibraryTest, ErrorsNameTheFileTheLineAndTheReason) {
  const BadLayout cases[] = {
      {"bad attribute value", "<Layout>\n<Object name=\"A\">\n  <Image fillAmount=\"lots\"/>\n</Object>\n</Layout>",
       "3: <Image> attribute fillAmount: \"lots\" is not a number"},
      {"unknown attribute", "<Layout>\n<Object name=\"A\">\n\n  <Text colour=\"#FFFFFF\"/>\n</Object>\n</Layout>",
       "4: <Text>: unknown attribute colour"},
      {"unknown element", "<Layout>\n<Object name=\"A\">\n  <Sprite/>\n</Object>\n</Layout>", "3: unknown element <Sprite>"},
      {"bad number on an object", "<Layout>\n<Object name=\"A\" size=\"10,x\"/>\n</Layout>", "2: <Object> attribute size"},
      {"bad enum", "<Layout>\n<Object name=\"A\"><Image type=\"tiled\"/></Object>\n</Layout>",
       "2: <Image> attribute type: \"tiled\" is not one of simple, sliced, filled"},
      {"missing nested layout", "<Layout>\n<Object name=\"A\">\n<Include layout=\"Nowhere\"/>\n</Object>\n</Layout>",
       "3: nested layout \"Nowhere\": no layout file for key \"Nowhere\""},
      {"object without a name", "<Layout>\n<Object>\n</Object>\n</Layout>", "2: <Object>: an <Object> needs a name"},
      {"broken XML", "<Layout>\n<Object name=\"A\">\n</Layout>", "3: not well-formed XML"},
      {"two roots", "<Layout><Object name=\"A\"/>\n<Object name=\"B\"/></Layout>", "2: a layout has one root element"},
      // Values the components would clamp are refused, so a typing error never passes unseen.
      {"fill beyond full", "<Layout>\n<Object name=\"A\"><Image type=\"filled\" fillAmount=\"1.5\"/></Object>\n</Layout>",
       "2: <Image> attribute fillAmount: must be 0..1"},
      {"negative fill", "<Layout>\n<Object name=\"A\"><Image fillAmount=\"-0.1\"/></Object>\n</Layout>",
       "2: <Image> attribute fillAmount: must be 0..1"},
      {"group alpha above one", "<Layout>\n<Object name=\"A\"><CanvasGroup alpha=\"2\"/></Object>\n</Layout>",
       "2: <CanvasGroup> attribute alpha: must be 0..1"},
      {"slider value past max",
       "<Layout>\n<Object name=\"A\"><Slider min=\"0\" max=\"100\" value=\"120\"/></Object>\n</Layout>",
       "2: <Slider> attribute value: must lie from min to max"},
      {"slider value below the default min", "<Layout>\n<Object name=\"A\"><Slider value=\"-1\"/></Object>\n</Layout>",
       "2: <Slider> attribute value: must lie from min to max"},
      {"fill origin out of range", "<Layout>\n<Object name=\"A\"><Image fillOrigin=\"4\"/></Object>\n</Layout>",
       "2: <Image> attribute fillOrigin: must be 0..3"},
  };
  for (const BadLayout& c : cases) {
    SCOPED_TRACE(c.name);
    files["Bad"] = c.text;
    const std::string error = LoadError("Bad");
    // Searching for name, line and reason as one string proves that they stand together. Some
    // cases give only the start of the reason and leave the rest of the wording free.
    EXPECT_NE(error.find(std::string("UI/Bad.xml:") + c.expected), std::string::npos) << error;
  }
}

TEST_F(LayoutLibraryTest, ErrorsInNestedLayoutsNameBothFiles) {
  files["Outer"] = "<Layout>\n<Object name=\"A\">\n  <Include layout=\"Inner\"/>\n</Object>\n</Layout>";
  files["Inner"] = "<Layout>\n<Object name=\"B\">\n  <Image color=\"red\"/>\n</Object>\n</Layout>";
  const std::string error = LoadError("Outer");
  EXPECT_NE(error.find("UI/Outer.xml:3"), std::string::npos) << error;
  EXPECT_NE(error.find("UI/Inner.xml:3: <Image> attribute color"), std::string::npos) << error;

  // A layout that includes itself must end in an error rather than nest without end.
  files["Loop"] = "<Layout><Object name=\"A\"><Include layout=\"Loop\"/></Object></Layout>";
  EXPECT_NE(LoadError("Loop").find("includes itself"), std::string::npos);
}

TEST_F(LayoutLibraryTest, AMissingReferenceFailsTheInstantiation) {
  // The XML and its attributes are well formed; only the path in content has no object behind it.
  files["Ref"] = "<Layout>\n<Object name=\"A\">\n  <ScrollRect content=\"Nope\"/>\n</Object>\n</Layout>";
  LayoutLibrary lib = Library();
  std::string error;
  EXPECT_EQ(lib.Instantiate("Ref", scene, canvasObject, &error), nullptr);
  // The line is that of the <ScrollRect> holding the reference.
  EXPECT_NE(error.find("UI/Ref.xml:3: no object at \"Nope\""), std::string::npos) << error;
}

TEST_F(LayoutLibraryTest, LoadsFilesByKeyThroughTheAssetLoader) {
  const std::filesystem::path dir = std::filesystem::path(CUBEMERGE_BINARY_DIR) / "test_ui_layouts";
  std::filesystem::create_directories(dir / "UI/UIWindow");
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the library reads it.
  std::ofstream(dir / "UI/UIWindow/UITestPanel.xml") << "<Layout>\n<Object name=\"UITestPanel\">\n<Image borderWidth=\"-\"/>\n</Object>\n</Layout>\n";
  AssetLoaderDesc desc;
  desc.basePath = dir;
  AssetLoader assets(desc);
  LayoutLibrary lib(assets);
  std::string error;
  // The key is the path below the base directory without its extension.
  EXPECT_EQ(lib.Instantiate("UI/UIWindow/UITestPanel", scene, canvasObject, &error), nullptr);
  EXPECT_NE(error.find("UITestPanel.xml:3: <Image> attribute borderWidth"), std::string::npos) << error;

  // Overwrites the faulty file. The same library must now succeed, so a failed load may not be
  // remembered under its key.
  std::ofstream(dir / "UI/UIWindow/UITestPanel.xml") << "<Layout>\n<Object name=\"UITestPanel\"><Image/></Object>\n</Layout>\n";
  SceneObject* root = lib.Instantiate("UI/UIWindow/UITestPanel", scene, canvasObject, &error);
  ASSERT_NE(root, nullptr) << error;
  EXPECT_EQ(root->GetName(), "UITestPanel");
}

}  // namespace uitest
