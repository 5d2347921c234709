/*
 * Loads asset bundles with their dependencies, counts references to them and turns prefab assets
 * into objects. Initialize must run first, because it installs the asset provider and reads the
 * manifest that dependency lists come from. Synchronous loads finish within the call; asynchronous
 * ones wait in m_LoadRequests until Update, driven by the pump routine, counts them down and
 * passes them to CompleteAsync. Both paths register bundles in one map through LoadBundleFile.
 * m_heldDependencies records which bundle holds a reference on which dependency, so that Release
 * knows what to give back.
 */
#include "data/assets/ResourceManager.h"

#include "data/assets/BundleAssetProvider.h"
#include "data/assets/ResConst.h"
#include "engine/Log.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <memory>

namespace vornel {

namespace {

// A missing asset, an asset of the wrong kind and a standard exception from the prefab loader all
// end the same way: one log line and a null result, so callers need only test for null.
engine::GameObject* InstantiatePrefab(const std::shared_ptr<Asset>& asset,
                                      const std::string& assetPath, engine::GameObject* parent) {
  if (!asset) {
    engine::Log::Error("{}: prefab not found", assetPath);
    return nullptr;
  }
  auto json = std::dynamic_pointer_cast<JsonAsset>(asset);
  // A destroyed asset can still be held through its shared_ptr, so the flag is tested before
  // Json() is read.
  if (!json || asset->IsDestroyed()) {
    engine::Log::Error("{}: not a prefab ({} asset)", assetPath, asset->Type());
    return nullptr;
  }
  try {
    return engine::PrefabLoader::Instantiate(json->Json(), assetPath, parent);
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
    return nullptr;
  }
}

}  // namespace

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() {
  // Uninstalls only its own provider: one installed later by someone else stays, together with the
  // prefab lookup.
  if (m_provider && engine::GetAssetProvider() == m_provider.get()) {
    engine::SetAssetProvider(nullptr);
    engine::PrefabLoader::SetLookup({});
  }
}

// Advances pending loads once per frame for as long as the host lives.
static engine::Routine PumpLoads() {
  for (;;) {
    co_await engine::NextFrame();
    // The routine belongs to the host and may outlive the manager, so the instance is looked up
    // again each frame.
    if (ResourceManager::HasInstance()) ResourceManager::Instance().Update();
  }
}

void ResourceManager::InitializeManager(engine::Behaviour* host) {
  Initialize();
  // Without a host no pump runs, and asynchronous loads advance only when Update is called
  // directly.
  if (host != nullptr) host->StartRoutine(PumpLoads());
}

void ResourceManager::Initialize() {
  m_BaseDownloadingURL = ResConst::GetRelativePath();
  // A repeated Initialize keeps the existing provider, so pointers to it stay valid.
  if (!m_provider) m_provider = std::make_unique<BundleAssetProvider>(*this);
  engine::SetAssetProvider(m_provider.get());
  engine::PrefabLoader::SetLookup(
      [](std::string_view path) -> std::shared_ptr<const nlohmann::ordered_json> {
        auto asset = std::dynamic_pointer_cast<JsonAsset>(LoadPrefabSync(std::string(path)));
        if (!asset) return nullptr;
        // The aliasing constructor points at the JSON but shares ownership of the asset, which
        // therefore lives as long as the caller keeps the document.
        return std::shared_ptr<const nlohmann::ordered_json>(asset, &asset->Json());
      });
  std::string manifestName(ResConst::manifastName);
  // Cleared before loading, so a failed reload leaves no manifest rather than an outdated one.
  m_AssetBundleManifest.reset();
  m_AllManifest.clear();
  // Passing true skips the dependency step, which would need the very manifest being fetched here.
  AssetBundle* bundle = LoadAssetBundleSync(manifestName, true);
  if (!bundle) return;
  auto asset = std::dynamic_pointer_cast<JsonAsset>(
      bundle->LoadAsset(std::string(ResConst::ManifestAssetName)));
  if (!asset) {
    engine::Log::Error("{}: bundle {} holds no {}", ResConst::DataPath(), manifestName,
                       ResConst::ManifestAssetName);
    return;
  }
  try {
    m_AssetBundleManifest = AssetBundleManifest::FromJson(asset->Json(), manifestName);
    m_AllManifest = m_AssetBundleManifest->GetAllAssetBundles();
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
  }
}

void ResourceManager::SetAsyncLoadFrames(int frames) {
  // Update picks up only requests whose countdown goes from 1 to 0, so a request starting at 0
  // would never complete.
  m_asyncFrames = frames < 1 ? 1 : frames;
}

// Accepts an asset path or a finished bundle name: "UI/Main" and "assets.resources.ui.main.ab"
// both give the latter. Resolving a result again changes nothing, so callers may pass either form.
std::string ResourceManager::Resolve(const std::string& name) {
  if (name == ResConst::manifastName) return name;
  if (name.starts_with(ResConst::ASSETS_LOAD_PREFIX) &&
      std::string_view(name).ends_with(ResConst::ExtName)) {
    return name;
  }
  return ResConst::GetBundleName(name);
}

// Null until a manifest has been read. The next Initialize resets the manifest, so the pointer
// must not be kept across it.
const AssetBundleManifest* ResourceManager::GetManifest() const {
  return m_AssetBundleManifest ? &*m_AssetBundleManifest : nullptr;
}

// An empty result means the bundle is not loaded. That differs from a count of 0, which a loaded
// bundle can have when it was released while a request for it was pending.
std::optional<int> ResourceManager::GetReferencedCount(const std::string& bundleName) const {
  auto it = m_LoadedAssetBundles.find(Resolve(bundleName));
  if (it == m_LoadedAssetBundles.end()) return std::nullopt;
  return it->second.m_ReferencedCount;
}

bool ResourceManager::IsLoadPending(const std::string& bundleName) const {
  return m_LoadRequests.count(Resolve(bundleName)) != 0;
}

// Expects a resolved name. Null means either that the bundle is not registered or that one of its
// recorded dependencies is missing; callers that must tell these apart look in
// m_LoadedAssetBundles themselves. The reference count is left alone.
AssetBundle* ResourceManager::GetLoadedAssetBundle(const std::string& bundleName) {
  if (bundleName.empty()) {
    engine::Log::Error("ab name error");
    return nullptr;
  }
  auto it = m_LoadedAssetBundles.find(bundleName);
  if (it == m_LoadedAssetBundles.end()) return nullptr;
  if (auto deps = m_Dependencies.find(bundleName); deps != m_Dependencies.end()) {
    for (const auto& dep : deps->second) {
      if (!m_LoadedAssetBundles.count(dep)) return nullptr;
    }
  }
  return it->second.m_AssetBundle.get();
}

AssetBundle* ResourceManager::LoadBundleFile(const std::string& bundleName) {
  // Bundle names never hold a path separator: the name rule turns every '/' into '.'.
  if (bundleName.find_first_of("/\\") != std::string::npos || bundleName.starts_with("..")) {
    engine::Log::Error("ab name error: {}", bundleName);
    return nullptr;
  }
  std::string path = ResConst::DataPath() + bundleName;
  try {
    // The entry is created before the file is read, so the handler below must erase it, or later
    // lookups would find a registered bundle with a null pointer.
    auto& info = m_LoadedAssetBundles[bundleName];
    info.m_AssetBundle = AssetBundle::LoadFromFile(bundleName, path);
    // This first reference belongs to whoever caused the load; HoldDependency relies on it when
    // addCount is false.
    info.m_ReferencedCount = 1;
    return info.m_AssetBundle.get();
  } catch (const std::exception& e) {
    m_LoadedAssetBundles.erase(bundleName);
    engine::Log::Error("{}", e.what());
    return nullptr;
  }
}

// Returns a bundle owned by m_LoadedAssetBundles, and adds a reference only by loading it afresh:
// asking again for a loaded bundle leaves its count as it was. A dependency that fails to load
// does not make the result null, and the next call tries that dependency again.
AssetBundle* ResourceManager::LoadAssetBundleSync(const std::string& name, bool isManifest) {
  if (name.empty()) {
    engine::Log::Error("ab name error");
    return nullptr;
  }
  const std::string bundleName = Resolve(name);
  if (AssetBundle* loaded = GetLoadedAssetBundle(bundleName)) return loaded;

  AssetBundle* bundle = nullptr;
  if (auto it = m_LoadedAssetBundles.find(bundleName); it != m_LoadedAssetBundles.end()) {
    // Registered, but a dependency is still on its way or failed: finish it now rather than
    // reading the file a second time.
    bundle = it->second.m_AssetBundle.get();
  } else {
    bundle = LoadBundleFile(bundleName);
    if (!bundle) return nullptr;
  }
  if (!isManifest) LoadDependenciesSync(bundleName);
  return bundle;
}

bool ResourceManager::HoldsDependency(const std::string& owner, const std::string& dep) const {
  auto it = m_heldDependencies.find(owner);
  return it != m_heldDependencies.end() && it->second.count(dep) != 0;
}

// Records that owner uses dep, at most once per pair, so repeated loads of the owner cannot raise
// the count twice. addCount is false when the initial 1 of a fresh load already stands for this
// reference.
void ResourceManager::HoldDependency(const std::string& owner, const std::string& dep,
                                     bool addCount) {
  if (!m_heldDependencies[owner].insert(dep).second) return;
  if (!addCount) return;
  if (auto it = m_LoadedAssetBundles.find(dep); it != m_LoadedAssetBundles.end()) {
    ++it->second.m_ReferencedCount;
  }
}

// Gives the bundle one reference on each dependency that loads. If A and B both need S, loading A
// brings S in at 1, and loading B raises it to 2. Releasing A lowers S to 1, and releasing B then
// lets S go too.
void ResourceManager::LoadDependenciesSync(const std::string& bundleName) {
  if (!m_AssetBundleManifest) {
    engine::Log::Error(
        "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
    return;
  }
  auto deps = m_AssetBundleManifest->GetAllDependencies(bundleName);
  if (deps.empty()) return;
  // Recorded before any dependency loads, so GetLoadedAssetBundle treats the bundle as incomplete
  // until all of them are registered. A list recorded earlier is kept.
  m_Dependencies.try_emplace(bundleName, deps);
  for (const auto& dep : m_Dependencies[bundleName]) {
    if (GetLoadedAssetBundle(dep)) {
      HoldDependency(bundleName, dep, true);
    } else if (m_LoadedAssetBundles.count(dep)) {
      // The dependency is registered but lacks dependencies of its own. The reference is taken
      // here, because the load below completes it without changing its count.
      HoldDependency(bundleName, dep, true);
      LoadAssetBundleSync(dep);
    } else if (LoadAssetBundleSync(dep)) {
      // A fresh load starts at 1: that reference is this bundle's.
      HoldDependency(bundleName, dep, false);
    }
  }
}

// The callback runs inside this call when the name is empty or the bundle is complete, and
// otherwise from a later Update. Callers must be ready for both orders, and for a null bundle.
void ResourceManager::LoadAssetBundleAsync(const std::string& name, BundleCallback callback,
                                           bool isManifest) {
  if (name.empty()) {
    engine::Log::Error("ab name error");
    if (callback) callback(nullptr);
    return;
  }
  const std::string bundleName = Resolve(name);
  if (AssetBundle* loaded = GetLoadedAssetBundle(bundleName)) {
    if (callback) callback(loaded);
    return;
  }
  if (auto it = m_LoadRequests.find(bundleName); it != m_LoadRequests.end()) {
    // Joins the running request and its countdown; the isManifest value of the first caller
    // stands.
    it->second.action.push_back(std::move(callback));
    return;
  }
  AsyncLoadRequest request;
  request.framesLeft = m_asyncFrames;
  request.isManifest = isManifest;
  request.action.push_back(std::move(callback));
  m_LoadRequests.emplace(bundleName, std::move(request));
}

void ResourceManager::Update() {
  // Collect first: callbacks may start new loads, which must wait for a later frame.
  std::vector<std::string> finished;
  for (auto& [name, request] : m_LoadRequests) {
    // Requests already at 0 are waiting for their dependencies and are passed over. With a setting
    // of 1, a request completes at the next Update.
    if (request.framesLeft > 0 && --request.framesLeft == 0) finished.push_back(name);
  }
  for (const auto& name : finished) CompleteAsync(name);
}

void ResourceManager::Deliver(const std::string& bundleName, AssetBundle* bundle) {
  auto it = m_LoadRequests.find(bundleName);
  if (it == m_LoadRequests.end()) return;
  // A finished request is dropped whatever its outcome, so it never keeps the bundle loaded.
  std::vector<BundleCallback> callbacks = std::move(it->second.action);
  // The request is gone before the callbacks run, so a callback may ask for the same bundle again
  // without disturbing the list being walked.
  m_LoadRequests.erase(it);
  for (auto& callback : callbacks) {
    if (callback) callback(bundle);
  }
}

void ResourceManager::CompleteAsync(const std::string& bundleName) {
  auto it = m_LoadRequests.find(bundleName);
  if (it == m_LoadRequests.end()) return;
  // The request stays in the map at 0 while dependencies load. That keeps it out of the countdown,
  // lets further callers join it and stops Release from unloading the bundle.
  it->second.framesLeft = 0;

  if (auto loaded = m_LoadedAssetBundles.find(bundleName); loaded != m_LoadedAssetBundles.end()) {
    engine::Log::Info("异步加载被同步加载打断,直接获取读取同步加载的资源 {}", bundleName);
    Deliver(bundleName, GetLoadedAssetBundle(bundleName));
    return;
  }
  AssetBundle* bundle = LoadBundleFile(bundleName);
  if (!bundle) {
    Deliver(bundleName, nullptr);
    return;
  }
  // Must come before Deliver: the waiting owner's callback also asks for a reference, finds the
  // pair already recorded and leaves the count at 1 instead of raising it to 2.
  if (!it->second.heldFor.empty()) HoldDependency(it->second.heldFor, bundleName, false);
  if (it->second.isManifest) {
    Deliver(bundleName, bundle);
    return;
  }
  // The flag is ignored, so the bundle is delivered even when dependencies failed. It is looked up
  // again by name because UnloadAllAssetBundles may have removed it during the wait; the callbacks
  // then get null.
  LoadDependenciesAsync(bundleName, [this, bundleName](bool) {
    auto info = m_LoadedAssetBundles.find(bundleName);
    Deliver(bundleName,
            info == m_LoadedAssetBundles.end() ? nullptr : info->second.m_AssetBundle.get());
  });
}

// Calls done once every dependency has arrived or failed, possibly before returning. A failed
// dependency still counts as finished but gets no reference; done receives false only when there
// is no manifest.
void ResourceManager::LoadDependenciesAsync(const std::string& bundleName,
                                            std::function<void(bool)> done) {
  if (!m_AssetBundleManifest) {
    engine::Log::Error(
        "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
    done(false);
    return;
  }
  auto deps = m_AssetBundleManifest->GetAllDependencies(bundleName);
  m_Dependencies.try_emplace(bundleName, deps);
  // Shared by the callbacks, which outlive this call. With one dependency loaded, one pending and
  // one new, it starts at 2.
  auto remaining = std::make_shared<int>(0);
  auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
  std::vector<std::string> toStart;
  std::vector<std::string> toJoin;
  for (const auto& dep : deps) {
    if (GetLoadedAssetBundle(dep)) {
      HoldDependency(bundleName, dep, true);
    } else if (m_LoadRequests.count(dep)) {
      // Wait for it too, and take this bundle's reference when it arrives.
      toJoin.push_back(dep);
    } else {
      toStart.push_back(dep);
    }
  }
  *remaining = static_cast<int>(toJoin.size() + toStart.size());
  // The total is fixed before any callback is attached, since LoadAssetBundleAsync may call back
  // at once and a partial count could reach 0 too early.
  if (*remaining == 0) {
    (*finish)(true);
    return;
  }
  for (const auto& dep : toJoin) {
    m_LoadRequests[dep].action.push_back(
        [this, bundleName, dep, remaining, finish](AssetBundle* b) {
          if (b) HoldDependency(bundleName, dep, true);
          if (--*remaining == 0) (*finish)(true);
        });
  }
  for (const auto& dep : toStart) {
    // A fresh load's count of 1 becomes this bundle's reference when it registers; a bundle
    // a synchronous load registered meanwhile is someone else's, so this bundle adds its own.
    LoadAssetBundleAsync(dep, [this, bundleName, dep, remaining, finish](AssetBundle* b) {
      if (b) HoldDependency(bundleName, dep, true);
      if (--*remaining == 0) (*finish)(true);
    });
    // No request exists when the call above was answered immediately; the callback has then taken
    // the reference itself.
    if (auto req = m_LoadRequests.find(dep); req != m_LoadRequests.end()) {
      req->second.heldFor = bundleName;
    }
  }
}

std::shared_ptr<Asset> ResourceManager::LoadPrefabSync(const std::string& assetPath) {
  return Instance().LoadAssetSync<Asset>(ResConst::GetBundleName(assetPath), assetPath);
}

// Names bundle and asset separately, for an asset whose bundle cannot be derived from its own
// path.
std::shared_ptr<Asset> ResourceManager::LoadPrefabSync(const std::string& bundlePath,
                                                       const std::string& assetName) {
  return Instance().LoadAssetSync<Asset>(ResConst::GetBundleName(bundlePath), assetName);
}

void ResourceManager::LoadPrefabAsync(const std::string& assetPath, AssetCallback callback) {
  Instance().LoadAssetAsync<Asset>(ResConst::GetBundleName(assetPath), assetPath,
                                   std::move(callback));
}

engine::GameObject* ResourceManager::AllocObjectSync(const std::string& assetPath,
                                                     engine::GameObject* parent) {
  return InstantiatePrefab(LoadPrefabSync(assetPath), assetPath, parent);
}

void ResourceManager::AllocObjectAsync(const std::string& assetPath,
                                       std::function<void(engine::GameObject*)> callback,
                                       engine::GameObject* parent) {
  // The parent may be gone by the time the prefab arrives.
  engine::Handle<engine::GameObject> parentHandle(parent);
  // Remembered because a null handle alone cannot tell a destroyed parent from none; without it
  // the instance would be created with no parent.
  const bool hadParent = parent != nullptr;
  LoadPrefabAsync(
      assetPath, [assetPath, callback, parentHandle, hadParent](std::shared_ptr<Asset> asset) {
        engine::GameObject* target = parentHandle.Get();
        engine::GameObject* instance = nullptr;
        if (hadParent && target == nullptr) {
          engine::Log::Error("{}: parent was destroyed before the prefab arrived", assetPath);
        } else {
          instance = InstantiatePrefab(asset, assetPath, target);
        }
        // Runs on failure too, with null, so the caller always learns that the request has ended.
        if (callback) callback(instance);
      });
}

void ResourceManager::UnloadAssetBundle(const std::string& assetPath, bool thorough) {
  Instance().Release(Resolve(assetPath), thorough);
}

// Drops one reference and unloads the bundle when none is left, then does the same for the
// dependencies it held. The bundle leaves the map before the recursion, so a chain that leads back
// to it ends at the first test.
void ResourceManager::Release(const std::string& bundleName, bool thorough) {
  auto it = m_LoadedAssetBundles.find(bundleName);
  if (it == m_LoadedAssetBundles.end()) return;
  // The count drops even when a pending request keeps the bundle loaded for its callbacks.
  if (--it->second.m_ReferencedCount > 0 || m_LoadRequests.count(bundleName)) return;
  it->second.m_AssetBundle->Unload(thorough);
  m_LoadedAssetBundles.erase(it);
  // Dependencies are held for as long as this bundle is loaded, so they are let go only now,
  // and only those it took a reference on (one that never arrived holds none).
  auto deps = m_Dependencies.find(bundleName);
  std::vector<std::string> list;
  if (deps != m_Dependencies.end()) {
    // Both records are moved out and erased before the recursion, so a later reload of this bundle
    // starts with fresh ones.
    list = std::move(deps->second);
    m_Dependencies.erase(deps);
  }
  std::set<std::string> held;
  if (auto it = m_heldDependencies.find(bundleName); it != m_heldDependencies.end()) {
    held = std::move(it->second);
    m_heldDependencies.erase(it);
  }
  for (const auto& dep : list) {
    if (held.count(dep)) Release(dep, thorough);
  }
}

// The manifest bundle stays in either mode. A thorough call removes all others whatever their
// counts; otherwise bundles still referenced are logged and kept.
void ResourceManager::UnloadAllAssetBundles(bool thorough) {
  auto& self = Instance();
  for (auto it = self.m_LoadedAssetBundles.begin(); it != self.m_LoadedAssetBundles.end();) {
    const std::string name = it->first;
    if (name == ResConst::manifastName) {
      ++it;
      continue;
    }
    if (!thorough && it->second.m_ReferencedCount > 0) {
      engine::Log::Info("{}引用数{}", name, it->second.m_ReferencedCount);
      ++it;
      continue;
    }
    // The thorough argument only selects which bundles go; each one that goes is unloaded with
    // true.
    it->second.m_AssetBundle->Unload(true);
    engine::Log::Info("卸载了{}", name);
    self.m_Dependencies.erase(name);
    self.m_heldDependencies.erase(name);
    it = self.m_LoadedAssetBundles.erase(it);
  }
}

}  // namespace vornel
