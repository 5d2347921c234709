#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Raw bytes of an asset by its path ("Atlases/Common/bg.svg", "Audio/Hit/Hit_Miss.wav").
// The bundle layer implements it; the renderer and audio read sprites and sounds through it.
class IAssetProvider {
 public:
  virtual ~IAssetProvider() = default;
  // The bytes, or nothing when no asset has that path.
  virtual std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view assetPath) = 0;
};

// The provider in use (not owned), or null when none is set.
IAssetProvider* GetAssetProvider();
void SetAssetProvider(IAssetProvider* provider);

}  // namespace engine
