#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace uitest {

class UiRendererTest : public UiFixture {
 protected:
  // Records one pass and returns the clip rects of the recorded primitives' vertices, in order.
  std::vector<glm::vec4> Record() {
    batch.Begin(1080, 1920);
    renderer.Render(scene, batch);
    batch.End();
    std::vector<glm::vec4> clips;
    for (const UiVertex& v : batch.GetVertices()) clips.push_back(v.clip);
    return clips;
  }
  UiBatch batch;
  UiRenderer renderer;
};

TEST_F(UiRendererTest, DrawsVisibleGraphicsInOrderWithMasksAndGroups) {
  SceneObject* panel = Rect("Panel", nullptr, {0, 0}, {800, 800});
  panel->AddComponent<ui::Image>()->SetCornerRadius(48.0f);
  SceneObject* icon = Rect("Icon", panel, {0, 200}, {128, 128});
  icon->AddComponent<ui::Image>()->SetSprite("Icons", "Coin");
  SceneObject* label = Rect("Label", panel, {0, 0}, {600, 100});
  label->AddComponent<Text>()->SetText("Hello");
  Record();
  EXPECT_EQ(renderer.GetDrawnCount(), 3u);
  EXPECT_GE(batch.GetStats().primitives, 3);

  // A faded-out group draws nothing; the rest still draws.
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
  Record();
  EXPECT_EQ(renderer.GetDrawnCount(), 0u);
  panel->GetComponent<CanvasGroup>()->SetAlpha(1.0f);

  // A mask clips its children to its screen rect (the label, drawn last, clips itself too).
  label->SetActive(false);
  panel->AddComponent<RectMask>();
  const std::vector<glm::vec4> clips = Record();
  ASSERT_FALSE(clips.empty());
  EXPECT_NEAR(clips.back().x, 140.0f, 1e-2f);
  EXPECT_NEAR(clips.back().y, 560.0f, 1e-2f);
  EXPECT_NEAR(clips.back().z, 940.0f, 1e-2f);
  EXPECT_NEAR(clips.back().w, 1360.0f, 1e-2f);

  // Hidden objects and disabled graphics are skipped.
  EXPECT_EQ(renderer.GetDrawnCount(), 2u);
  label->SetActive(true);
  label->GetComponent<Text>()->SetEnabled(false);
  icon->SetActive(false);
  Record();
  EXPECT_EQ(renderer.GetDrawnCount(), 1u);
}

TEST_F(UiRendererTest, NestedCanvasWithHigherSortOrderDrawsLast) {
  SceneObject* popup = Rect("Popup", nullptr, {0, 0}, {200, 200});
  Canvas* c = popup->AddComponent<Canvas>();
  c->SetOverrideSorting(true);
  c->SetSortOrder(100);
  popup->AddComponent<ui::Image>()->SetColor(Color::Hex(0xFF0000));
  SceneObject* back = Rect("Back", nullptr, {0, 0}, {1080, 1920});
  back->AddComponent<ui::Image>()->SetColor(Color::Hex(0x0000FF));
  Record();
  ASSERT_EQ(renderer.GetDrawnCount(), 2u);
  const UiVertex& last = batch.GetVertices().back();
  EXPECT_EQ(last.color[0], 255);  // the red popup
  EXPECT_EQ(last.color[2], 0);
}

}  // namespace uitest
