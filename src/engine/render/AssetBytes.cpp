#include "engine/render/AssetBytes.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> ReadAssetBytes(std::string_view assetPath) {
  (void)assetPath;
  return std::nullopt;
}

}  // namespace engine
