/*
 * Feeds pointer events to one scale button, moves simulated time forward, and checks the button's
 * scale and how often its click listener ran. The fixture opens a window holding the button and
 * lets one frame pass before a test touches it. The first three tests call the button's handlers
 * directly, so each must send down, up or exit, and click itself; the last one sends a tap through
 * the event system instead.
 */
#include "game/ui/framework/ScaleButton.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "UiTestScene.h"

namespace {
class ScaleButtonTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    MakeManager();
    // The label stretches over the whole button, so it is no raycast target; a tap at the button's
    // centre then lands on the button's image.
    AddLayout("Test/Button",
              "<Layout><Object name=\"W\" anchors=\"stretch\">"
              "<Object name=\"Btn\" field=\"Btn\" size=\"300,120\"><Image/><ScaleButton/>"
              "<Object name=\"Label\" anchors=\"stretch\"><Text text=\"Go\" raycastTarget=\"false\"/></Object>"
              "</Object></Object></Layout>");
    window = mgr->CreateUIByPath("Test/Button", true);
    button = window->Find("Btn")->GetComponent<ScaleButton>();
    Frames(1);  // Start takes the resting scale
  }
  float Scale() const { return button->GetTransform().GetLocalScale().x; }
  engine::ui::PointerEventData e;
  engine::SceneObject* window = nullptr;
  ScaleButton* button = nullptr;
};

TEST_F(ScaleButtonTest, PressGrowsClickRunsAndSpringsBack) {
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  button->OnPointerDown(e);
  Run(0.12f);
  // 0.12 s is enough for the press to finish growing, so the scale is exactly 1.1 here and not
  // somewhere on the way.
  EXPECT_FLOAT_EQ(Scale(), 1.1f);
  button->OnPointerUp(e);
  button->OnPointerClick(e);
  EXPECT_EQ(clicks, 1);
  Run(0.12f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  // A later listener replaces the earlier one.
  int other = 0;
  button->onClick.AddListener([&other] { ++other; });
  button->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 1);
}

TEST_F(ScaleButtonTest, ReleaseOrLeavingSpringsBack) {
  // After 0.05 s the button is still growing, so the spring back starts from a scale between 1.0
  // and 1.1. The second round relies on the first having returned to 1.0.
  for (bool exitInstead : {false, true}) {
    SCOPED_TRACE(exitInstead);
    button->OnPointerDown(e);
    Run(0.05f);
    EXPECT_GT(Scale(), 1.0f);
    if (exitInstead)
      button->OnPointerExit(e);
    else
      button->OnPointerUp(e);
    Run(0.12f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
  }
}

TEST_F(ScaleButtonTest, NonInteractableIgnoresPressAndClickIsGreyAndStillSpringsBack) {
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  button->OnPointerDown(e);
  Run(0.05f);
  // Disabled while held down: the release that follows must still shrink the button, or it would
  // stay enlarged for as long as it is disabled.
  button->SetInteractable(false);
  EXPECT_FALSE(button->Interactable());
  EXPECT_NE(window->Find("Btn")->GetComponent<engine::ui::Image>()->GetTint(), engine::Color::White());
  button->OnPointerUp(e);
  Run(0.12f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  button->OnPointerDown(e);
  button->OnPointerClick(e);
  Run(0.12f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  EXPECT_EQ(window->Find("Btn/Label")->GetComponent<engine::ui::Text>()->GetTint(), engine::Color::White());
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScaleButtonTest, ATapThroughTheEventSystemClicks) {
  auto& events = scene.AddSystem<engine::ui::EventSystem>(engine::ui::EventSystem::kSystemOrder);
  events.SetScreenSize({1080.0f, 1920.0f});
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  const glm::vec2 at = engine::ui::RectTransform::Ensure(button->GetObject()).GetScreenCenter();
  events.FeedPointer(0, at, engine::ui::PointerPhase::Began);
  // A frame between the two phases lets the event system handle the press before the release
  // arrives.
  Frames(1);
  events.FeedPointer(0, at, engine::ui::PointerPhase::Ended);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}
}  // namespace
