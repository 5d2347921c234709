/*
 * Serves assets from bundle entries held in memory, building each one on first request. Lookups go
 * through Find, and LoadAsset caches its result under the entry's path, so a name and a path that
 * lead to the same entry share one object. Unload empties both the entries and the cache, after
 * which every lookup comes back null.
 */
#include "data/assets/AssetBundle.h"

#include "engine/Log.h"

namespace vornel {

AssetBundle::AssetBundle(std::string name, std::vector<BundleEntry> entries)
    : m_name(std::move(name)), m_entries(std::move(entries)) {}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& name,
                                                       const std::string& path) {
  return std::make_unique<AssetBundle>(name, BundleFile::ReadFile(path));
}

const BundleEntry* AssetBundle::Find(const std::string& name) const {
  // A full asset path wins over an asset name, so an atlas index and a sprite of the same name
  // never shadow each other.
  for (const auto& entry : m_entries) {
    if (entry.path == name) return &entry;
  }
  for (const auto& entry : m_entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& name) {
  const BundleEntry* entry = Find(name);
  if (entry == nullptr) return nullptr;
  // Indexing inserts a null slot for a new path. The failure branch erases it again, because
  // Unload calls Destroy through each cached pointer without testing it.
  auto& slot = m_loaded[entry->path];
  if (!slot) {
    try {
      slot = Asset::Create(entry->name, entry->path, entry->type, entry->bytes);
    } catch (const std::exception& e) {
      engine::Log::Error("{}: {}", m_name, e.what());
      m_loaded.erase(entry->path);
      return nullptr;
    }
  }
  return slot;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets() {
  std::vector<std::shared_ptr<Asset>> all;
  std::vector<std::string> paths;
  for (const auto& entry : m_entries) paths.push_back(entry.path);
  for (const auto& path : paths) {
    // Entries that fail to build are skipped, so the result can be shorter than the entry list.
    if (auto asset = LoadAsset(path)) all.push_back(std::move(asset));
  }
  return all;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& entry : m_entries) names.push_back(entry.path);
  return names;
}

const std::string* AssetBundle::ReadEntryBytes(const std::string& name) const {
  const BundleEntry* entry = Find(name);
  // The pointer leads into m_entries and dangles once Unload clears them.
  return entry == nullptr ? nullptr : &entry->bytes;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloadAllLoadedObjects) {
    // Destroying must come before the clear, which drops the bundle's only pointers to assets that
    // others still hold.
    for (auto& [path, asset] : m_loaded) asset->Destroy();
  }
  m_loaded.clear();
  m_entries.clear();
}

}  // namespace vornel
