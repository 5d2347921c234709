/*
 * Turns the scene-list JSON into a table addressed by build index, and builds a scene's objects
 * from the asset its entry names. A list is checked in full before it replaces the table that
 * SceneName and Build read, so loading comes first: until then the count is 0 and Build throws for
 * every index. Bundle references taken for a read are given back on return and on throw alike.
 */
#include "data/assets/SceneSource.h"

#include <set>
#include <stdexcept>

#include "data/assets/ResourceManager.h"
#include "engine/prefab/PrefabLoader.h"

namespace vornel {

namespace {

// Releases an asset's bundle when it goes out of scope, whatever happened in between.
struct BundleRelease {
  std::string path;
  ~BundleRelease() { ResourceManager::UnloadAssetBundle(path, false); }
};

}  // namespace

void SceneSource::Load() {
  const std::string path(SceneListPath);
  // Declared before the load so that a throw also releases, and before `asset` so that the asset
  // pointer, destroyed first, is gone by then.
  BundleRelease release{path};
  auto asset = std::dynamic_pointer_cast<JsonAsset>(ResourceManager::LoadPrefabSync(path));
  if (!asset) throw std::runtime_error(path + ": scene list not found");
  Load(asset->Json(), path);
}

void SceneSource::Load(const nlohmann::ordered_json& list, const std::string& source) {
  // Throws on every call, so code after a check can rely on it. A repeated third entry reads
  // "Scenes/SceneList: /scenes/2/name: scene Boot listed twice".
  auto fail = [&](const std::string& where, const std::string& why) {
    throw std::runtime_error(source + ": " + where + ": " + why);
  };
  if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
    fail("/scenes", "expected an array of {\"name\", \"asset\"}");
  }
  // Filled aside, so a throw on a bad entry leaves the previous table in place.
  std::vector<Entry> entries;
  std::set<std::string> names;
  const auto& scenes = list["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string where = "/scenes/" + std::to_string(i);
    const auto& s = scenes[i];
    if (!s.is_object()) fail(where, "expected {\"name\", \"asset\"}");
    // operator[] on a const JSON object requires the key to exist, so contains() has to be tested
    // first.
    if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
      fail(where + "/name", "expected the scene name");
    }
    if (!s.contains("asset") || !s["asset"].is_string()) {
      fail(where + "/asset", "expected the scene's asset path");
    }
    Entry entry{s["name"].get<std::string>(), s["asset"].get<std::string>()};
    if (!names.insert(entry.name).second)
      fail(where + "/name", "scene " + entry.name + " listed twice");
    entries.push_back(std::move(entry));
  }
  m_entries = std::move(entries);
}

std::string SceneSource::SceneName(int index) const {
  if (index < 0 || index >= SceneCount()) return {};
  return m_entries[static_cast<size_t>(index)].name;
}

void SceneSource::Build(int index, engine::Scene& scene) {
  if (index < 0 || index >= SceneCount()) {
    throw std::runtime_error("no scene with index " + std::to_string(index));
  }
  // Refers into m_entries, so the list must not be reloaded before BuildScene returns.
  const std::string& path = m_entries[static_cast<size_t>(index)].asset;
  BundleRelease release{path};
  auto asset = std::dynamic_pointer_cast<JsonAsset>(ResourceManager::LoadPrefabSync(path));
  if (!asset) throw std::runtime_error(path + ": scene asset not found");
  engine::PrefabLoader::BuildScene(asset->Json(), path, scene);
}

}  // namespace vornel
