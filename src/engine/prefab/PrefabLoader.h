#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefab/PrefabError.h"

namespace engine {

class GameObject;
class Scene;

// Builds game objects from prefab JSON (format: docs/prefabs.md). Components are created from
// the ComponentRegistry by class name; their fields are read after the whole tree exists (so
// object references inside the prefab resolve), and behaviours get Awake/OnEnable only after
// every field is set. Any bad content throws PrefabError naming the asset path and the JSON
// location; nothing of a failed instance stays in the scene.
class PrefabLoader {
 public:
  // Finds the JSON of a prefab by asset path (nested prefab references); null when missing.
  using Lookup =
      std::function<std::shared_ptr<const nlohmann::ordered_json>(std::string_view assetPath)>;

  // Where nested prefabs come from. Without one, they are read through the engine's asset
  // provider (ReadAssetBytes) and parsed on each use.
  static void SetLookup(Lookup lookup);

  // A new instance of the prefab at `assetPath` under `parent` (a root of the active scene when
  // null). Throws PrefabError (also when the asset is missing).
  static GameObject* Instantiate(std::string_view assetPath, GameObject* parent = nullptr);
  // The same from a document already at hand; `assetPath` is for messages and nesting.
  static GameObject* Instantiate(const nlohmann::ordered_json& prefab, std::string_view assetPath,
                                 GameObject* parent = nullptr);

  // Fills a scene being built from a scene document: {"type": "scene", "objects": [nodes]}.
  static void BuildScene(const nlohmann::ordered_json& sceneDoc, std::string_view assetPath,
                         Scene& scene);

  // Checks a prefab or scene document's shape without creating anything (the bundle builder
  // uses it; component class names are not checked there). `exists` tells whether a nested
  // prefab's asset path exists; null skips that check.
  static void Validate(const nlohmann::ordered_json& doc, std::string_view assetPath,
                       const std::function<bool(const std::string&)>& exists = {});
};

}  // namespace engine
