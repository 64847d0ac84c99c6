/*
 * Turns asset keys into shared objects, made by a registered generator or read from a file below
 * the base folder. A key is normalized first, then looked up in the weak cache, then offered to
 * the generators, and only if none matches is it sought on disk. Asynchronous loads are the same
 * loads put off: Enqueue stores them and PumpCompletions runs them in order. Each request shares a
 * small state with its queue entry, and that is how a cancel reaches the queue.
 */
#include "engine/platform/AssetLoader.h"

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/scene/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kBuildPrefix = "Assets/Resources/";
constexpr const char* kTag = "ASSET";

// The error_code overload reports a missing or unreadable path as false instead of throwing.
bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

fs::path FindBasePath(const AssetLoaderDesc& desc) {
  // A given path is taken as it is, even if it does not exist; the constructor then only warns.
  if (!desc.basePath.empty()) return desc.basePath;
#ifdef CUBEMERGE_SOURCE_DIR
  {
    fs::path source = fs::path(CUBEMERGE_SOURCE_DIR) / "assets";
    if (IsDirectory(source)) return source;
  }
#endif
  if (char* base = SDL_GetBasePath()) {
    fs::path dir(base);
    SDL_free(base);
    // Installed next to the executable, or the executable sits in a build tree below the root.
    for (int depth = 0; depth < 5 && !dir.empty(); ++depth) {
      if (IsDirectory(dir / "assets")) return dir / "assets";
      // SDL's path ends in a separator, so the first step up only strips that. From
      // "/g/build/bin/" the five rounds try bin twice, then build, g and the root.
      fs::path parent = dir.parent_path();
      if (parent == dir) break;
      dir = parent;
    }
  }
  return fs::path("assets");
}

// True when inner is base itself or lies below it, after resolving symlinks.
bool IsInside(const fs::path& base, const fs::path& inner) {
  std::error_code ec;
  fs::path b = fs::weakly_canonical(base, ec);
  if (ec) return false;
  fs::path i = fs::weakly_canonical(inner, ec);
  if (ec) return false;
  auto bIt = b.begin();
  auto iIt = i.begin();
  // Compares whole path components, not characters, so "/g/assets2/x" does not count as lying
  // inside "/g/assets".
  for (; bIt != b.end(); ++bIt, ++iIt) {
    if (bIt->empty()) continue;  // trailing separator
    if (iIt == i.end() || *bIt != *iIt) return false;
  }
  return true;
}
}  // namespace

AssetRequest& AssetRequest::operator=(AssetRequest&& other) noexcept {
  if (this != &other) {
    Cancel();
    m_state = std::move(other.m_state);
  }
  return *this;
}

void AssetRequest::Cancel() {
  // The queue entry stays where it is and is skipped at the next pump; until then PendingCount
  // still includes it.
  if (m_state) m_state->cancelled = true;
  m_state.reset();
}

bool AssetRequest::IsPending() const { return m_state && !m_state->cancelled && !m_state->done; }

// FindBasePath reads m_desc because desc has been moved from, so m_desc must stay declared ahead
// of m_basePath.
AssetLoader::AssetLoader(AssetLoaderDesc desc) : m_desc(std::move(desc)), m_basePath(FindBasePath(m_desc)) {
  if (!IsDirectory(m_basePath))
    CM_LOG_WARN(kTag, "assets folder %s does not exist", m_basePath.string().c_str());
}

std::string AssetLoader::NormalizeKey(std::string_view key) {
  // Stripped before the checks, so that what remains is checked too: "Assets/Resources//x" becomes
  // "/x" and is refused.
  if (key.substr(0, kBuildPrefix.size()) == kBuildPrefix) key.remove_prefix(kBuildPrefix.size());
  if (key.empty() || key.front() == '/') return {};
  // With colons refused, no normalized key can collide with the "file:" entries that LoadAny puts
  // in the same cache.
  for (char c : key)
    if (c == '\\' || c == '\0' || c == ':') return {};
  size_t start = 0;
  // The <= gives a trailing slash one more round: for "UI/" start reaches 3, the size, and the
  // empty segment there refuses the key.
  while (start <= key.size()) {
    size_t end = key.find('/', start);
    if (end == std::string_view::npos) end = key.size();
    std::string_view segment = key.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return {};
    start = end + 1;
  }
  return std::string(key);
}

void AssetLoader::RegisterGenerator(std::string prefix, AssetGenerator generator) {
  m_generators[std::move(prefix)] = std::move(generator);
}

void AssetLoader::UnregisterGenerator(const std::string& prefix) { m_generators.erase(prefix); }

const AssetGenerator* AssetLoader::FindGenerator(const std::string& key) const {
  const AssetGenerator* best = nullptr;
  size_t bestLength = 0;
  for (const auto& [prefix, generator] : m_generators) {
    // The null test lets an empty prefix match as a fallback, since its length of 0 would never
    // beat bestLength.
    if (key.compare(0, prefix.size(), prefix) == 0 && (best == nullptr || prefix.size() > bestLength)) {
      best = &generator;
      bestLength = prefix.size();
    }
  }
  return best;
}

std::optional<fs::path> AssetLoader::ResolveFile(std::string_view key) const {
  const std::string normalized = NormalizeKey(key);
  if (normalized.empty()) return std::nullopt;
  const fs::path direct = m_basePath / fs::path(normalized);
  std::optional<fs::path> found;
  if (IsRegularFile(direct)) {
    found = direct;
  } else {
    for (const std::string& extension : m_desc.extensions) {
      fs::path candidate = direct;
      // Appends to the file name without a separator: "UI/X" becomes "UI/X.xml". The first
      // extension in the list that names a file wins.
      candidate += extension;
      if (IsRegularFile(candidate)) {
        found = candidate;
        break;
      }
    }
  }
  // A symlink inside the assets folder must not lead out of it either.
  if (found && !IsInside(m_basePath, *found)) return std::nullopt;
  return found;
}

bool AssetLoader::Exists(std::string_view key) const {
  const std::string normalized = NormalizeKey(key);
  if (normalized.empty()) return false;
  // A matching prefix is enough here, though its generator may still return an empty asset for
  // this key.
  return FindGenerator(normalized) != nullptr || ResolveFile(normalized).has_value();
}

AnyAsset AssetLoader::LoadAny(std::string_view key) {
  const std::string normalized = NormalizeKey(key);
  if (normalized.empty()) {
    CM_LOG_WARN(kTag, "refused unsafe asset key \"%.*s\"", static_cast<int>(key.size()), key.data());
    return {};
  }
  // Checked before the generators, so a live object is still returned after its generator was
  // replaced or removed. An expired entry falls through and is overwritten below.
  if (auto it = m_cache.find(normalized); it != m_cache.end()) {
    if (std::shared_ptr<void> live = it->second.object.lock()) return AnyAsset{std::move(live), it->second.type};
  }

  AnyAsset asset;
  std::string fileKey;
  // A matching generator hides any file of that key: when it returns nothing, the disk is not
  // tried.
  if (const AssetGenerator* generator = FindGenerator(normalized)) {
    asset = (*generator)(normalized);
    if (!asset) CM_LOG_WARN(kTag, "no generated asset for key %s", normalized.c_str());
  } else if (std::optional<fs::path> file = ResolveFile(normalized)) {
    // "UI/X" and "Assets/Resources/UI/X.xml" name one file and must share one object.
    fileKey = "file:" + file->lexically_normal().string();
    if (auto it = m_cache.find(fileKey); it != m_cache.end()) {
      if (std::shared_ptr<void> live = it->second.object.lock()) {
        m_cache[normalized] = it->second;
        return AnyAsset{std::move(live), it->second.type};
      }
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
      CM_LOG_WARN(kTag, "cannot open %s", file->string().c_str());
      return {};
    }
    auto text = std::make_shared<TextAsset>();
    text->key = normalized;
    text->filePath = *file;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text->text = std::move(buffer).str();
    asset = MakeAsset(std::move(text));
  } else {
    CM_LOG_WARN(kTag, "no asset for key %s under %s", normalized.c_str(), m_basePath.string().c_str());
  }
  if (asset) {
    // Only successes are remembered, so a missing asset is looked for again on each load. The
    // entries are weak; the returned handle is what keeps the object alive.
    m_cache[normalized] = CacheEntry{asset.object, asset.type};
    if (!fileKey.empty()) m_cache[fileKey] = CacheEntry{asset.object, asset.type};
  }
  return asset;
}

bool AssetLoader::IsLoaded(std::string_view key) const {
  const std::string normalized = NormalizeKey(key);
  if (normalized.empty()) return false;
  auto it = m_cache.find(normalized);
  if (it != m_cache.end() && !it->second.object.expired()) return true;
  // Generated assets are cached under their own key alone, so the lookup above has already settled
  // them. A file may also be live under another spelling, which the path entry shows.
  if (FindGenerator(normalized)) return false;
  std::optional<fs::path> file = ResolveFile(normalized);
  if (!file) return false;
  it = m_cache.find("file:" + file->lexically_normal().string());
  return it != m_cache.end() && !it->second.object.expired();
}

void AssetLoader::PurgeCache() {
  for (auto it = m_cache.begin(); it != m_cache.end();) {
    if (it->second.object.expired())
      it = m_cache.erase(it);
    else
      ++it;
  }
}

AssetRequest AssetLoader::Enqueue(std::string key, std::function<void(const std::string&)> run) {
  auto state = std::make_shared<AssetRequest::State>();
  m_pending.push_back(Pending{std::move(key), std::move(run), state});
  return AssetRequest(std::move(state));
}

int AssetLoader::PumpCompletions() {
  int ran = 0;
  // Only the requests present now: a completion that queues another load sees it next frame.
  for (size_t count = m_pending.size(); count > 0 && !m_pending.empty(); --count) {
    // Taken off the queue before it runs, because the completion may queue more loads.
    Pending pending = std::move(m_pending.front());
    m_pending.pop_front();
    if (pending.state->cancelled) continue;
    // Set before the call, so IsPending is already false inside the completion.
    pending.state->done = true;
    pending.run(pending.key);
    ++ran;
  }
  // Comes after the completions, so that results none of them kept have expired and lose their
  // entries now.
  PurgeCache();
  return ran;
}

void AssetLoader::ReportTypeMismatch(std::string_view key, std::type_index have, std::type_index want) {
  CM_LOG_WARN(kTag, "asset %.*s is a %s, not a %s", static_cast<int>(key.size()), key.data(), have.name(),
              want.name());
}

}  // namespace engine
