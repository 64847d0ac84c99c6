#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/TexturePages.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/ScratchSurface.h"

namespace uitest {

// A 600x400 cover centred on the 1080x1920 screen (one canvas unit = one pixel), so its mask is
// 600x400 and mask pixel (x, y) sits at screen pixel (240 + x, 760 + y).
class ScratchSurfaceTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    object = Rect("Cover", nullptr, {0, 0}, {600, 400});
    surface = object->AddComponent<ScratchSurface>();
    surface->SetBrushSize(40.0f);  // radius 20 px
    surface->SetSoftness(0.5f);
    surface->OnProgress().AddListener([this](float p) {
      ++notified;
      lastProgress = p;
    });
  }
  static glm::vec2 Screen(float mx, float my) { return {240.0f + mx, 760.0f + my}; }
  // Local canvas units (pivot-relative, +y up) of mask pixel (mx, my).
  static glm::vec2 Local(float mx, float my) { return {mx - 300.0f, 200.0f - my}; }

  SceneObject* object = nullptr;
  ScratchSurface* surface = nullptr;
  int notified = 0;
  float lastProgress = -1.0f;
};

TEST_F(ScratchSurfaceTest, AFastFingerLeavesNoGapAndTheEdgeIsSoft) {
  // Two samples 500 px apart in one frame: the stamps in between must join up.
  events->FeedPointer(0, Screen(50, 200), PointerPhase::Began);
  Step();
  Touch(Screen(80, 200), PointerPhase::Moved);  // past the drag threshold
  Touch(Screen(550, 200), PointerPhase::Moved);
  Touch(Screen(550, 200), PointerPhase::Ended);
  for (int x = 50; x <= 550; x += 5) ASSERT_EQ(surface->GetCoverAt(x, 200), 0) << "gap at x " << x;
  // Inside the hard core nothing is left, across the soft rim some is, outside all of it.
  EXPECT_EQ(surface->GetCoverAt(300, 200 + 8), 0);
  const uint8_t rim = surface->GetCoverAt(300, 200 + 16);
  EXPECT_GT(rim, 0);
  EXPECT_LT(rim, 255);
  EXPECT_EQ(surface->GetCoverAt(300, 200 + 22), 255);
  EXPECT_GT(notified, 0);
}

TEST_F(ScratchSurfaceTest, ProgressCountsCellsOnceAndOnlyChangesAreTold) {
  EXPECT_EQ(surface->GetProgress(), 0.0f);
  // Wipe the top half row by row with a brush wider than the row spacing.
  for (int y = 0; y <= 200; y += 20) surface->EraseLine(Local(0, float(y)), Local(600, float(y)));
  EXPECT_NEAR(surface->GetProgress(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(lastProgress, surface->GetProgress());
  const float half = surface->GetProgress();
  const int told = notified;
  surface->EraseLine(Local(0, 100), Local(600, 100));  // already bare: nothing changes
  EXPECT_EQ(notified, told);
  EXPECT_EQ(surface->GetProgress(), half);
  for (int y = 200; y <= 400; y += 20) surface->EraseLine(Local(0, float(y)), Local(600, float(y)));
  EXPECT_FLOAT_EQ(surface->GetProgress(), 1.0f);
}

TEST_F(ScratchSurfaceTest, InstantOperationsAreSilentAndPauseStopsOnlyTheFinger) {
  surface->FillInstantly();
  EXPECT_FLOAT_EQ(surface->GetProgress(), 1.0f);
  EXPECT_EQ(surface->GetCoverAt(10, 10), 0);
  surface->Clear();
  EXPECT_FLOAT_EQ(surface->GetProgress(), 0.0f);
  EXPECT_EQ(surface->GetCoverAt(10, 10), 255);
  EXPECT_EQ(notified, 0);

  surface->SetPaused(true);
  Drag(Screen(100, 100), Screen(500, 100));
  EXPECT_EQ(surface->GetCoverAt(300, 100), 255);
  EXPECT_EQ(notified, 0);
  int done = 0;
  surface->AutoScratchCard({Local(100, 100), Local(500, 100)}, 6500.0f, [&done] { ++done; });
  Step(10);
  EXPECT_EQ(surface->GetCoverAt(300, 100), 0);
  EXPECT_EQ(done, 1);
}

TEST_F(ScratchSurfaceTest, AutoEraseMovesAtItsSpeedAndRunsItsActionOnce) {
  int done = 0;
  // 4000 units/s x 0.0125 s = 50 units a frame along a 400 + 200 unit path.
  surface->AutoScratchCard({Local(100, 100), Local(500, 100), Local(500, 300)}, 4000.0f, [&done] { ++done; });
  EXPECT_EQ(surface->GetBrushScale(), glm::vec2(2.0f, 2.0f));
  Step(4);  // 200 units: up to x = 300
  EXPECT_EQ(surface->GetCoverAt(280, 100), 0);
  EXPECT_EQ(surface->GetCoverAt(400, 100), 255);
  EXPECT_TRUE(surface->IsAutoScratching());
  Step(7);  // 550 units: on the second leg
  EXPECT_EQ(done, 0);
  EXPECT_EQ(surface->GetCoverAt(500, 240), 0);
  Step(2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(surface->IsAutoScratching());
  Step(10);
  EXPECT_EQ(done, 1);

  // A new run replaces the old one, whose action then never runs; so does Clear.
  int first = 0, second = 0;
  surface->AutoScratchCard({Local(0, 350), Local(600, 350)}, 1000.0f, [&first] { ++first; });
  Step(2);
  surface->AutoScratchCard({Local(0, 380), Local(600, 380)}, 1000.0f, [&second] { ++second; });
  Step(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  surface->AutoScratchCard({Local(0, 20), Local(600, 20)}, 1000.0f, [&first] { ++first; });
  surface->Clear();
  Step(60);
  EXPECT_EQ(first, 0);
}

TEST_F(ScratchSurfaceTest, DrawsOneQuadAndUploadsOnlyTheRowsThatChanged) {
  TexturePages pages;
  SpriteAtlasService atlases(pages);
  UiBatch batch(atlases, DefaultTextLayout());
  auto draw = [&] {
    batch.Begin(1080, 1920);
    surface->Draw(batch, UiDrawState{});
    batch.End();
  };
  draw();
  EXPECT_EQ(batch.GetStats().primitives, 1);
  EXPECT_EQ(batch.GetStats().vertices, 4);
  const uint32_t page = surface->GetPage();
  ASSERT_NE(page, 0u);
  int y0 = 0, y1 = 0;
  pages.TakeDirtyRows(page, y0, y1);
  EXPECT_EQ(y1 - y0, 400);  // the first upload is the whole cover
  ASSERT_NE(pages.Get(page), nullptr);
  EXPECT_EQ(pages.Get(page)->image.At(10, 10)[3], 255);

  surface->EraseLine(Local(100, 100), Local(500, 100));
  draw();
  pages.TakeDirtyRows(page, y0, y1);
  EXPECT_GE(y0, 100 - 21);
  EXPECT_LE(y1, 100 + 22);
  EXPECT_LT(y0, y1);
  EXPECT_EQ(pages.Get(page)->image.At(300, 100)[3], 0);
  draw();  // nothing changed since
  pages.TakeDirtyRows(page, y0, y1);
  EXPECT_EQ(y0, y1);

  const size_t before = pages.Count();
  scene.Destroy(object);
  Step();
  EXPECT_EQ(pages.Count(), before - 1);
  EXPECT_EQ(pages.Get(page), nullptr);
}

class ScratchSurfaceLayoutTest : public UiFixture {};

TEST_F(ScratchSurfaceLayoutTest, TheElementTakesItsBrushAndCoverAndRefusesBadValues) {
  std::map<std::string, std::string> files = {
      {"Card", "<Layout><Object name=\"Card\" size=\"200,100\">"
               "<ScratchSurface brushSize=\"80\" softness=\"0.25\" coverTop=\"#FF0000\" coverBottom=\"#FF0000\"/>"
               "</Object></Layout>"},
      {"Soft", "<Layout><Object name=\"A\">\n<ScratchSurface softness=\"2\"/></Object></Layout>"},
      {"Half", "<Layout><Object name=\"A\">\n<ScratchSurface coverTop=\"#FFFFFF\"/></Object></Layout>"},
  };
  LayoutLibrary lib([&files](std::string_view key) -> std::optional<LayoutSource> {
    auto it = files.find(std::string(key));
    if (it == files.end()) return std::nullopt;
    return LayoutSource{it->second, "UI/" + it->first + ".xml"};
  });
  std::string error;
  SceneObject* card = lib.Instantiate("Card", scene, canvasObject, &error);
  ASSERT_NE(card, nullptr) << error;
  auto* surface = card->GetComponent<ScratchSurface>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetBrushSize(), 80.0f);
  EXPECT_EQ(surface->GetSoftness(), 0.25f);
  TexturePages pages;
  SpriteAtlasService atlases(pages);
  UiBatch batch(atlases, DefaultTextLayout());
  batch.Begin(1080, 1920);
  surface->Draw(batch, UiDrawState{});
  batch.End();
  const uint8_t* px = pages.Get(surface->GetPage())->image.At(100, 50);
  EXPECT_GE(px[0], 250);  // red foil, specks and bands only lighten it
  EXPECT_LE(px[1], 80);
  scene.Destroy(card);
  Step();

  for (const auto& [key, expected] : {std::pair<const char*, const char*>{"Soft", "softness: must be 0..1"},
                                      {"Half", "coverTop and coverBottom go together"}}) {
    std::string why;
    EXPECT_EQ(lib.Load(key, &why), nullptr) << key;
    EXPECT_NE(why.find(expected), std::string::npos) << why;
  }
}

TEST(TexturePagesTest, AReusedIdNeverCarriesAnOldVersion) {
  TexturePages pages;
  const uint32_t a = pages.Create(16, 16, false);
  const uint64_t old = pages.Get(a)->version;
  pages.Release(a);
  const uint32_t b = pages.Create(16, 16, false);
  EXPECT_EQ(a, b);
  EXPECT_NE(pages.Get(b)->version, old);
  pages.MarkRowsDirty(b, 20, 30);  // past the last row: clipped to nothing
  int y0 = 0, y1 = 0;
  pages.TakeDirtyRows(b, y0, y1);
  EXPECT_EQ(y1 - y0, 16);  // still the first whole upload
}

}  // namespace uitest
