// Toggles, toggle groups and sliders driven by touches.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace uitest {

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, ToggleFlipsAndShowsItsCheckMark) {
  SceneObject* obj = Target("Sound", nullptr, {0, 0}, {200, 100});
  Toggle* toggle = obj->AddComponent<Toggle>();
  auto* check = Rect("Check", obj, {0, 0}, {50, 50})->AddComponent<ui::Image>();
  toggle->SetGraphic(check);
  std::vector<bool> changes;
  toggle->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });
  // The toggle starts off, and its mark is hidden as soon as it is assigned, before any change
  // event.
  EXPECT_FALSE(check->IsEnabled());
  Tap(Center(obj));
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(check->IsEnabled());
  Tap(Center(obj));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // Two taps have brought the toggle back to off, so a tap that still worked would turn it on.
  toggle->SetInteractable(false);
  Tap(Center(obj));
  EXPECT_FALSE(toggle->IsOn());
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  SceneObject* tabs = Rect("Tabs", nullptr, {0, 0}, {600, 100});
  ToggleGroup* group = tabs->AddComponent<ToggleGroup>();
  std::vector<Toggle*> t;
  for (int i = 0; i < 3; ++i) {
    t.push_back(Target(Named("T", i), tabs, {-200.0f + 200.0f * i, 0}, {180, 100})->AddComponent<Toggle>());
    // Joining the group is what links the toggles; being children of its object is not relied on
    // here.
    t.back()->SetGroup(group);
  }
  t[0]->SetIsOn(true);
  // Turning one on switches off the one that was on before.
  Tap(Center(&t[2]->GetObject()));
  EXPECT_FALSE(t[0]->IsOn());
  EXPECT_TRUE(t[2]->IsOn());
  Tap(Center(&t[2]->GetObject()));
  EXPECT_TRUE(t[2]->IsOn());  // the last one on stays on
  // With this allowed, tapping the toggle that is on leaves the group with none on.
  group->SetAllowSwitchOff(true);
  Tap(Center(&t[2]->GetObject()));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAndMovesItsFill) {
  SceneObject* obj = Target("Volume", nullptr, {0, 0}, {800, 60});
  Slider* slider = obj->AddComponent<Slider>();
  SceneObject* area = Rect("Fill Area", obj, {0, 0}, {0, 0});
  // Makes the area as large as the slider, so the width of the fill can be measured against the
  // full 800 units.
  area->GetComponent<RectTransform>()->Stretch();
  RectTransform* fill = Rect("Fill", area, {0, 0}, {0, 0})->GetComponent<RectTransform>();
  slider->SetFillRect(fill);
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  std::vector<float> values;
  slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
  // The slider spans x 140..940 on screen.
  Touch({140 + 800 * 0.3f, 960}, PointerPhase::Began);
  // The press alone sets the value, without a drag: 0.3 of the range 0 to 10.
  EXPECT_EQ(slider->GetValue(), 3.0f);
  Touch({140 + 800 * 0.74f, 960}, PointerPhase::Moved);
  // Far beyond the right end, so the value is held at the maximum of 10.
  Touch({2000, 960}, PointerPhase::Moved);
  Touch({2000, 960}, PointerPhase::Ended);
  // 0.74 gives 7.4, rounded to 7 by whole numbers. Releasing at the same place reports no further
  // change.
  EXPECT_EQ(values, (std::vector<float>{3.0f, 7.0f, 10.0f}));
  EXPECT_EQ(fill->GetAnchorMax().x, 1.0f);
  slider->SetValue(5.0f);
  // The value moves the fill's right anchor: 5 of 10 covers half of the 800.
  EXPECT_NEAR(fill->GetScreenRect().w, 400.0f, 1e-3f);
  // NaN must not be stored, as it would spread into the fill's layout. The value reads back as 0,
  // the lower end of the range.
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(slider->GetValue(), 0.0f);
}

}  // namespace uitest
