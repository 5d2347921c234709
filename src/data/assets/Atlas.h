#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
struct Sprite;
class TextureCache;
}  // namespace engine

namespace vornel {

// The sprites of one atlas asset by name.
class Atlas {
 public:
  struct SpritePair {
    std::string name;
    const engine::Sprite* sprite = nullptr;
  };

  std::vector<SpritePair> sprites;

  // Builds the name -> sprite map from `sprites` (later pairs of the same name win).
  void Init();
  const engine::Sprite* GetSprite(const std::string& name) const;

  // Fills `sprites` from an atlas document through `cache`:
  //   folder atlas:  {"sprites": [{"name": "btn", "asset": "Atlases/Common/btn"}, ...]}
  //   sheet atlas:   {"image": "<asset path>", "sprites": {"btn": [x, y, w, h], ...}}
  // Bad entries are logged naming `assetPath` and the member, and skipped; good ones stay.
  void Load(const nlohmann::ordered_json& doc, const std::string& assetPath,
            engine::TextureCache& cache);

 private:
  std::unordered_map<std::string, const engine::Sprite*> m_spriteDict;
};

}  // namespace vornel
