#pragma once
// Assets by key. A key names a file under the game's assets folder ("UI/UIWindow/UIMainPanel",
// "Config/AssetConfig/ConstData.asset", or the build-time form "Assets/Resources/...") or an
// object made by a generator registered for a key prefix ("Pool/Cube5").
//
// Handles are shared: an asset lives while someone holds it, and the loader's cache only
// remembers it (weakly) so that a second load of a live key returns the same object. Releasing
// an asset is dropping the handle. Everything runs on the main thread; LoadAsync completions
// are delivered by PumpCompletions(), which the frame loop calls once per frame, so a run with
// the same inputs completes its loads on the same frames.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// The contents of a file asset, as read (bytes; XML, JSON and our .asset files are UTF-8 text).
struct TextAsset {
  std::string key;                 // the key it was loaded by
  std::filesystem::path filePath;  // the file it came from
  std::string text;
};

// A type-erased asset: what generators return. Build one with MakeAsset.
struct AnyAsset {
  std::shared_ptr<void> object;
  std::type_index type = typeid(void);
  explicit operator bool() const { return object != nullptr; }
};

template <class T>
AnyAsset MakeAsset(std::shared_ptr<T> object) {
  return AnyAsset{std::static_pointer_cast<void>(std::move(object)), std::type_index(typeid(T))};
}

// Makes the asset for a key under the generator's prefix; an empty AnyAsset means "no such asset".
using AssetGenerator = std::function<AnyAsset(std::string_view key)>;

struct AssetLoaderDesc {
  // Folder holding the assets. Empty: CUBEMERGE_SOURCE_DIR/assets when it exists (development
  // builds), else "assets" beside the executable or in one of its parent folders.
  std::filesystem::path basePath;
  // Tried in this order for a key without an extension.
  std::vector<std::string> extensions = {".asset", ".xml", ".json", ".txt", ".toml"};
};

class AssetLoader;

// A pending LoadAsync. Dropping it (or Cancel) guarantees the completion never runs, so a
// window closed before its asset arrived leaves no callback behind.
class [[nodiscard]] AssetRequest {
 public:
  AssetRequest() = default;
  AssetRequest(AssetRequest&&) noexcept = default;
  AssetRequest& operator=(AssetRequest&& other) noexcept;
  AssetRequest(const AssetRequest&) = delete;
  AssetRequest& operator=(const AssetRequest&) = delete;
  ~AssetRequest() { Cancel(); }

  void Cancel();
  bool IsPending() const;  // queued and not yet completed or cancelled

 private:
  friend class AssetLoader;
  struct State {
    bool cancelled = false;
    bool done = false;
  };
  explicit AssetRequest(std::shared_ptr<State> state) : m_state(std::move(state)) {}
  std::shared_ptr<State> m_state;
};

class AssetLoader {
 public:
  explicit AssetLoader(AssetLoaderDesc desc = {});
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  const std::filesystem::path& GetBasePath() const { return m_basePath; }

  // Keys starting with prefix are made by generator (the longest matching prefix wins);
  // registering a prefix again replaces its generator.
  void RegisterGenerator(std::string prefix, AssetGenerator generator);
  void UnregisterGenerator(const std::string& prefix);

  // The file a key names, or nothing when the key is unsafe (absolute, "..", "." or empty
  // segments, backslashes) or no such file exists. Never a path outside the base folder.
  std::optional<std::filesystem::path> ResolveFile(std::string_view key) const;
  bool Exists(std::string_view key) const;

  // Untyped load; empty when missing (logged under "ASSET").
  AnyAsset LoadAny(std::string_view key);

  // Typed load; empty when missing or when the asset is of another type (logged). Files load as
  // TextAsset; generated assets as whatever their generator made.
  template <class T>
  std::shared_ptr<T> Load(std::string_view key) {
    AnyAsset asset = LoadAny(key);
    if (!asset) return nullptr;
    if (asset.type != std::type_index(typeid(T))) {
      ReportTypeMismatch(key, asset.type, typeid(T));
      return nullptr;
    }
    return std::static_pointer_cast<T>(asset.object);
  }

  // Loads on the next PumpCompletions() and hands the result (possibly empty) to done there.
  template <class T>
  AssetRequest LoadAsync(std::string key, std::function<void(std::shared_ptr<T>)> done) {
    return Enqueue(std::move(key), [this, done = std::move(done)](const std::string& k) {
      done(Load<T>(k));
    });
  }

  // Runs the loads queued before this call and their completions, in request order. Loads
  // queued by a completion wait for the next pump. Returns how many completions ran.
  int PumpCompletions();
  size_t PendingCount() const { return m_pending.size(); }

  // True while some holder still keeps the asset of this key alive.
  bool IsLoaded(std::string_view key) const;
  // Drops cache entries whose assets nobody holds any more.
  void PurgeCache();

  // Canonical cache key: "Assets/Resources/" removed. Empty when the key is unsafe.
  static std::string NormalizeKey(std::string_view key);

 private:
  struct Pending {
    std::string key;
    std::function<void(const std::string&)> run;
    std::shared_ptr<AssetRequest::State> state;
  };
  struct CacheEntry {
    std::weak_ptr<void> object;
    std::type_index type = typeid(void);
  };

  AssetRequest Enqueue(std::string key, std::function<void(const std::string&)> run);
  const AssetGenerator* FindGenerator(const std::string& key) const;
  static void ReportTypeMismatch(std::string_view key, std::type_index have, std::type_index want);

  AssetLoaderDesc m_desc;
  std::filesystem::path m_basePath;
  std::unordered_map<std::string, AssetGenerator> m_generators;
  std::unordered_map<std::string, CacheEntry> m_cache;
  std::deque<Pending> m_pending;
};

}  // namespace engine
