/*
 * Loads images through the renderer on first request and hands out raw pointers to textures and
 * sprites it owns. GetSprite makes whole-image sprites on demand, while LoadAtlas registers many
 * rects of one image; both go through AddSprite, which checks the bounds. Sprites point at
 * textures in the same cache, so the two maps are emptied together.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include "engine/assets/JsonLimits.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/render/AssetBytes.h"
#include "engine/render/IRenderer.h"

namespace engine {

namespace {
// Counts from 1, so the first cache does not get 0.
std::uint64_t NextSerial() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

TextureCache::TextureCache(IRenderer& renderer, AssetBytesReader reader)
    : m_serial(NextSerial()), m_renderer(renderer), m_reader(std::move(reader)) {}

TextureCache::~TextureCache() = default;

// Affects later reads only; entries already stored, failures included, stay until Clear.
void TextureCache::SetReader(AssetBytesReader reader) {
  m_reader = std::move(reader);
}

const Texture* TextureCache::GetTexture(std::string_view path) {
  // A hit may hold null, which means an earlier attempt failed and is not repeated.
  if (auto it = m_textures.find(path); it != m_textures.end()) return it->second.get();
  std::string key(path);
  auto bytes = m_reader ? m_reader(path) : ReadAssetBytes(path);
  std::unique_ptr<Texture> texture;
  if (!bytes) {
    Log::Warn("image asset {} not found", key);
  } else {
    texture = m_renderer.CreateTexture(*bytes, key);
    if (!texture) Log::Warn("image asset {} could not be decoded", key);
  }
  const Texture* result = texture.get();
  m_textures.emplace(std::move(key), std::move(texture));
  return result;
}

const Sprite* TextureCache::GetSprite(std::string_view path) {
  if (auto it = m_sprites.find(path); it != m_sprites.end()) return it->second.get();
  // "Atlas/sprite" (the tables' icon names) is a sprite of the atlas folder Atlases/Atlas.
  if (std::count(path.begin(), path.end(), '/') == 1 && m_textures.find(path) == m_textures.end()) {
    // "Common/coin" tries "Atlases/Common/coin" first; a path with two slashes does not. If that
    // has no bytes, GetTexture records the plain path, found or failed, and the check above then
    // skips this read next time.
    const std::string inAtlas = "Atlases/" + std::string(path);
    auto bytes = m_reader ? m_reader(inAtlas) : ReadAssetBytes(inAtlas);
    if (bytes) {
      std::unique_ptr<Texture> made = m_renderer.CreateTexture(*bytes, inAtlas);
      if (!made) Log::Warn("image asset {} could not be decoded", inAtlas);
      const Texture* texture = made.get();
      m_textures.emplace(inAtlas, std::move(made));
      if (texture == nullptr) return nullptr;
      // Registered under the short name, so the next request is answered by the sprite map.
      return AddSprite(std::string(path), texture, 0, 0, texture->Width(), texture->Height());
    }
  }
  const Texture* texture = GetTexture(path);
  if (!texture) return nullptr;
  return AddSprite(std::string(path), texture, 0, 0, texture->Width(), texture->Height());
}

const Sprite* TextureCache::AddSprite(std::string name, const Texture* texture, int x, int y, int w,
                                      int h) {
  // A rect may touch the far edge: in a 64 pixel wide texture, x 48 with w 16 passes and w 17 is
  // refused.
  if (!texture || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture->Width() ||
      y + h > texture->Height())
    return nullptr;
  // The name is copied here because the map key below takes the original by move.
  auto sprite = std::make_unique<Sprite>(Sprite{texture, x, y, w, h, name});
  const Sprite* result = sprite.get();
  // Replacing a name destroys its old sprite, so pointers to that one must no longer be used.
  m_sprites[std::move(name)] = std::move(sprite);
  return result;
}

bool TextureCache::LoadAtlas(std::string_view descriptionPath) {
  const std::string path(descriptionPath);
  auto bytes = m_reader ? m_reader(path) : ReadAssetBytes(path);
  if (!bytes) {
    Log::Error("{}: atlas description not found", path);
    return false;
  }
  // Runs before the parser, so a description nested too deeply is refused without being parsed.
  if (const auto tooDeep = JsonLimits::CheckDepth(*bytes)) {
    Log::Error("{}: atlas description: {}", path, *tooDeep);
    return false;
  }
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("{}: atlas description is not a JSON object", path);
    return false;
  }
  if (!doc.contains("image") || !doc["image"].is_string()) {
    Log::Error("{}: /image: expected the image's asset path as a string", path);
    return false;
  }
  const Texture* texture = GetTexture(doc["image"].get<std::string>());
  if (!texture) {
    Log::Error("{}: /image: image {} could not be loaded", path, doc["image"].get<std::string>());
    return false;
  }
  if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
    Log::Error("{}: /sprites: expected an object of name: [x, y, w, h]", path);
    return false;
  }
  // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path is the
  // prefix.
  std::string prefix = path.substr(path.find_last_of('/') + 1);
  bool allGood = true;
  for (const auto& [name, rect] : doc["sprites"].items()) {
    bool shapeOk = rect.is_array() && rect.size() == 4;
    // The size test comes first, so no index runs past the array.
    for (size_t i = 0; shapeOk && i < 4; ++i) shapeOk = rect[i].is_number_integer();
    if (!shapeOk) {
      Log::Error("{}: /sprites/{}: expected [x, y, w, h] in whole pixels", path, name);
      // One bad entry only turns the result false; the remaining sprites are still registered.
      allGood = false;
      continue;
    }
    if (!AddSprite(prefix + "/" + name, texture, rect[0].get<int>(), rect[1].get<int>(),
                   rect[2].get<int>(), rect[3].get<int>())) {
      Log::Error("{}: /sprites/{}: rect lies outside the {}x{} image", path, name, texture->Width(),
                 texture->Height());
      allGood = false;
    }
  }
  return allGood;
}

// Failed paths are forgotten too, so the next request reads them again.
void TextureCache::Clear() {
  m_sprites.clear();
  m_textures.clear();
}

}  // namespace engine
