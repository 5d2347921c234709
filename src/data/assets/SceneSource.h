#pragma once

#include "engine/scene/ISceneSource.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vornel {

// Scenes from bundles. The scene list asset "Scenes/SceneList" maps build indexes to scene
// assets: {"type": "scenelist", "scenes": [{"name": "Boot", "asset": "Scenes/Boot"}, ...]}.
// Index 0 is the boot scene, 1 "Loading", 2 the lobby, then one battle scene per chapter map.
// A scene asset is {"type": "scene", "objects": [...]} in the prefab format (docs/prefabs.md).
class SceneSource : public engine::ISceneSource {
 public:
  static constexpr std::string_view SceneListPath = "Scenes/SceneList";

  struct Entry {
    std::string name;
    std::string asset;
  };

  // Reads the scene list through the ResourceManager (its bundle is released afterwards).
  // Throws std::runtime_error naming the asset and the entry when it is missing or bad.
  void Load();
  // The same from a list document already at hand.
  void Load(const nlohmann::ordered_json& list, const std::string& source);

  int SceneCount() const override { return static_cast<int>(m_entries.size()); }
  std::string SceneName(int index) const override;
  const std::vector<Entry>& Entries() const { return m_entries; }

  // Builds the scene's objects from its asset; throws engine::PrefabError or
  // std::runtime_error naming the asset. The scene's bundle is released after the build.
  void Build(int index, engine::Scene& scene) override;

 private:
  std::vector<Entry> m_entries;
};

}  // namespace vornel
