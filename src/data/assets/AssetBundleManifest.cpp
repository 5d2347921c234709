/*
 * Converts the bundle list between JSON and a map sorted by name, and answers dependency queries
 * from that map. FromJson checks each member's type before reading it and throws at the first
 * mismatch. GetAllDependencies walks the direct lists depth first through Collect, which shares
 * one output list and one stack of bundles in progress. Unknown bundle names give empty results,
 * not errors.
 */
#include "data/assets/AssetBundleManifest.h"

#include <algorithm>
#include <stdexcept>

namespace vornel {

AssetBundleManifest AssetBundleManifest::FromJson(const nlohmann::ordered_json& json,
                                                  const std::string& source) {
  auto fail = [&](const std::string& where, const std::string& why) {
    throw std::runtime_error(source + ": " + where + ": " + why);
  };
  // The presence test comes first because indexing a const JSON object with an absent key is
  // undefined behaviour.
  if (!json.is_object() || !json.contains("bundles") || !json["bundles"].is_object()) {
    fail("/bundles", "expected an object of bundles");
  }
  AssetBundleManifest manifest;
  for (const auto& [name, value] : json["bundles"].items()) {
    std::string where = "/bundles/" + name;
    if (!value.is_object()) fail(where, "expected an object");
    Info info;
    // Both members are optional: an absent hash stays "" and absent dependencies stay an empty
    // list.
    if (auto it = value.find("hash"); it != value.end()) {
      if (!it->is_string()) fail(where + "/hash", "expected a string");
      info.hash = it->get<std::string>();
    }
    if (auto it = value.find("dependencies"); it != value.end()) {
      if (!it->is_array()) fail(where + "/dependencies", "expected an array of bundle names");
      for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string()) {
          fail(where + "/dependencies/" + std::to_string(i), "expected a bundle name");
        }
        info.dependencies.push_back((*it)[i].get<std::string>());
      }
    }
    manifest.m_bundles[name] = std::move(info);
  }
  return manifest;
}

nlohmann::ordered_json AssetBundleManifest::ToJson() const {
  // Starting from an explicit object makes an empty manifest write {} and not null, which FromJson
  // would reject.
  nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
  for (const auto& [name, info] : m_bundles) {
    bundles[name] = {{"hash", info.hash}, {"dependencies", info.dependencies}};
  }
  return {{"bundles", bundles}};
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [name, info] : m_bundles) names.push_back(name);
  return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(
    const std::string& bundle) const {
  auto it = m_bundles.find(bundle);
  return it == m_bundles.end() ? std::vector<std::string>{} : it->second.dependencies;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
  std::vector<std::string> out;
  // The stack starts with the bundle itself, so a cycle leading back to it cannot add it to its
  // own dependencies.
  std::vector<std::string> visiting{bundle};
  for (const auto& dep : GetDirectDependencies(bundle)) Collect(dep, out, visiting);
  return out;
}

void AssetBundleManifest::Collect(const std::string& bundle, std::vector<std::string>& out,
                                  std::vector<std::string>& visiting) const {
  // A cycle (the builder refuses them, a hand-made manifest might not) is cut, not followed.
  if (std::find(visiting.begin(), visiting.end(), bundle) != visiting.end()) return;
  if (std::find(out.begin(), out.end(), bundle) != out.end()) return;
  visiting.push_back(bundle);
  for (const auto& dep : GetDirectDependencies(bundle)) Collect(dep, out, visiting);
  visiting.pop_back();
  // Appending after the recursion puts dependencies first. If A needs B and C, and B needs C, the
  // walk from A adds C, then B, and then skips the second C, giving C, B.
  out.push_back(bundle);
}

std::string AssetBundleManifest::GetAssetBundleHash(const std::string& bundle) const {
  auto it = m_bundles.find(bundle);
  return it == m_bundles.end() ? std::string{} : it->second.hash;
}

}  // namespace vornel
