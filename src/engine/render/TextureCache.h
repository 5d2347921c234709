#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class IRenderer;

// Reads the bytes of an asset by path; nothing when there is no such asset.
using AssetBytesReader =
    std::function<std::optional<std::vector<std::uint8_t>>(std::string_view assetPath)>;

// Textures by asset path and the sprites cut from them. Each image is decoded once;
// a path that failed is remembered so it is not read again every frame.
class TextureCache {
 public:
  // `reader` defaults to the engine's asset provider when empty.
  TextureCache(IRenderer& renderer, AssetBytesReader reader = {});
  ~TextureCache();

  void SetReader(AssetBytesReader reader);

  // The texture of an image asset, or nullptr (logged once) when missing or undecodable.
  const Texture* GetTexture(std::string_view path);

  // The sprite covering the whole image at `path`, or a sprite registered under that name
  // by an atlas; "Atlas/sprite" also finds the image "Atlases/Atlas/sprite" of an atlas folder.
  // nullptr when none exists.
  const Sprite* GetSprite(std::string_view path);

  // Registers a sprite cut from a texture under `name` (atlas cells). Replaces an earlier
  // one of the same name. Returns nullptr when the rect lies outside the texture.
  const Sprite* AddSprite(std::string name, const Texture* texture, int x, int y, int w, int h);

  // Loads an atlas description: JSON {"image": "<asset path>", "sprites": {"name": [x, y, w, h]}}.
  // Each sprite is registered as "<prefix>/<name>" (prefix = the description's last path
  // part, "Atlases/Common" -> "Common"). Returns false with a log line naming the asset and
  // the field when the description is bad; good sprites of it are kept.
  bool LoadAtlas(std::string_view descriptionPath);

  // Drops every texture and sprite (sprites handed out before become dangling).
  void Clear();

  size_t TextureCount() const { return m_textures.size(); }
  // Unique to this cache among all made in the run: one made where a destroyed one stood is
  // still told apart from it by whoever kept its sprites.
  std::uint64_t Serial() const { return m_serial; }

 private:
  std::uint64_t m_serial;
  IRenderer& m_renderer;
  AssetBytesReader m_reader;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> m_textures;  // null = failed
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> m_sprites;
};

}  // namespace engine
