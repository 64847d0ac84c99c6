/*
 * Checks how sprites are made on demand, packed into texture pages and found again by handle. A
 * lookup by atlas and sprite name yields a handle, the handle yields the sprite's info, and that
 * info names a page and a uv rectangle through which the tests read the actual pixels. Names that
 * cannot be resolved lead to a magenta placeholder instead of an error. The cube tests also call
 * the generator functions directly, without a service or pages.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteGen.h"
#include "engine/render/TexturePages.h"

namespace engine {
namespace {

TEST(SpriteAtlasTest, ASpriteIsGeneratedOnceAndReturnedAgain) {
  TexturePages pages;
  SpriteAtlasService atlases(pages);
  SpriteHandle a = atlases.Find("Icons", "Coin");
  // The counter is what shows caching: equal handles alone would not reveal a picture that was
  // drawn a second time.
  EXPECT_EQ(atlases.GeneratedCount(), 1);
  SpriteHandle b = atlases.Find("Icons", "Coin");
  EXPECT_EQ(a, b);
  EXPECT_EQ(atlases.GeneratedCount(), 1);
  const SpriteInfo& info = atlases.Get(a);
  EXPECT_EQ(info.width, 128);
  EXPECT_FALSE(info.placeholder);
  // The picture is really in the page at its uv: the coin's centre is opaque gold.
  const TexturePage* page = pages.Get(info.page);
  ASSERT_NE(page, nullptr);
  // The uv holds two opposite corners as fractions of the page, x and y for one, z and w for the
  // other. Their average times the page size is the sprite's middle pixel.
  int cx = int((info.uv.x + info.uv.z) * 0.5f * float(page->image.width));
  int cy = int((info.uv.y + info.uv.w) * 0.5f * float(page->image.height));
  Color c = page->image.GetPixel(cx, cy);
  EXPECT_GT(c.a, 0.99f);
  EXPECT_GT(c.r, c.b);
}

TEST(SpriteAtlasTest, EveryCatalogueSpriteExists) {
  TexturePages pages;
  SpriteAtlasService atlases(pages);
  const char* icons[] = {"Coin", "Gem", "Dollar", "GiftCard", "Star", "Ticket", "ScratchCard", "PrizeBox",
                         "Wheel", "Gear", "Lock", "Hand", "PlayBadge", "Close", "Check", "Arrow"};
  for (const char* n : icons) EXPECT_FALSE(atlases.Get(atlases.Find("Icons", n)).placeholder) << n;
  const char* ui[] = {"Panel", "ButtonGreen", "ButtonOrange", "ButtonGrey", "BarBack", "BarFill", "Circle", "White", "RoundRect"};
  for (const char* n : ui) EXPECT_FALSE(atlases.Get(atlases.Find("UI", n)).placeholder) << n;
  // Cube names carry a number, which may be negative or above 12. Trailing characters are refused,
  // as the next test shows with "Cube1x".
  for (const char* n : {"Cube1", "Cube12", "Cube13", "Cube20", "Cube-2", "Card"})
    EXPECT_FALSE(atlases.Get(atlases.Find("Cubes", n)).placeholder) << n;
  // Nine-slice borders come with the sprite.
  const SpriteInfo& panel = atlases.Get(atlases.Find("UI", "Panel"));
  EXPECT_EQ(panel.border.left, 56.0f);
  EXPECT_EQ(panel.border.bottom, 56.0f);
}

TEST(SpriteAtlasTest, UnknownNamesGiveTheSamePlaceholderWithoutCrashing) {
  TexturePages pages;
  SpriteAtlasService atlases(pages);
  SpriteHandle a = atlases.Find("Icons", "NoSuchIcon");
  SpriteHandle b = atlases.Find("NoSuchAtlas", "Coin");
  SpriteHandle c = atlases.Find("Cubes", "Cube1x");
  EXPECT_TRUE(a.IsValid());
  // Three different failures share one handle: an unknown sprite in a known atlas, an unknown
  // atlas, and a malformed cube number.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_TRUE(atlases.Get(a).placeholder);
  // A default handle and an index far out of range must also resolve to the placeholder, so
  // callers can pass on a handle without checking it first.
  EXPECT_TRUE(atlases.Get(SpriteHandle{}).placeholder);
  EXPECT_TRUE(atlases.Get(SpriteHandle{9999}).placeholder);
  // The placeholder does not count as a generated sprite.
  EXPECT_EQ(atlases.GeneratedCount(), 0);
  // Magenta.
  const SpriteInfo& info = atlases.Get(a);
  const TexturePage* page = pages.Get(info.page);
  Color px = page->image.GetPixel(int(info.uv.x * float(page->image.width)) + 1, int(info.uv.y * float(page->image.height)) + 1);
  EXPECT_GT(px.r, 0.9f);
  EXPECT_LT(px.g, 0.1f);
  EXPECT_GT(px.b, 0.9f);
}

TEST(SpriteAtlasTest, CubeLabelsAndColoursFollowTheNumber) {
  // The label is 2 to the power of the number, shortened in steps of 1024: 9 gives 512, 10 gives
  // 1024 shown as "1K", and 19 gives 512 * 1024 shown as "512K". Zero has no label and gives a
  // question mark.
  const std::pair<int, const char*> labels[] = {{1, "2"},    {2, "4"},   {9, "512"}, {10, "1K"}, {11, "2K"},
                                                {19, "512K"}, {20, "1M"}, {21, "2M"}, {30, "1B"}, {0, "?"}};
  for (auto [n, want] : labels) EXPECT_EQ(spritegen::CubeLabel(n), want) << n;
  EXPECT_EQ(spritegen::CubeColor(1), Color::Hex(0x4FC3F7));
  EXPECT_EQ(spritegen::CubeColor(12), Color::Hex(0x9575CD));
  // The colours start over after 12, so 13 looks like 1 and needs the gold edge to be told apart.
  EXPECT_EQ(spritegen::CubeColor(13), Color::Hex(0x4FC3F7));
  EXPECT_FALSE(spritegen::CubeHasGoldEdge(12));
  EXPECT_TRUE(spritegen::CubeHasGoldEdge(13));
  // The face of 13 shares the colour of 1 but its edge is gold, not the darker blue.
  Image one, thirteen;
  SpriteBorder border;
  ASSERT_TRUE(spritegen::Cubes("Cube1", one, border));
  ASSERT_TRUE(spritegen::Cubes("Cube13", thirteen, border));
  // Four pixels below the top of the image is still the edge, not the face. Gold has more red than
  // blue, the blue edge the reverse.
  Color e1 = one.GetPixel(128, 4), e13 = thirteen.GetPixel(128, 4);
  EXPECT_GT(e13.r, e13.b);
  EXPECT_GT(e1.b, e1.r);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SpriteAtlasTest, EachServiceKeepsItsPlaceholderInItsOwnPages) {
  TexturePages pagesA, pagesB;
  SpriteAtlasService a(pagesA), b(pagesB);
  const SpriteInfo& pa = a.Get(a.Find("X", "y"));
  const SpriteInfo& pb = b.Get(b.Find("X", "y"));
  ASSERT_NE(pagesA.Get(pa.page), nullptr);
  ASSERT_NE(pagesB.Get(pb.page), nullptr);
  // Reading the second service's pixel shows that its placeholder was really painted into its own
  // page, which a placeholder shared between services would miss. The uv is scaled by the page
  // size of 1024.
  EXPECT_GT(pagesB.Get(pb.page)->image.GetPixel(int(pb.uv.x * 1024) + 1, int(pb.uv.y * 1024) + 1).r, 0.9f);
}

}  // namespace
}  // namespace engine
