#pragma once

#include "engine/assets/IAssetProvider.h"

namespace vornel {

class ResourceManager;

// The engine's asset bytes, read from bundles through the ResourceManager. A path may carry
// the source extension ("Audio/Hit/Hit_Miss.wav") or not ("Audio/Hit/Hit_Miss"); a sprite of
// an atlas folder is "Atlases/<Name>/<sprite>". A bundle that was not loaded is loaded for the
// read and released again; one already loaded stays as it was.
class BundleAssetProvider : public engine::IAssetProvider {
 public:
  explicit BundleAssetProvider(ResourceManager& resources) : m_resources(resources) {}
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view assetPath) override;

 private:
  std::optional<std::vector<std::uint8_t>> ReadFrom(const std::string& bundlePath,
                                                    const std::string& entryPath);
  ResourceManager& m_resources;
};

}  // namespace vornel
