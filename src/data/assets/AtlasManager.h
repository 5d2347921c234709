#pragma once

#include "core/Manager.h"
#include "data/assets/Atlas.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class IRenderer;
}

namespace vornel {

// Sprites by "<atlas>/<sprite>". An atlas is loaded from the asset "Atlases/<atlas>" on its
// first request and kept for the rest of the run.
class AtlasManager : public Manager<AtlasManager> {
 public:
  static constexpr std::string_view ATLAS_PATH = "Atlases/";

  // Images are decoded by this cache. When none is set, the current App's window renderer's
  // cache is used; headless without one every sprite is null.
  static void SetTextureCache(engine::TextureCache* cache);

  // Splits at '/' and uses the first two parts. Null (logged once per atlas) when the atlas
  // does not exist; null when it has no such sprite.
  static const engine::Sprite* GetSprite(std::string_view atlasAndSprite);

 private:
  friend class Singleton<AtlasManager>;
  AtlasManager() = default;

  Atlas* FindAtlas(const std::string& atlasName);
  // The cache set, else the current window's; null when there is neither.
  engine::TextureCache* Cache() const;

  engine::TextureCache* m_cache = nullptr;
  std::uint64_t m_loadedInto = 0;  // serial of the cache the atlases below were loaded into
  std::map<std::string, std::unique_ptr<Atlas>> m_atlasDict;  // null: known to be missing
};

}  // namespace vornel
