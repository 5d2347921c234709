#include "data/assets/AtlasManager.h"

#include "data/assets/ResourceManager.h"
#include "engine/Log.h"
#include "engine/app/App.h"
#include "engine/platform/IWindowBackend.h"
#include "engine/render/IRenderer.h"

namespace vornel {

void AtlasManager::SetTextureCache(engine::TextureCache* cache) {
  Instance().m_cache = cache;  // atlases of another cache are dropped at the next look-up
}

const engine::Sprite* AtlasManager::GetSprite(std::string_view atlasAndSprite) {
  auto slash = atlasAndSprite.find('/');
  if (slash == std::string_view::npos) {
    engine::Log::Error("sprite name {} is not \"<atlas>/<sprite>\"", atlasAndSprite);
    return nullptr;
  }
  std::string atlasName(atlasAndSprite.substr(0, slash));
  std::string_view rest = atlasAndSprite.substr(slash + 1);
  std::string spriteName(rest.substr(0, rest.find('/')));
  Atlas* atlas = Instance().FindAtlas(atlasName);
  return atlas == nullptr ? nullptr : atlas->GetSprite(spriteName);
}

engine::TextureCache* AtlasManager::Cache() const {
  if (m_cache != nullptr) return m_cache;
  // Default to the cache of the window's renderer, where the sprites will be drawn; asked
  // each time, as windows come and go (tests make one after another).
  engine::App* app = engine::App::Current();
  return app != nullptr && app->Window() != nullptr ? &app->Window()->Renderer().Textures()
                                                    : nullptr;
}

Atlas* AtlasManager::FindAtlas(const std::string& atlasName) {
  engine::TextureCache* cache = Cache();
  // Sprites point into the cache they were cut in; another cache, or none, starts afresh.
  const std::uint64_t serial = cache != nullptr ? cache->Serial() : 0;
  if (serial != m_loadedInto) {
    m_atlasDict.clear();
    m_loadedInto = serial;
  }
  if (auto it = m_atlasDict.find(atlasName); it != m_atlasDict.end()) return it->second.get();
  const std::string path = std::string(ATLAS_PATH) + atlasName;
  if (cache == nullptr) {
    // Not remembered: the atlas loads once a renderer (and its cache) exists. Headless runs
    // (tests, the simulator) have none, so this is no fault.
    engine::Log::Debug("{}: no texture cache to load the atlas into", path);
    return nullptr;
  }
  auto asset = std::dynamic_pointer_cast<JsonAsset>(ResourceManager::LoadPrefabSync(path));
  if (!asset) {
    engine::Log::Error("{}: atlas not found", path);
    m_atlasDict[atlasName] = nullptr;
    return nullptr;
  }
  auto atlas = std::make_unique<Atlas>();
  atlas->Load(asset->Json(), path, *cache);
  atlas->Init();
  Atlas* result = atlas.get();
  m_atlasDict[atlasName] = std::move(atlas);
  return result;
}

}  // namespace vornel
