#pragma once

#include "data/assets/AssetBundleManifest.h"
#include "data/assets/BundleFile.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vornel {

// A source asset the builder refuses; the message starts with the file's path.
class BundleBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Packs a source folder (the repository's assets/) into bundle files plus the manifest
// bundle "AssetBundles".
//
// Every file is one asset path (its path under the folder without the extension) in a bundle
// of its own; a folder directly under "Atlases/" is one atlas asset holding its sprite files.
// JSON files must parse. A JSON whose "type" is "prefab", "scene" or "atlas"
// depends on the bundles of every asset it names: a string equal to an asset path, or an
// "Atlas/sprite" string whose "Atlases/Atlas" exists. Cyclic dependencies are refused.
//
// Only bundles whose bytes changed are rewritten; bundle files in the output folder whose asset
// vanished are removed. Files in the output folder that are not bundles are left alone.
class BundleBuilder {
 public:
  struct Report {
    std::vector<std::string> written;    // bundle names
    std::vector<std::string> unchanged;  // bundle names
    std::vector<std::string> removed;    // bundle names
  };

  // Extra check of object-tree JSON (prefabs and scenes); throws std::exception with a message
  // the builder prefixes with the file path.
  // `exists` tells whether an asset path is part of the build.
  using TreeValidator =
      std::function<void(const std::string& assetPath, const nlohmann::ordered_json& json,
                         const std::function<bool(const std::string&)>& exists)>;

  void SetTreeValidator(TreeValidator validator) { m_validator = std::move(validator); }

  // Why `srcDir` and `outDir` cannot make a build, or empty: the source is no folder, holds
  // no assets, or contains the output folder.
  static std::string CheckFolders(const std::string& srcDir, const std::string& outDir);

  // Throws BundleBuildError naming the file on a bad asset, or the folder CheckFolders
  // refuses; nothing in `outDir` is touched then.
  Report Build(const std::string& srcDir, const std::string& outDir) const;
  // Several source folders packed as one tree (the repository's assets/ and what the build
  // generates, such as the synthesized sounds); an asset path found in two of them is refused.
  Report Build(const std::vector<std::string>& srcDirs, const std::string& outDir) const;

 private:
  TreeValidator m_validator;
};

}  // namespace vornel
