#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The bytes of an asset through the engine's asset provider; nothing when no provider is
// installed or the asset does not exist.
std::optional<std::vector<std::uint8_t>> ReadAssetBytes(std::string_view assetPath);

}  // namespace engine
