#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace vornel {

// The list of every bundle with its direct dependencies and a content hash. Stored as the
// JSON asset "AssetBundleManifest" in the bundle "AssetBundles":
//   {"bundles": {"<bundle name>": {"hash": "<hex>", "dependencies": ["<bundle name>", ...]}}}
class AssetBundleManifest {
 public:
  struct Info {
    std::string hash;
    std::vector<std::string> dependencies;
  };

  // Throws std::runtime_error naming `source` and the member on a malformed document.
  static AssetBundleManifest FromJson(const nlohmann::ordered_json& json,
                                      const std::string& source);
  nlohmann::ordered_json ToJson() const;

  void Add(const std::string& bundle, Info info) { m_bundles[bundle] = std::move(info); }

  // Every bundle name, sorted.
  std::vector<std::string> GetAllAssetBundles() const;
  bool Contains(const std::string& bundle) const { return m_bundles.count(bundle) != 0; }
  std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
  // Direct and indirect dependencies, deepest first, each once; never the bundle itself.
  std::vector<std::string> GetAllDependencies(const std::string& bundle) const;
  std::string GetAssetBundleHash(const std::string& bundle) const;

 private:
  void Collect(const std::string& bundle, std::vector<std::string>& out,
               std::vector<std::string>& visiting) const;

  std::map<std::string, Info> m_bundles;
};

}  // namespace vornel
