#pragma once

#include <string>
#include <string_view>

namespace vornel {

// Names shared by the bundle builder and the runtime loader.
//
// Layout: every file under assets/ is one asset path (its path without the extension), and each
// asset path ships in a bundle of its own, named by `GetBundleName`. A folder under "Atlases/"
// is the one exception: the whole folder is one atlas asset and one bundle.
struct ResConst {
  static constexpr std::string_view ASSETS_LOAD_PREFIX = "assets.resources.";
  static constexpr std::string_view ExtName = ".ab";
  static constexpr std::string_view AssetDir = "StreamingAssets/AssetBundles";
  static constexpr std::string_view manifastName = "AssetBundles";
  // The one asset inside the manifest bundle.
  static constexpr std::string_view ManifestAssetName = "AssetBundleManifest";

  // "assets.resources." + path with '/' turned into '.', lower-cased, plus ".ab" unless it
  // already ends with ".ab". The manifest bundle name is returned unchanged.
  static std::string GetBundleName(std::string_view assetPath);

  // The part after the last '/' (the whole path when there is none).
  static std::string GetAssetName(std::string_view assetPath);

  // The bundle folder the game reads, ending with '/'. The environment variable
  // VORNEL_BUNDLE_DIR overrides it (tests, tools); otherwise it is "StreamingAssets/AssetBundles/"
  // beside the running executable.
  static std::string DataPath();

  // Overrides DataPath() for this process (tests); an empty string removes the override.
  static void SetDataPath(std::string path);

  // URL form of DataPath(); kept for parity with the loader's callers, nothing reads it.
  static std::string GetRelativePath();
};

}  // namespace vornel
