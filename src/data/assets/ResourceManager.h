#pragma once

#include "core/Manager.h"
#include "data/assets/Asset.h"
#include "data/assets/AssetBundle.h"
#include "data/assets/AssetBundleManifest.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace vornel {

class BundleAssetProvider;

// Loads bundles from the bundle folder (ResConst::DataPath()) with their dependencies from the
// manifest, keeps a reference count per bundle and hands out assets.
//
// Counting: a bundle loaded fresh starts at 1; each bundle that depends on an already loaded
// bundle adds 1 to it. Loading a loaded bundle again adds nothing, so one release unloads it.
// A bundle's dependencies are released when the bundle itself is unloaded.
//
// Asynchronous loads finish inside later frames: `Update()` advances every pending load by one
// frame; InitializeManager(host) starts a routine on the host that calls it once per frame.
// Callbacks run on the main thread, from `Update()` or, for a bundle that is already loaded, at
// once.
class ResourceManager : public Manager<ResourceManager> {
 public:
  using BundleCallback = std::function<void(AssetBundle*)>;
  using AssetCallback = std::function<void(std::shared_ptr<Asset>)>;

  struct AssetBundleInfo {
    std::unique_ptr<AssetBundle> m_AssetBundle;
    int m_ReferencedCount = 0;
  };

  struct AsyncLoadRequest {
    int framesLeft = 1;                  // the engine's pending file load
    std::vector<BundleCallback> action;  // in request order
    bool isManifest = false;
    // The bundle that started this load as its dependency: a fresh load's count of 1 is its.
    std::string heldFor;
  };

  ~ResourceManager() override;

  void InitializeManager(engine::Behaviour* host) override;
  // Loads the manifest synchronously and installs the bundle-backed engine asset provider and
  // prefab lookup. Safe to call again (tests point DataPath elsewhere).
  void Initialize();
  // Advances pending asynchronous loads by one frame.
  void Update();
  // Frames a pending asynchronous file load takes (default 1; at least 1).
  void SetAsyncLoadFrames(int frames);

  // By asset path ("System/UI/LobbyUI"), or by bundle path and asset name. Null when missing.
  static std::shared_ptr<Asset> LoadPrefabSync(const std::string& assetPath);
  static std::shared_ptr<Asset> LoadPrefabSync(const std::string& bundlePath,
                                               const std::string& assetName);
  static void LoadPrefabAsync(const std::string& assetPath, AssetCallback callback);

  // A new instance of the prefab at `assetPath` (a root of the active scene, or under
  // `parent`); null, with the reason logged, when the asset is missing or not a valid prefab.
  // The prefab's bundle stays loaded until released with UnloadAssetBundle.
  static engine::GameObject* AllocObjectSync(const std::string& assetPath,
                                             engine::GameObject* parent = nullptr);
  static void AllocObjectAsync(const std::string& assetPath,
                               std::function<void(engine::GameObject*)> callback,
                               engine::GameObject* parent = nullptr);

  // Typed loads by bundle name; null when the bundle or asset is missing or of another kind.
  template <typename T = Asset>
  std::shared_ptr<T> LoadAssetSync(const std::string& bundleName, const std::string& assetName) {
    AssetBundle* bundle = LoadAssetBundleSync(bundleName);
    if (!bundle) return nullptr;
    return std::dynamic_pointer_cast<T>(bundle->LoadAsset(assetName));
  }
  template <typename T = Asset>
  void LoadAssetAsync(const std::string& bundleName, const std::string& assetName,
                      std::function<void(std::shared_ptr<T>)> callback) {
    LoadAssetBundleAsync(bundleName, [assetName, callback](AssetBundle* bundle) {
      if (!callback) return;
      callback(bundle ? std::dynamic_pointer_cast<T>(bundle->LoadAsset(assetName)) : nullptr);
    });
  }

  // `name` is an asset path or a bundle name; both resolve to the same bundle.
  AssetBundle* LoadAssetBundleSync(const std::string& name, bool isManifest = false);
  void LoadAssetBundleAsync(const std::string& name, BundleCallback callback,
                            bool isManifest = false);

  // Releases one reference of the bundle of `assetPath`; `thorough` also destroys its assets.
  static void UnloadAssetBundle(const std::string& assetPath, bool thorough);
  // Unloads every bundle but the manifest; without `thorough` bundles still referenced stay.
  static void UnloadAllAssetBundles(bool thorough);

  // The bundle when it and all its recorded dependencies are loaded, else null.
  AssetBundle* GetLoadedAssetBundle(const std::string& bundleName);

  // Reference count of a registered bundle; nothing when it is not registered.
  std::optional<int> GetReferencedCount(const std::string& bundleName) const;
  bool IsLoadPending(const std::string& bundleName) const;
  const AssetBundleManifest* GetManifest() const;
  const std::vector<std::string>& GetAllBundleNames() const { return m_AllManifest; }

 private:
  friend class Singleton<ResourceManager>;
  ResourceManager();

  static std::string Resolve(const std::string& name);
  AssetBundle* LoadBundleFile(const std::string& bundleName);
  void LoadDependenciesSync(const std::string& bundleName);
  // Takes `owner`'s reference on `dep` unless it holds one already; `addCount` is false when
  // the reference is the count a fresh load of `dep` started with.
  void HoldDependency(const std::string& owner, const std::string& dep, bool addCount);
  bool HoldsDependency(const std::string& owner, const std::string& dep) const;
  void CompleteAsync(const std::string& bundleName);
  void LoadDependenciesAsync(const std::string& bundleName, std::function<void(bool)> done);
  void Release(const std::string& bundleName, bool thorough);
  void Deliver(const std::string& bundleName, AssetBundle* bundle);

  std::map<std::string, AssetBundleInfo> m_LoadedAssetBundles;
  std::map<std::string, std::vector<std::string>> m_Dependencies;
  std::map<std::string, AsyncLoadRequest> m_LoadRequests;
  // Bundle name -> the dependencies it holds a reference on. A holder counts once per
  // dependency, however its loads interleave (an async load overtaken by a sync one).
  std::map<std::string, std::set<std::string>> m_heldDependencies;
  std::optional<AssetBundleManifest> m_AssetBundleManifest;
  std::vector<std::string> m_AllManifest;
  bool m_ResourcesMode = true;
  std::string m_BaseDownloadingURL;
  int m_asyncFrames = 1;
  std::unique_ptr<BundleAssetProvider> m_provider;
};

}  // namespace vornel
