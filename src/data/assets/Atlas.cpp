/*
 * Turns an atlas document into sprites that can be looked up by name. Load reads either JSON form
 * into the public list, and Init then indexes that list for GetSprite, so look-ups see nothing new
 * until Init has run after Load. Sprites are kept as bare pointers obtained from the texture
 * cache, so they are usable only as long as that cache keeps them.
 */
#include "data/assets/Atlas.h"

#include "engine/Log.h"
#include "engine/render/TextureCache.h"

namespace vornel {

void Atlas::Init() {
  m_spriteDict.clear();
  for (const auto& pair : sprites) m_spriteDict[pair.name] = pair.sprite;
}

const engine::Sprite* Atlas::GetSprite(const std::string& name) const {
  auto it = m_spriteDict.find(name);
  return it == m_spriteDict.end() ? nullptr : it->second;
}

void Atlas::Load(const nlohmann::ordered_json& doc, const std::string& assetPath,
                 engine::TextureCache& cache) {
  sprites.clear();
  if (!doc.is_object() || !doc.contains("sprites")) {
    engine::Log::Error("{}: /sprites: atlas lists no sprites", assetPath);
    return;
  }
  const auto& list = doc["sprites"];
  if (list.is_array()) {
    for (size_t i = 0; i < list.size(); ++i) {
      const auto& item = list[i];
      // value() throws on anything but an object, so is_object has to come first. The null default
      // makes a missing member fail is_string.
      if (!item.is_object() || !item.value("name", nlohmann::ordered_json()).is_string() ||
          !item.value("asset", nlohmann::ordered_json()).is_string()) {
        engine::Log::Error("{}: /sprites/{}: expected {{\"name\", \"asset\"}}", assetPath, i);
        continue;
      }
      const std::string asset = item["asset"].get<std::string>();
      const engine::Sprite* sprite = cache.GetSprite(asset);
      if (sprite == nullptr) {
        engine::Log::Error("{}: /sprites/{}: sprite image {} could not be loaded", assetPath, i,
                           asset);
        continue;
      }
      sprites.push_back({item["name"].get<std::string>(), sprite});
    }
    return;
  }
  if (!list.is_object() || !doc.value("image", nlohmann::ordered_json()).is_string()) {
    engine::Log::Error("{}: expected a sprite list, or an image with a sprites object", assetPath);
    return;
  }
  const std::string image = doc["image"].get<std::string>();
  const engine::Texture* texture = cache.GetTexture(image);
  if (texture == nullptr) {
    engine::Log::Error("{}: /image: image {} could not be loaded", assetPath, image);
    return;
  }
  // The last path part prefixes the cached names: "Atlases/Skill" gives "Skill", so "focus" is
  // added as "Skill/focus". Without a slash, npos + 1 wraps to 0 and the whole path is used.
  const std::string prefix = assetPath.substr(assetPath.find_last_of('/') + 1);
  for (const auto& [name, rect] : list.items()) {
    bool ok = rect.is_array() && rect.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i) ok = rect[i].is_number_integer();
    // The rectangle is indexed only when ok holds, that is, for an array of exactly four integers.
    const engine::Sprite* sprite =
        ok ? cache.AddSprite(prefix + "/" + name, texture, rect[0].get<int>(), rect[1].get<int>(),
                             rect[2].get<int>(), rect[3].get<int>())
           : nullptr;
    if (sprite == nullptr) {
      engine::Log::Error("{}: /sprites/{}: expected [x, y, w, h] inside the {}x{} image", assetPath,
                         name, texture->Width(), texture->Height());
      continue;
    }
    sprites.push_back({name, sprite});
  }
}

}  // namespace vornel
