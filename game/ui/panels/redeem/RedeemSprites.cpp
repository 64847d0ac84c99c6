/*
 * Draws the pictures of the redeem windows in code, by sprite name. Register ties each atlas name
 * to one of four generator functions. A generator parses the sprite name, returns false for a name
 * it does not know, and hands the rest to a drawing function that replaces the output image. The
 * drawing functions index the per-game tables without a check, so the parsing in front of them is
 * what keeps the type in range. Letters go through StampText, and a game's tint comes from
 * GameColor.
 */
#include "game/ui/panels/redeem/RedeemSprites.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"
#include "game/config/ConstData.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/AwardType.h"

namespace {
using engine::Color;
using engine::Image;
using glm::vec2;
namespace paint = engine::paint;

// One colour per game, far enough apart to tell the three tabs apart at a glance.
constexpr uint32_t kGameColors[AwardTypes::kCount] = {0xF4511E, 0x43A047, 0xFFB300, 0x1E88E5,
                                                      0x8E24AA, 0x00ACC1, 0x546E7A, 0xD81B60};
// The letters on the badges (a game's initials, never its logo).
constexpr const char* kInitials[AwardTypes::kCount] = {"F", "R", "P", "M", "L", "G", "C", "L"};

// Text centred on c, shrunk until it fits maxWidth, with an outline.
void StampText(paint::Painter& painter, std::string_view text, vec2 c, float maxWidth, int maxSize, Color fill,
               Color outline) {
  engine::FontLibrary& fonts = engine::DefaultFontLibrary();
  std::vector<uint32_t> cps;
  engine::DecodeUtf8(text, cps);
  std::vector<uint8_t> slots(cps.size());
  std::vector<uint32_t> glyphs(cps.size());
  // Font slot and glyph are looked up once per character, because the fitting loop below may
  // measure the text at many sizes.
  for (size_t i = 0; i < cps.size(); ++i) fonts.FindGlyph(engine::FontFace::Bold, cps[i], slots[i], glyphs[i]);
  auto width = [&](int s) {
    float w = 0;
    for (size_t i = 0; i < cps.size(); ++i) w += fonts.Advance(slots[i], glyphs[i], float(s));
    return w;
  };
  // The size drops one step at a time and stops at 8, even when the text is still wider than
  // maxWidth.
  int size = maxSize;
  while (size > 8 && width(size) > maxWidth) --size;
  const float ascent = fonts.Ascent(uint8_t(engine::FontFace::Bold), float(size));
  // Centres the letters by eye: their height is taken as 0.75 of the ascent, and half of that lies
  // below c.y. An ascent of 40 puts the baseline 15 pixels under the centre.
  const float baseline = c.y + ascent * 0.75f * 0.5f;
  const float ow = std::max(1.0f, float(size) * 0.07f);
  // The outline of the whole text is stamped before any fill. Done letter by letter, an outline
  // would cover the edge of the letter before it.
  for (int pass = 0; pass < 2; ++pass) {
    float x = c.x - width(size) * 0.5f;
    for (size_t i = 0; i < cps.size(); ++i) {
      engine::GlyphBitmap g;
      // A glyph with no picture, such as a space, is skipped, but x still advances so the spacing
      // matches the measured width.
      if (fonts.Rasterize(slots[i], glyphs[i], size, pass == 0 ? ow : 0.0f, g) && !g.image.Empty())
        painter.Stamp(g.image, int(std::lround(x)) + g.left, int(std::lround(baseline)) - g.top,
                      pass == 0 ? outline : fill);
      x += fonts.Advance(slots[i], glyphs[i], float(size));
    }
  }
}

// The match is exact and case-sensitive. Callers must test for -1 before they use the result as an
// index.
int GameOf(std::string_view name) {
  for (int t = 0; t < AwardTypes::kCount; ++t)
    if (name == AwardTypes::kNames[static_cast<size_t>(t)]) return t;
  return -1;
}

bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  // from_chars stops at the first character it cannot use, so the end pointer is compared too:
  // "12" passes and "12a" fails. A number too large for int fails through ec.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

void HeadBadge(Image& out, int type) {
  out = Image(160, 160);
  paint::Painter p(out);
  const vec2 c(80, 80);
  const Color base = RedeemSprites::GameColor(type);
  // The shadow comes first, 4 pixels lower than the badge, so that the disc painted next covers
  // all but its lower edge.
  p.Shadow([&](vec2 q) { return paint::Circle(q, c + vec2(0, 4), 70); }, Color(0, 0, 0, 0.35f), 6);
  p.LitShape([&](vec2 q) { return paint::Circle(q, c, 70); }, base, paint::kIconStroke, 10, 150);
  // The absolute distance to the circle less 2 turns a disc into a ring, filled between radius 54
  // and 58.
  p.Fill([&](vec2 q) { return std::fabs(paint::Circle(q, c, 56)) - 2.0f; }, Color::White(), 0.5f);
  StampText(p, kInitials[type], c, 90, 84, Color::White(), base.Scaled(0.45f));
}

void Band(Image& out, int type) {
  out = Image(256, 128);
  paint::Painter p(out);
  const Color base = RedeemSprites::GameColor(type);
  p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(128, 64), vec2(124, 60), 28); },
         paint::VerticalPaint(base.Scaled(1.15f), base.Scaled(0.8f), 4, 124));
  for (int i = 0; i < 5; ++i) {
    // The dots zigzag: x runs 30, 80, 130, 180, 230 while y alternates between 40 and 84.
    const vec2 dot(30.0f + i * 50.0f, 40.0f + (i % 2) * 44.0f);
    p.Fill([&](vec2 q) { return paint::Circle(q, dot, 14); }, Color::White(), 0.12f);
  }
}

void CoinStack(Image& out, int type) {
  out = Image(160, 160);
  paint::Painter p(out);
  const Color base = RedeemSprites::GameColor(type);
  // Goes from the upper layer at y 60 to the lowest at y 112. The layers are 40 high and 26 apart,
  // so each one overlaps the layer above it by 14 pixels.
  for (int i = 2; i >= 0; --i) {
    const vec2 c(80, 112.0f - i * 26.0f);
    p.LitShape([&](vec2 q) { return paint::RoundBox(q, c, vec2(58, 20), 20); }, base, paint::kIconStroke, c.y - 20, c.y + 20);
  }
  const vec2 top(80, 60);
  p.LitShape([&](vec2 q) { return paint::Circle(q, top, 44); }, Color::Hex(0xFFD54F), paint::kIconStroke, 16, 104);
  StampText(p, kInitials[type], top, 50, 52, Color::White(), base.Scaled(0.5f));
}

Color GradeColor(char grade) {
  switch (grade) {
    case 'S': return Color::Hex(0xF08C00);
    case 'A': return Color::Hex(0x8E44AD);
    // Grade B lands here; the generators let only B, A and S through.
    default: return Color::Hex(0x1E88E5);
  }
}

void SkinCard(Image& out, int type, int index) {
  out = Image(192, 256);
  paint::Painter p(out);
  const Color base = RedeemSprites::GameColor(type);
  const vec2 c(96, 128);
  // The darker box is 8 pixels larger on each side than the one painted over it, which leaves a
  // rim around the card.
  p.Fill([&](vec2 q) { return paint::RoundBox(q, c, vec2(90, 122), 22); }, base.Scaled(0.55f));
  p.Fill([&](vec2 q) { return paint::RoundBox(q, c, vec2(82, 114), 18); },
         paint::VerticalPaint(base.Scaled(1.2f), base.Scaled(0.85f), 14, 242));
  // A plain figure shape: head and shoulders, the same for every game.
  p.Fill([&](vec2 q) { return paint::Circle(q, vec2(96, 98), 30); }, Color::White(), 0.85f);
  p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(96, 170), vec2(50, 30), 26); }, Color::White(), 0.85f);
  const vec2 tag(150, 42);
  p.Fill([&](vec2 q) { return paint::Circle(q, tag, 28); }, Color::White());
  StampText(p, std::to_string(index + 1), tag, 40, 38, base.Scaled(0.7f), Color::White());
  StampText(p, kInitials[type], vec2(40, 42), 40, 36, Color::White(), base.Scaled(0.45f));
}

void GradeBack(Image& out, char grade) {
  out = Image(200, 264);
  paint::Painter p(out);
  const Color base = GradeColor(grade);
  const vec2 c(100, 132);
  p.Fill([&](vec2 q) { return paint::RoundBox(q, c, vec2(96, 128), 26); }, base.Scaled(0.6f));
  p.Fill([&](vec2 q) { return paint::RoundBox(q, c, vec2(88, 120), 22); },
         paint::VerticalPaint(base.Scaled(1.25f), base, 12, 252));
}

void GradeBadge(Image& out, char grade) {
  out = Image(96, 96);
  paint::Painter p(out);
  const Color base = GradeColor(grade);
  // The corners must stay in order around the outline, from the top middle round to the tip at
  // (48, 90) and back up.
  const std::vector<vec2> shield = {{48, 6}, {88, 20}, {82, 62}, {48, 90}, {14, 62}, {8, 20}};
  p.LitShape([&](vec2 q) { return paint::Polygon(q, shield); }, base, 5, 6, 90);
  StampText(p, std::string(1, grade), vec2(48, 46), 50, 48, Color::White(), base.Scaled(0.45f));
}

void CardIcon(Image& out, int n) {
  out = Image(160, 112);
  paint::Painter p(out);
  // Multiplying by 7 spreads neighbouring cards over the colour wheel: n = 1, 2, 3 give steps 7,
  // 14, 3. As 7 and 18 share no factor, the numbers 1 to 18 get 18 different hues.
  const float hue = float((n * 7) % 18) / 18.0f;
  // Three clamped ramps turn the hue into red, green and blue. Hue 0 gives 1, 0, 0, which the next
  // step squeezes into 0.8, 0.2, 0.2 so no card is glaring.
  const float r = std::clamp(std::fabs(hue * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
  const float g = std::clamp(2.0f - std::fabs(hue * 6.0f - 2.0f), 0.0f, 1.0f);
  const float b = std::clamp(2.0f - std::fabs(hue * 6.0f - 4.0f), 0.0f, 1.0f);
  const Color base(0.2f + r * 0.6f, 0.2f + g * 0.6f, 0.2f + b * 0.6f, 1.0f);
  const vec2 c(80, 56);
  p.LitShape([&](vec2 q) { return paint::RoundBox(q, c, vec2(74, 50), 12); }, base, 5, 6, 106);
  p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(80, 34), vec2(70, 8), 0); }, base.Scaled(0.5f));
  p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(36, 66), vec2(14, 10), 3); }, Color::Hex(0xFFD54F));
  p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(104, 84), vec2(36, 4), 2); }, Color::White(), 0.8f);
}

std::string SkinAtlasName() {
  // An empty name counts as not set, just like constant data that is not loaded.
  // RedeemWindow::ShowItemView makes the same choice when it asks for sprites, so change both
  // together.
  const ConstData* cd = GameConfigMgr::constData ? GameConfigMgr::constData.get() : nullptr;
  return cd && !cd->SkinAtlas.empty() ? cd->SkinAtlas : RedeemSprites::kSkinAtlas;
}
std::string LevelAtlasName() {
  const ConstData* cd = GameConfigMgr::constData ? GameConfigMgr::constData.get() : nullptr;
  return cd && !cd->SkinLevelAtlas.empty() ? cd->SkinLevelAtlas : RedeemSprites::kLevelAtlas;
}
}  // namespace

engine::Color RedeemSprites::GameColor(int type) {
  // An invalid type gets a neutral grey instead of an index outside the table.
  return Color::Hex(AwardTypes::IsValid(type) ? kGameColors[type] : 0x9E9E9E);
}

std::string RedeemSprites::Game(int type) { return AwardTypes::Name(type); }

void RedeemSprites::Register(engine::SpriteAtlasService& atlases) {
  // The HasAtlas tests make repeated calls harmless. They also cover the loops below, where both
  // names are equal if the constant data gives no other one. A call after that data has loaded
  // adds the configured names.
  if (!atlases.HasAtlas(kAtlas)) atlases.RegisterAtlas(kAtlas, &RedeemSprites::Generate);
  if (!atlases.HasAtlas(kCardIconAtlas)) atlases.RegisterAtlas(kCardIconAtlas, &RedeemSprites::GenerateCardIcon);
  for (const std::string& name : {std::string(kSkinAtlas), SkinAtlasName()})
    if (!atlases.HasAtlas(name)) atlases.RegisterAtlas(name, &RedeemSprites::GenerateSkin);
  for (const std::string& name : {std::string(kLevelAtlas), LevelAtlasName()})
    if (!atlases.HasAtlas(name)) atlases.RegisterAtlas(name, &RedeemSprites::GenerateLevel);
}

bool RedeemSprites::Generate(std::string_view sprite, Image& out, engine::SpriteBorder& border) {
  border = {};
  // Gives the game behind a prefix, or -1 if either part does not match, so the three kinds can be
  // tried in turn.
  auto game = [&](std::string_view prefix) {
    return sprite.substr(0, prefix.size()) == prefix ? GameOf(sprite.substr(prefix.size())) : -1;
  };
  if (int t = game("Head_"); t >= 0) {
    HeadBadge(out, t);
    return true;
  }
  if (int t = game("BG_"); t >= 0) {
    Band(out, t);
    // The rounded corners end 32 pixels in (margin 4 plus radius 28), so a border of 40 keeps them
    // whole when the band is stretched.
    border = {40, 40, 40, 40};
    return true;
  }
  if (int t = game("Coin_"); t >= 0) {
    CoinStack(out, t);
    return true;
  }
  return false;
}

bool RedeemSprites::GenerateSkin(std::string_view sprite, Image& out, engine::SpriteBorder& border) {
  border = {};
  // Card backs are tested first, since "BG_B" would otherwise be split into a game "BG" and a
  // number "B" and be refused.
  if (sprite.size() == 4 && sprite.substr(0, 3) == "BG_" && (sprite[3] == 'B' || sprite[3] == 'A' || sprite[3] == 'S')) {
    GradeBack(out, sprite[3]);
    return true;
  }
  // Splitting at the last underscore leaves any earlier ones in the game's name.
  const size_t cut = sprite.rfind('_');
  if (cut == std::string_view::npos) return false;
  const int type = GameOf(sprite.substr(0, cut));
  int index = 0;
  // The card prints index + 1, so the limit of 98 keeps the number to two digits.
  if (type < 0 || !ParseInt(sprite.substr(cut + 1), index) || index < 0 || index > 98) return false;
  SkinCard(out, type, index);
  return true;
}

bool RedeemSprites::GenerateLevel(std::string_view sprite, Image& out, engine::SpriteBorder& border) {
  border = {};
  if (sprite.size() != 7 || sprite.substr(0, 6) != "Level_") return false;
  const char grade = sprite[6];
  if (grade != 'B' && grade != 'A' && grade != 'S') return false;
  GradeBadge(out, grade);
  return true;
}

bool RedeemSprites::GenerateCardIcon(std::string_view sprite, Image& out, engine::SpriteBorder& border) {
  border = {};
  constexpr std::string_view prefix = "icon_x_";
  int n = 0;
  if (sprite.substr(0, prefix.size()) != prefix || !ParseInt(sprite.substr(prefix.size()), n) || n < 1 || n > kCardIcons)
    return false;
  CardIcon(out, n);
  return true;
}
