/*
 * Multiplies a JSON material's tint into a model's sprites, checking the whole tint before the
 * first sprite is touched so that a bad file never leaves a model half coloured.
 */
#include "battle/units/ModelMaterial.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/Log.h"
#include "engine/render/AssetBytes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace vornel {

bool ModelMaterial::Apply(engine::GameObject& model, const std::string& assetPath) {
  if (assetPath.empty()) return false;
  auto bytes = engine::ReadAssetBytes(assetPath);
  if (!bytes) {
    engine::Log::Error("{}: material not found; the model keeps its colours", assetPath);
    return false;
  }
  // The last argument turns exceptions off; malformed JSON comes back as a discarded value, tested
  // first below.
  const auto doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  const bool tintOk = !doc.is_discarded() && doc.is_object() && doc.contains("tint") &&
                      doc["tint"].is_array() && doc["tint"].size() == 4;
  bool numbers = tintOk;
  for (std::size_t i = 0; numbers && i < 4; ++i) numbers = doc["tint"][i].is_number();
  if (!numbers) {
    engine::Log::Error("{}: /tint: expected [r, g, b, a]; the model keeps its colours", assetPath);
    return false;
  }
  const engine::Color tint{doc["tint"][0].get<float>(), doc["tint"][1].get<float>(),
                           doc["tint"][2].get<float>(), doc["tint"][3].get<float>()};
  std::vector<engine::SpriteRenderer*> sprites;
  model.GetComponentsInChildren(sprites, true);
  // The tint multiplies the present colour, so applying it again compounds: 0.5 twice gives 0.25.
  for (engine::SpriteRenderer* sprite : sprites) sprite->color = sprite->color * tint;
  return true;
}

}  // namespace vornel
