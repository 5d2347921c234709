#pragma once

#include <string>

namespace engine {
class TextureCache;
}

namespace vornel {

// Loads ahead what a prefab will show: its document, those of the prefabs it nests, and the
// image of every "sprite" field in them (images, world sprites, particles; inactive parts
// too). A screen or effect opened later then draws its first frame without reading or
// decoding anything, so a loading screen can take that cost instead of the fight.
class PrefabPreloader {
 public:
  // The number of distinct sprites asked of `cache`; a prefab or image that is missing is
  // logged (by the resource manager or the cache) and skipped.
  static int Preload(const std::string& assetPath, engine::TextureCache& cache);
};

}  // namespace vornel
