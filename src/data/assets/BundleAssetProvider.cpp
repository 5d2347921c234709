/*
 * Finds the bytes of an engine asset by trying a short list of bundle and entry names until one
 * holds them. ReadBytes makes the candidates from the path, and ReadFrom looks each one up in the
 * manifest before it loads a bundle.
 */
#include "data/assets/BundleAssetProvider.h"

#include "data/assets/ResConst.h"
#include "data/assets/ResourceManager.h"

namespace vornel {

std::optional<std::vector<std::uint8_t>> BundleAssetProvider::ReadBytes(
    std::string_view assetPath) {
  std::string path(assetPath);
  std::vector<std::string> candidates{path};
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  // Only a dot after the last slash starts an extension, so one in a folder name is left alone.
  // "Audio/Hit/Hit_Miss.wav" is tried as given first, then as "Audio/Hit/Hit_Miss".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    candidates.push_back(path.substr(0, dot));
  }
  for (const auto& candidate : candidates) {
    if (auto bytes = ReadFrom(candidate, candidate)) return bytes;
    // A sprite inside an atlas folder lives in the folder's bundle.
    if (auto cut = candidate.rfind('/'); cut != std::string::npos) {
      if (auto bytes = ReadFrom(candidate.substr(0, cut), candidate)) return bytes;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> BundleAssetProvider::ReadFrom(
    const std::string& bundlePath, const std::string& entryPath) {
  const std::string bundleName = ResConst::GetBundleName(bundlePath);
  const AssetBundleManifest* manifest = m_resources.GetManifest();
  if (manifest == nullptr || !manifest->Contains(bundleName)) return std::nullopt;
  const bool wasLoaded = m_resources.GetLoadedAssetBundle(bundleName) != nullptr;
  AssetBundle* bundle = m_resources.LoadAssetBundleSync(bundleName);
  if (bundle == nullptr) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> result;
  // The bytes are copied before the bundle is released below, so the result does not depend on it
  // staying loaded.
  if (const std::string* bytes = bundle->ReadEntryBytes(entryPath)) {
    result.emplace(bytes->begin(), bytes->end());
  }
  if (!wasLoaded) ResourceManager::UnloadAssetBundle(bundlePath, false);
  return result;
}

}  // namespace vornel
