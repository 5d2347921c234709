/*
 * Passes each read to the provider installed at that moment, looked up afresh on every call.
 */
#include "engine/render/AssetBytes.h"

#include "engine/assets/IAssetProvider.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> ReadAssetBytes(std::string_view assetPath) {
  IAssetProvider* provider = GetAssetProvider();
  if (!provider) return std::nullopt;
  return provider->ReadBytes(assetPath);
}

}  // namespace engine
