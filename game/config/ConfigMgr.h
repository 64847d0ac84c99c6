#pragma once
// Turns configuration files into typed table objects, one per table type. The file kind follows
// the path's extension (case-sensitive): ".xml" through the table's XML binding, ".json" through
// the same binding as JSON, ".asset" through our data-file format; any other path gives a
// default-constructed table without reading anything. Failures never throw: the table comes
// back empty and LastErrors() says file, line, field and reason.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/platform/AssetLoader.h"
#include "engine/scene/Log.h"
#include "game/config/ConfigBinding.h"
#include "game/config/ConfigError.h"
#include "game/config/DataAssetReader.h"

// A table's default path, the stand-in for a CfgAttribute: `static constexpr const char* kCfgPath`.
template <class T>
concept HasCfgPath = requires { T::kCfgPath; };

class ConfigMgr {
 public:
  static constexpr std::string_view TYPE_XML = ".xml";
  static constexpr std::string_view TYPE_JSON = ".json";
  static constexpr std::string_view TYPE_ASSET = ".asset";

  explicit ConfigMgr(engine::AssetLoader& assets) : m_assets(assets) {}
  engine::AssetLoader& GetAssets() const { return m_assets; }

  // Loads each type by its default path, releasing the file assets together at the end.
  template <class... T>
  void Preload() {
    openrelease = false;
    (LoadCfg<T>(), ...);
    ClearCacheRes();
    openrelease = true;
  }

  // The table of type T, loaded by its default path on first use (or again when reload is set).
  template <class T>
  std::shared_ptr<T> Get(bool reload = false) {
    auto it = cfgDic.find(typeid(T));
    if (it == cfgDic.end() || reload) {
      LoadCfg<T>();
      it = cfgDic.find(typeid(T));
      if (it == cfgDic.end()) return nullptr;
    }
    return std::static_pointer_cast<T>(it->second);
  }

  // Always reads path afresh and replaces any earlier table of the type. Null on failure.
  template <class T>
  std::shared_ptr<T> Get(const std::string& path) {
    LoadCfgByPath<T>(path);
    return std::static_pointer_cast<T>(cfgDic[typeid(T)]);
  }

  // A literal path must not turn into the bool of Get(reload).
  template <class T>
  std::shared_ptr<T> Get(const char* path) {
    return Get<T>(std::string(path));
  }

  template <class T>
  void LoadCfgByPath(const std::string& path) {
    cfgDic[typeid(T)] = LoadRes<T>(path);
  }

  template <class T>
  void Remove() {
    cfgDic.erase(typeid(T));
  }

  // Reads one file as T without touching the map. Runs T::Init() afterwards when T has one.
  template <class T>
  std::shared_ptr<T> LoadRes(const std::string& path);

  // Drops the file assets kept since the last release.
  void ClearCacheRes() { resQeuue.clear(); }
  size_t QueuedAssetCount() const { return resQeuue.size(); }
  // Problems of the most recent LoadRes (empty when it succeeded).
  const ConfigErrors& LastErrors() const { return m_lastErrors; }

 private:
  template <class T>
  void LoadCfg() {
    if constexpr (HasCfgPath<T>) {
      LoadCfgByPath<T>(T::kCfgPath);
    } else {
      CM_LOG_ERROR("CONFIG", "%s no CfgAttribute", typeid(T).name());
    }
  }

  static bool EndsWith(const std::string& path, std::string_view suffix) {
    return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
  }

  engine::AssetLoader& m_assets;
  std::unordered_map<std::type_index, std::shared_ptr<void>> cfgDic;
  std::deque<std::shared_ptr<engine::TextAsset>> resQeuue;
  bool openrelease = true;
  ConfigErrors m_lastErrors;
};

template <class T>
std::shared_ptr<T> ConfigMgr::LoadRes(const std::string& path) {
  m_lastErrors.clear();
  auto table = std::make_shared<T>();
  const bool xml = EndsWith(path, TYPE_XML);
  const bool json = EndsWith(path, TYPE_JSON);
  const bool asset = EndsWith(path, TYPE_ASSET);
  if (xml || json || asset) {
    std::shared_ptr<engine::TextAsset> file = m_assets.Load<engine::TextAsset>(path);
    if (!file) {
      m_lastErrors.push_back(ConfigError{path, 0, "", "file not found"});
      return nullptr;
    }
    resQeuue.push_back(file);
    const std::string name = file->filePath.string();
    bool ok = false;
    if (xml) {
      if constexpr (requires { T::kXmlRoot; }) {
        ok = ReadXmlTable(file->text, name, T::kXmlRoot, *table, m_lastErrors);
      } else {
        m_lastErrors.push_back(ConfigError{name, 0, "", "this table has no XML form"});
      }
    } else if (json) {
      ok = ReadJsonTable(file->text, name, *table, m_lastErrors);
    } else {
      if constexpr (requires { T::kAssetType; }) {
        ok = ReadDataAsset(file->text, name, T::kAssetType, *table, m_lastErrors);
      } else {
        m_lastErrors.push_back(ConfigError{name, 0, "", "this table has no .asset form"});
      }
    }
    if (openrelease) ClearCacheRes();
    if (!ok) return nullptr;
  }
  // A path of no known kind (e.g. "Config/X") yields the defaults; the loader is not asked.
  if constexpr (requires(T& t) { t.Init(); }) table->Init();
  return table;
}
