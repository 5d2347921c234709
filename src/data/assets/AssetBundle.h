#pragma once

#include "data/assets/Asset.h"
#include "data/assets/BundleFile.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vornel {

// A loaded bundle: its entries, and the assets made from them on first request.
class AssetBundle {
 public:
  AssetBundle(std::string name, std::vector<BundleEntry> entries);

  // Reads `path` as a bundle file named `name`. Throws BundleFormatError.
  static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& name,
                                                   const std::string& path);

  const std::string& Name() const { return m_name; }

  // The asset by its asset name ("BuffCfg") or its asset path ("Config/BuffCfg"); the same
  // object on every call. Null when the bundle holds no such asset or after Unload. A JSON
  // entry that does not parse logs the error and gives null.
  std::shared_ptr<Asset> LoadAsset(const std::string& name);

  // Every asset, in bundle order (used for atlas folders).
  std::vector<std::shared_ptr<Asset>> LoadAllAssets();

  std::vector<std::string> GetAllAssetNames() const;

  // The stored bytes of an entry by asset name or path, whatever its type; nothing if absent.
  const std::string* ReadEntryBytes(const std::string& name) const;

  // Drops the entries. With `unloadAllLoadedObjects` the assets already handed out are
  // destroyed too; otherwise they stay usable by whoever holds them.
  void Unload(bool unloadAllLoadedObjects);

 private:
  const BundleEntry* Find(const std::string& name) const;

  std::string m_name;
  std::vector<BundleEntry> m_entries;
  std::map<std::string, std::shared_ptr<Asset>> m_loaded;  // by entry path
};

}  // namespace vornel
