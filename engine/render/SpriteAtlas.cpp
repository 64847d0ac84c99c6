/*
 * Finds sprites by atlas and name, generating each on first request and packing it into a texture
 * page. Find checks the key cache, runs the atlas's generator on a miss, passes the picture to
 * Pack and caches the handle. Pack pads the picture, places it on a page and appends the
 * SpriteInfo that Get looks up by handle. Failed lookups and oversized pictures share one
 * placeholder, itself packed when first needed.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/render/SpriteGen.h"
#include "engine/render/TexturePages.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {
constexpr int kPageSize = 1024;
constexpr int kMipPageSize = 2048;

// Repeats the edge pixels of a sprite into its padding so filtering never samples a neighbour.
Image Extrude(const Image& src, int pad) {
  Image out(src.width + 2 * pad, src.height + 2 * pad);
  for (int y = 0; y < out.height; ++y) {
    // Clamping sends padding back to the nearest edge pixel: with pad 2 and width 128, x = 0 reads
    // column 0 and x = 131 reads column 127. src must not be empty, or the upper bound drops below
    // 0.
    int sy = std::clamp(y - pad, 0, src.height - 1);
    for (int x = 0; x < out.width; ++x) {
      int sx = std::clamp(x - pad, 0, src.width - 1);
      const uint8_t* s = src.At(sx, sy);
      uint8_t* d = out.At(x, y);
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = s[3];
    }
  }
  return out;
}
}  // namespace

struct SpriteAtlasService::Atlas {
  SpriteGenerator generator;
  bool mipmapped = false;
  std::vector<std::pair<uint32_t, ShelfPacker>> pages;
};

SpriteAtlasService::SpriteAtlasService(TexturePages& pages) : m_pages(pages) {
  RegisterAtlas("Cubes", spritegen::Cubes, true);
  RegisterAtlas("Icons", spritegen::Icons, false);
  RegisterAtlas("UI", spritegen::Ui, false);
}

// Defined here because unique_ptr needs the complete Atlas type to delete it.
SpriteAtlasService::~SpriteAtlasService() = default;

// Replacing an atlas leaves m_byKey alone, so names already looked up keep their earlier sprites.
void SpriteAtlasService::RegisterAtlas(std::string atlas, SpriteGenerator generator, bool mipmapped) {
  auto a = std::make_unique<Atlas>();
  a->generator = std::move(generator);
  a->mipmapped = mipmapped;
  m_atlases[std::move(atlas)] = std::move(a);
}

bool SpriteAtlasService::HasAtlas(std::string_view atlas) const {
  return m_atlases.find(std::string(atlas)) != m_atlases.end();
}

SpriteHandle SpriteAtlasService::Pack(const std::string& atlasName, const std::string& name, Image&& image,
                                      const SpriteBorder& border, bool mipmapped, bool placeholder) {
  Atlas* atlas = nullptr;
  if (auto it = m_atlases.find(atlasName); it != m_atlases.end()) atlas = it->second.get();
  if (!atlas) {
    if (!m_misc) m_misc = std::make_unique<Atlas>();
    atlas = m_misc.get();
  }
  // Smaller mip levels blend wider areas, so mipmapped pages need more padding: 8 pixels still
  // cover 1 pixel at level 3.
  const int pad = mipmapped ? 8 : 2;
  const int pageSize = mipmapped ? kMipPageSize : kPageSize;
  Image padded = Extrude(image, pad);
  if (padded.width > pageSize || padded.height > pageSize) {
    CM_LOG_WARN("ATLAS", "[%s/%s] sprite %dx%d is larger than a page; using the placeholder",
                atlasName.c_str(), name.c_str(), image.width, image.height);
    return Placeholder();
  }
  int x = 0, y = 0;
  uint32_t pageId = 0;
  for (auto& [id, packer] : atlas->pages)
    if (packer.Insert(padded.width, padded.height, x, y)) {
      pageId = id;
      break;
    }
  // Id 0 means no existing page had room. The size check above is why the insert into the new,
  // empty page goes unchecked.
  if (pageId == 0) {
    pageId = m_pages.Create(pageSize, pageSize, mipmapped);
    atlas->pages.emplace_back(pageId, ShelfPacker(pageSize, pageSize));
    atlas->pages.back().second.Insert(padded.width, padded.height, x, y);
  }
  m_pages.Write(pageId, padded, x, y);
  SpriteInfo info;
  info.atlas = atlasName;
  info.name = name;
  info.width = image.width;
  info.height = image.height;
  info.border = border;
  info.page = pageId;
  // The uv leaves out the padding: a 128 pixel icon placed at x = 0 with pad 2 spans 2/1024 to
  // 130/1024.
  const float inv = 1.0f / float(pageSize);
  info.uv = glm::vec4(float(x + pad) * inv, float(y + pad) * inv, float(x + pad + image.width) * inv,
                      float(y + pad + image.height) * inv);
  info.placeholder = placeholder;
  m_sprites.push_back(std::move(info));
  return SpriteHandle{uint32_t(m_sprites.size())};
}

// The 32x32 picture passes Pack's size check, so Pack cannot call back here endlessly.
SpriteHandle SpriteAtlasService::Placeholder() {
  if (!m_placeholder.IsValid())
    m_placeholder = Pack("", "placeholder", spritegen::Placeholder(), {}, false, true);
  return m_placeholder;
}

SpriteHandle SpriteAtlasService::Find(std::string_view atlas, std::string_view sprite) {
  m_keyScratch.assign(atlas);
  // The separator keeps "ab" + "c" apart from "a" + "bc".
  m_keyScratch.push_back('\x1F');
  m_keyScratch.append(sprite);
  if (auto it = m_byKey.find(m_keyScratch); it != m_byKey.end()) return it->second;
  std::string key = m_keyScratch;
  auto atlasIt = m_atlases.find(std::string(atlas));
  SpriteHandle handle;
  if (atlasIt != m_atlases.end()) {
    Image image;
    SpriteBorder border;
    if (atlasIt->second->generator(sprite, image, border) && !image.Empty()) {
      ++m_generated;
      handle = Pack(atlasIt->first, std::string(sprite), std::move(image), border, atlasIt->second->mipmapped, false);
    }
  }
  if (!handle.IsValid()) {
    CM_LOG_WARN("ATLAS", "no sprite \"%.*s\" in atlas \"%.*s\"; drawing a placeholder", int(sprite.size()),
                sprite.data(), int(atlas.size()), atlas.data());
    handle = Placeholder();
  }
  // Failures are cached too, so a missing name warns once and then returns the placeholder
  // directly.
  m_byKey.emplace(std::move(key), handle);
  return handle;
}

// The reference points into m_sprites, which may move when another sprite is packed, so it should
// not be held across a Find that can add one.
const SpriteInfo& SpriteAtlasService::Get(SpriteHandle handle) {
  if (handle.id == 0 || handle.id > m_sprites.size()) handle = Placeholder();
  return m_sprites[handle.id - 1];
}

SpriteAtlasService& DefaultSpriteAtlases() {
  static SpriteAtlasService atlases(DefaultTexturePages());
  return atlases;
}

}  // namespace engine
