/*
 * Walks a prefab's JSON depth first and asks the texture cache for each distinct sprite, following
 * nested prefabs through ResourceManager. A Walk lives for one Preload call; its two sets carry
 * what was already visited through the recursion, and the size of the sprite set is the result.
 */
#include "data/assets/PrefabPreloader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <set>

#include "data/assets/Asset.h"
#include "data/assets/ResourceManager.h"
#include "engine/Log.h"
#include "engine/render/TextureCache.h"

namespace vornel {

namespace {

struct Walk {
  engine::TextureCache& cache;
  std::set<std::string> prefabs;  // visited: a nesting loop is the loader's error to report
  std::set<std::string> sprites;

  void Prefab(const std::string& assetPath) {
    // The path is inserted before its document is loaded, so a prefab that nests itself stops here
    // on the second visit.
    if (assetPath.empty() || !prefabs.insert(assetPath).second) return;
    auto json = std::dynamic_pointer_cast<JsonAsset>(ResourceManager::LoadPrefabSync(assetPath));
    if (!json || json->IsDestroyed()) {
      engine::Log::Error("{}: prefab not found; its images are not loaded ahead", assetPath);
      return;
    }
    Node(json->Json());
  }

  void Node(const nlohmann::ordered_json& j) {
    if (j.is_array()) {
      for (const auto& item : j) Node(item);
      return;
    }
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
      // Only string values count as references; an object or array under either key is walked like
      // other data.
      if (value.is_string() && key == "sprite") {
        const std::string& path = value.get_ref<const std::string&>();
        if (!path.empty() && sprites.insert(path).second) cache.GetSprite(path);
      } else if (value.is_string() && key == "prefab") {
        Prefab(value.get<std::string>());
      } else {
        Node(value);
      }
    }
  }
};

}  // namespace

int PrefabPreloader::Preload(const std::string& assetPath, engine::TextureCache& cache) {
  Walk walk{cache, {}, {}};
  walk.Prefab(assetPath);
  return static_cast<int>(walk.sprites.size());
}

}  // namespace vornel
