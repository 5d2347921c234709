/*
 * Holds either a sprite given directly or a path resolved on demand, each setter discarding what
 * the other left.
 */
#include "engine/render/SpriteRef.h"

#include "engine/render/IRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

void SpriteRef::SetPath(std::string path) {
  m_path = std::move(path);
  m_sprite = nullptr;
  m_resolvedFrom = nullptr;
  m_given = false;
}

void SpriteRef::Set(const Sprite* sprite) {
  m_path.clear();
  m_sprite = sprite;
  m_resolvedFrom = nullptr;
  m_given = sprite != nullptr;
}

const Sprite* SpriteRef::Resolve(IRenderer& renderer) {
  if (m_given || m_path.empty()) return m_sprite;
  TextureCache& cache = renderer.Textures();
  // A failed lookup also records the cache, so a null result is not looked up again there.
  if (m_resolvedFrom != &cache) {
    m_sprite = cache.GetSprite(m_path);
    m_resolvedFrom = &cache;
  }
  return m_sprite;
}

}  // namespace engine
