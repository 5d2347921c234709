/*
 * Turns prefab and scene JSON into trees of game objects in two passes, with one Builder for each
 * prefab instance or scene root. Node walks the document, checks the shape of each node, makes the
 * object, attaches its components and queues their fields; ReadFields works through that queue
 * once the whole tree exists. A nested reference is fetched through FindPrefab, built as a
 * document of its own and then overridden by the node that refers to it. Validate walks the same
 * shapes without making objects.
 */
#include "engine/prefab/PrefabLoader.h"
#include "engine/scene/LayoutVersion.h"
#include "engine/assets/JsonLimits.h"

#include <algorithm>

#include "engine/render/AssetBytes.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Built on first use, so a lookup can be set however early in the program's start.
PrefabLoader::Lookup& LookupSlot() {
  static PrefabLoader::Lookup lookup;
  return lookup;
}

// An installed lookup has the last word: when it returns null, the asset provider is not tried.
std::shared_ptr<const Json> FindPrefab(std::string_view assetPath) {
  if (const auto& lookup = LookupSlot()) return lookup(assetPath);
  auto bytes = ReadAssetBytes(assetPath);
  if (!bytes) return nullptr;
  // Checked on the raw bytes, before any tree exists; building recurses once per level of
  // children, so depth has to be bounded.
  if (const auto tooDeep = JsonLimits::CheckDepth(*bytes)) {
    throw PrefabError(std::string(assetPath), "/", *tooDeep);
  }
  // With exceptions off, a syntax error comes back as a discarded value and can be reported with
  // the asset path.
  Json doc = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (doc.is_discarded()) {
    throw PrefabError(std::string(assetPath), "/", "not valid JSON");
  }
  return std::make_shared<const Json>(std::move(doc));
}

// CheckNode refuses any other member, so a new one needs an entry here as well as code in Builder
// that applies it.
const char* const kNodeKeys[] = {"type",      "name",          "tag",        "layer",    "active",
                                 "transform", "rectTransform", "components", "children", "prefab"};

// Shape checks shared by building and validation. Returns nothing; throws PrefabError.
void CheckNode(const Json& node, const std::string& path, const std::string& loc, bool isDocRoot) {
  if (!node.is_object()) throw PrefabError(path, loc, "expected a game object (a JSON object)");
  for (const auto& [key, value] : node.items()) {
    if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) == std::end(kNodeKeys)) {
      throw PrefabError(path, loc + "/" + key, "unknown member");
    }
    (void)value;
  }
  // `ok` is worked out before the call even when the key is absent: a node without "layer" yields
  // null, which fails the integer test, and only contains() keeps that from throwing. An explicit
  // null is present and therefore refused.
  auto expect = [&](const char* key, bool ok, const char* what) {
    if (node.contains(key) && !ok) throw PrefabError(path, loc + "/" + key, what);
  };
  expect("type", isDocRoot && node.value("type", Json()).is_string(),
         "only the document root has a type");
  expect("name", node.value("name", Json()).is_string(), "expected a string");
  expect("tag", node.value("tag", Json()).is_string(), "expected a string");
  // A number written as 3.0 parses as floating point and is refused.
  expect("layer", node.value("layer", Json()).is_number_integer(), "expected an integer");
  expect("active", node.value("active", Json()).is_boolean(), "expected true or false");
  expect("transform", node.value("transform", Json()).is_object(), "expected an object of fields");
  expect("rectTransform", node.value("rectTransform", Json()).is_object(),
         "expected an object of fields");
  if (node.contains("transform") && node.contains("rectTransform")) {
    throw PrefabError(path, loc + "/rectTransform",
                      "a game object has transform or rectTransform, not both");
  }
  expect("prefab", node.value("prefab", Json()).is_string(), "expected a prefab asset path");
  expect("children", node.value("children", Json()).is_array(),
         "expected an array of game objects");
  expect("components", node.value("components", Json()).is_array(),
         "expected an array of components");
  if (!node.contains("components")) return;
  const Json& components = node["components"];
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string cloc = loc + "/components/" + std::to_string(i);
    const Json& c = components[i];
    if (!c.is_object())
      throw PrefabError(path, cloc, "expected {\"class\": ..., \"fields\": {...}}");
    for (const auto& [key, value] : c.items()) {
      if (key != "class" && key != "enabled" && key != "fields") {
        throw PrefabError(path, cloc + "/" + key, "unknown member");
      }
      (void)value;
    }
    if (!c.contains("class") || !c["class"].is_string()) {
      throw PrefabError(path, cloc + "/class", "expected the component's class name");
    }
    const std::string cls = c["class"].get<std::string>();
    // The object gets its transform when it is made, so neither class may be attached as a further
    // component.
    if (cls == "Transform" || cls == "RectTransform") {
      throw PrefabError(
          path, cloc + "/class",
          "set " + cls + " values through the object's transform/rectTransform member");
    }
    if (c.contains("enabled") && !c["enabled"].is_boolean()) {
      throw PrefabError(path, cloc + "/enabled", "expected true or false");
    }
    if (c.contains("fields") && !c["fields"].is_object()) {
      throw PrefabError(path, cloc + "/fields", "expected an object of fields");
    }
  }
}

// The type may be left out; when present it has to match `kind`.
void CheckDocRoot(const Json& doc, const std::string& path, const char* kind) {
  if (!doc.is_object()) throw PrefabError(path, "/", std::string("expected a ") + kind + " object");
  if (doc.contains("type") && doc["type"] != kind) {
    throw PrefabError(path, "/type", std::string("expected \"") + kind + "\"");
  }
}

class PrefabFieldContext : public FieldContext {
 public:
  explicit PrefabFieldContext(GameObject* root) : m_root(root) {}
  // Object references in fields are paths of names from the prefab's root; "." is the root.
  GameObject* ResolveObject(const Json& reference) const override {
    // Null means the reference names no object; anything but a string ends here too.
    if (!reference.is_string() || m_root == nullptr) return nullptr;
    const std::string path = reference.get<std::string>();
    if (path == "." || path.empty()) return m_root;
    return m_root->Find(path);
  }

 private:
  GameObject* m_root;
};

// Builds one tree. Call Node for the root, then ReadFields, then give First() the value of
// RootActive(). The queue holds plain pointers into the JSON, so the caller's document must
// outlive ReadFields.
class Builder {
 public:
  // Creates the objects of `node` (and below) and queues their fields.
  GameObject* Node(const Json& node, const std::string& path, const std::string& loc,
                   GameObject* parent, Scene* scene, GameObject* docRoot, bool isDocRoot) {
    // Comes before anything is made from the node: the unchecked get<>() calls in Nested and Apply
    // rely on the types tested here.
    CheckNode(node, path, loc, isDocRoot);
    GameObject* go = nullptr;
    if (node.contains("prefab")) {
      go = Nested(node, path, loc, parent, scene);
    } else {
      const bool ui = node.contains("rectTransform");
      // A document root without a name takes the last part of its path, so "System/UI/StartUI"
      // gives "StartUI"; other nodes become "GameObject".
      std::string name = node.value("name", isDocRoot ? LastPart(path) : std::string("GameObject"));
      if (scene != nullptr) {
        go = ui ? scene->CreateRootUI(std::move(name)) : scene->CreateRoot(std::move(name));
      } else {
        go = ui ? GameObject::CreateUI(std::move(name), parent)
                : GameObject::Create(std::move(name), parent);
      }
      if (m_first == nullptr) {
        m_first = go;
        // Held inactive until every field is read, so no behaviour wakes up half set.
        if (scene == nullptr) go->SetActive(false);
      }
    }
    // Object references are resolved from the root of the document that holds them. A nested
    // prefab starts with no docRoot and so becomes its own root, while the overrides on the
    // referring node resolve from the outer document's root.
    GameObject* root = docRoot != nullptr ? docRoot : go;
    Apply(node, path, loc, go, root);
    return go;
  }

  void ReadFields() {
    // Fields may turn canvases into layers or switch behaviours off: scene searches start anew.
    HierarchyVersion::Bump();
    // Queue order decides who wins: a nested prefab's fields were queued before those of the node
    // referring to it, so the referring node's values are read last and replace them.
    for (const auto& p : m_pending) {
      PrefabFieldContext context(p.root);
      try {
        p.component->Deserialize(*p.fields, context);
      } catch (const FieldError& e) {
        // The location already ends in the field's name, so it is cut from the message: `field
        // "color": expected [r,g,b,a]` becomes `expected [r,g,b,a]` at ".../fields/color".
        std::string problem = e.what();
        const std::string prefix = "field \"" + e.Field() + "\": ";
        if (auto at = problem.find(prefix); at != std::string::npos) {
          problem = problem.substr(at + prefix.size());
        }
        // PrefabError is itself a std::exception, so its handler has to stand before the general
        // one, or its location would be wrapped in a second one.
        throw PrefabError(p.path, p.loc + "/" + e.Field(), problem);
      } catch (const PrefabError&) {
        throw;
      } catch (const std::exception& e) {
        throw PrefabError(p.path, p.loc, e.what());
      }
    }
  }

  GameObject* First() const { return m_first; }
  // Only the outermost root was held inactive.
  bool& RootActive() { return m_rootActive; }

 private:
  // One component whose fields are still to be read. `path` and `loc` name the place in the
  // document that supplied the fields, which for an override is the referring document.
  struct Pending {
    Component* component;
    const Json* fields;
    std::string path;
    std::string loc;
    GameObject* root;
  };

  static std::string LastPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }

  GameObject* Nested(const Json& node, const std::string& path, const std::string& loc,
                     GameObject* parent, Scene* scene) {
    const std::string nestedPath = node["prefab"].get<std::string>();
    // Only nested paths are on the stack, not the outermost one. If A contains A, the first
    // reference is pushed and built, and the one inside it is found on the stack and throws. Using
    // the same prefab twice side by side is fine, since each is popped when done.
    if (std::find(m_stack.begin(), m_stack.end(), nestedPath) != m_stack.end()) {
      throw PrefabError(path, loc + "/prefab", "prefab " + nestedPath + " contains itself");
    }
    std::shared_ptr<const Json> doc = FindPrefab(nestedPath);
    if (!doc) throw PrefabError(path, loc + "/prefab", "prefab " + nestedPath + " not found");
    m_keep.push_back(doc);
    CheckDocRoot(*doc, nestedPath, "prefab");
    if (doc->contains("prefab")) {
      throw PrefabError(nestedPath, "/prefab", "a prefab's root cannot itself be a reference");
    }
    // The referenced root alone decides which kind of transform is created, so rect fields on the
    // referring node would have nothing to fit on a plain one.
    if (node.contains("rectTransform") && !doc->contains("rectTransform")) {
      throw PrefabError(path, loc + "/rectTransform",
                        "prefab " + nestedPath + " has a plain transform, not a rectTransform");
    }
    m_stack.push_back(nestedPath);
    // The empty location restarts error paths inside the nested document, and isDocRoot allows its
    // "type" and names it after its own path.
    GameObject* go = Node(*doc, nestedPath, "", parent, scene, nullptr, true);
    m_stack.pop_back();
    return go;
  }

  // Name, tag, layer, active flag, transform fields, components and children of `node` onto
  // `go` (for a nested reference these override and extend the referenced prefab).
  void Apply(const Json& node, const std::string& path, const std::string& loc, GameObject* go,
             GameObject* root) {
    const bool isReference = node.contains("prefab");
    // A plain node received its name on creation; only a reference has to rename what the nested
    // prefab made.
    if (isReference && node.contains("name")) go->SetName(node["name"].get<std::string>());
    if (node.contains("tag")) go->SetTag(node["tag"].get<std::string>());
    if (node.contains("layer")) go->SetLayer(node["layer"].get<int>());
    if (node.contains("active")) {
      // The outermost root's flag is put off until the fields are read. When that root comes from
      // a reference, both nodes pass here and the later one wins: false in the prefab, then true
      // on the reference, gives true.
      if (go == m_first) {
        m_rootActive = node["active"].get<bool>();
      } else {
        go->SetActive(node["active"].get<bool>());
      }
    }
    for (const char* key : {"transform", "rectTransform"}) {
      if (node.contains(key)) {
        // At most one of the two keys is present, as CheckNode refuses both together.
        m_pending.push_back({&go->GetTransform(), &node[key], path, loc + "/" + key, root});
      }
    }
    if (node.contains("components")) {
      const Json& components = node["components"];
      for (size_t i = 0; i < components.size(); ++i) {
        const Json& c = components[i];
        const std::string cloc = loc + "/components/" + std::to_string(i);
        const std::string cls = c["class"].get<std::string>();
        std::unique_ptr<Component> component = ComponentRegistry::Create(cls);
        if (!component) throw PrefabError(path, cloc + "/class", "unknown component " + cls);
        // Set before Attach, so the object receives the behaviour already switched off. On a
        // component that is no Behaviour the flag has no effect.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            behaviour != nullptr && !c.value("enabled", true)) {
          behaviour->SetEnabled(false);
        }
        Component& attached = go->Attach(std::move(component));
        if (c.contains("fields")) {
          m_pending.push_back({&attached, &c["fields"], path, cloc + "/fields", root});
        }
      }
    }
    if (node.contains("children")) {
      const Json& children = node["children"];
      for (size_t i = 0; i < children.size(); ++i) {
        // Children hang from `go`, so no scene is passed on. For a reference they are added after
        // the prefab's own children.
        Node(children[i], path, loc + "/children/" + std::to_string(i), go, nullptr, root, false);
      }
    }
  }

  GameObject* m_first = nullptr;
  bool m_rootActive = true;
  std::vector<Pending> m_pending;
  // Paths of the nested prefabs now being built, innermost last.
  std::vector<std::string> m_stack;
  std::vector<std::shared_ptr<const Json>> m_keep;  // nested documents the queue points into
};

// CheckNode runs first, so "prefab" is known to be a string. The target is only asked for by name;
// its document is not opened.
void ValidateNode(const Json& node, const std::string& path, const std::string& loc, bool isDocRoot,
                  const std::function<bool(const std::string&)>& exists) {
  CheckNode(node, path, loc, isDocRoot);
  if (node.contains("prefab") && exists) {
    const std::string target = node["prefab"].get<std::string>();
    if (!exists(target))
      throw PrefabError(path, loc + "/prefab", "prefab " + target + " not found");
  }
  if (!node.contains("children")) return;
  const Json& children = node["children"];
  for (size_t i = 0; i < children.size(); ++i) {
    ValidateNode(children[i], path, loc + "/children/" + std::to_string(i), false, exists);
  }
}

}  // namespace

// An empty lookup brings back reading through the asset provider.
void PrefabLoader::SetLookup(Lookup lookup) {
  LookupSlot() = std::move(lookup);
}

GameObject* PrefabLoader::Instantiate(std::string_view assetPath, GameObject* parent) {
  std::shared_ptr<const Json> doc = FindPrefab(assetPath);
  if (!doc) throw PrefabError(std::string(assetPath), "/", "prefab not found");
  // `doc` stays alive in this frame until the queued field pointers into it have been used.
  return Instantiate(*doc, assetPath, parent);
}

GameObject* PrefabLoader::Instantiate(const Json& prefab, std::string_view assetPath,
                                      GameObject* parent) {
  const std::string path(assetPath);
  CheckDocRoot(prefab, path, "prefab");
  Builder builder;
  try {
    builder.Node(prefab, path, "", parent, nullptr, nullptr, true);
    builder.ReadFields();
  } catch (...) {
    Object::Destroy(builder.First());
    throw;
  }
  GameObject* root = builder.First();
  // Last on purpose: by now each queued field is set, and a root marked inactive simply stays so.
  root->SetActive(builder.RootActive());
  return root;
}

void PrefabLoader::BuildScene(const Json& sceneDoc, std::string_view assetPath, Scene& scene) {
  const std::string path(assetPath);
  CheckDocRoot(sceneDoc, path, "scene");
  if (!sceneDoc.contains("objects") || !sceneDoc["objects"].is_array()) {
    throw PrefabError(path, "/objects", "expected an array of game objects");
  }
  const Json& objects = sceneDoc["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    // A fresh builder for each root: its fields are read before the next root is made, and its
    // object references start from that root.
    Builder builder;
    builder.Node(objects[i], path, "/objects/" + std::to_string(i), nullptr, &scene, nullptr,
                 false);
    builder.ReadFields();
    builder.First()->SetActive(builder.RootActive());
  }
}

void PrefabLoader::Validate(const Json& doc, std::string_view assetPath,
                            const std::function<bool(const std::string&)>& exists) {
  const std::string path(assetPath);
  // value() throws its own error on a non-object, hence the test before it; such a document falls
  // through to CheckDocRoot. One without a type is checked as a prefab.
  if (doc.is_object() && doc.value("type", Json()) == "scene") {
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
      throw PrefabError(path, "/objects", "expected an array of game objects");
    }
    for (size_t i = 0; i < doc["objects"].size(); ++i) {
      ValidateNode(doc["objects"][i], path, "/objects/" + std::to_string(i), false, exists);
    }
    return;
  }
  CheckDocRoot(doc, path, "prefab");
  ValidateNode(doc, path, "", true, exists);
}

}  // namespace engine
