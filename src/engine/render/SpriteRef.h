#pragma once

#include <string>

namespace engine {

class IRenderer;
class TextureCache;
struct Sprite;

// What an image or a sprite renderer shows: a sprite given directly, or one named by asset
// path and looked up in the renderer's texture cache when first needed (again if the
// renderer changes).
class SpriteRef {
 public:
  void SetPath(std::string path);
  void Set(const Sprite* sprite);
  const std::string& Path() const { return m_path; }
  // The sprite, resolving the path through `renderer`; nullptr when none or missing.
  const Sprite* Resolve(IRenderer& renderer);
  // The sprite as last resolved or given, without looking anything up.
  const Sprite* Current() const { return m_sprite; }

 private:
  std::string m_path;
  const Sprite* m_sprite = nullptr;
  TextureCache* m_resolvedFrom = nullptr;
  bool m_given = false;
};

}  // namespace engine
