/*
 * Checks how prefab JSON becomes live game objects: building a tree, nesting one prefab in
 * another, reporting bad content, and validating a document without building it. The fixture
 * answers the loader's lookups from an in-memory map, so a test puts its JSON in the map first and
 * then instantiates by path. A probe behaviour records what the loader gave it and when, which
 * makes the order of field reading and Awake visible. The lookup, scene and lifecycle are static
 * state, so they are put back after each test.
 */
#include "engine/prefab/PrefabLoader.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A behaviour with a few field kinds; remembers what it had when it woke up.
class PrefabProbe : public Behaviour {
 public:
  std::string label;
  std::vector<float> color{1, 1, 1, 1};
  GameObject* target = nullptr;
  // The starting text tells "Awake never ran" apart from "Awake ran with an empty label".
  std::string labelAtAwake = "(not awake)";

  // Color and target are touched only when their member is present, so a component without them
  // keeps the defaults above.
  void Deserialize(const Json& fields, const FieldContext& context) override {
    ReadField(fields, "label", label, context);
    if (fields.contains("color")) {
      const Json& c = fields["color"];
      // The shape is checked in full before the conversion, so a bad value is reported through
      // ThrowFieldError, with the field's location, rather than by the JSON library's own type
      // error. For "red" is_array is false, the loop never runs, and the throw follows.
      bool ok = c.is_array() && c.size() == 4;
      for (size_t i = 0; ok && i < 4; ++i) ok = c[i].is_number();
      if (!ok) ThrowFieldError("color", "expected [r,g,b,a]", context);
      color = c.get<std::vector<float>>();
    }
    // The path leads to another object of the prefab, such as Panel/Title below the root, so that
    // object has to exist by the time fields are read.
    if (fields.contains("target")) target = context.ResolveObject(fields["target"]);
  }

 protected:
  void Awake() override { labelAtAwake = label; }
};

class PrefabLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Register<PrefabProbe>("PrefabProbe");
    // The map is read at call time, so documents added after SetUp are found. Each hit returns a
    // fresh copy, which stays valid whatever a test does to the map later; a miss returns null.
    PrefabLoader::SetLookup([this](std::string_view path) -> std::shared_ptr<const Json> {
      auto it = docs.find(std::string(path));
      return it == docs.end() ? nullptr : std::make_shared<const Json>(it->second);
    });
  }
  void TearDown() override {
    // The lookup holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    PrefabLoader::SetLookup({});
    SceneManager::Reset();
    Lifecycle::Reset();
  }

  std::map<std::string, Json> docs;
};

TEST_F(PrefabLoaderTest, BuildsTheTreeAndReadsFieldsBeforeAwake) {
  docs["System/UI/StartUI"] = Json::parse(R"({
    "type": "prefab", "name": "StartUI", "tag": "UI", "layer": 5,
    "rectTransform": {},
    "components": [{"class": "PrefabProbe", "fields": {"label": "start", "target": "Panel/Title"}}],
    "children": [
      {"name": "Panel", "rectTransform": {}, "children": [{"name": "Title", "rectTransform": {}}]},
      {"name": "Hidden", "active": false, "components": [{"class": "PrefabProbe"}]},
      {"name": "Off", "components": [{"class": "PrefabProbe", "enabled": false}]}
    ]})");
  GameObject* root = PrefabLoader::Instantiate("System/UI/StartUI");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "StartUI");
  EXPECT_EQ(root->Tag(), "UI");
  EXPECT_EQ(root->Layer(), 5);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_NE(root->GetRectTransform(), nullptr);
  ASSERT_EQ(root->ChildCount(), 3u);
  EXPECT_EQ(root->Child(0)->Name(), "Panel");
  EXPECT_EQ(root->Child(1)->Name(), "Hidden");
  EXPECT_FALSE(root->Child(1)->ActiveSelf());
  // "Off" has no rectTransform member, and that alone decides whether an object gets one; Panel,
  // Title and the root ask for it with an empty object.
  EXPECT_EQ(root->Child(2)->GetRectTransform(), nullptr);

  auto* probe = root->GetComponent<PrefabProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->labelAtAwake, "start");
  EXPECT_EQ(probe->target, root->Find("Panel/Title"));
  // "Hidden" is inactive, so its probe exists but has not been woken. "Off" is the other case: an
  // active object whose component is disabled.
  EXPECT_EQ(root->Child(1)->GetComponent<PrefabProbe>()->labelAtAwake, "(not awake)");
  EXPECT_FALSE(root->Child(2)->GetComponent<PrefabProbe>()->Enabled());
}

TEST_F(PrefabLoaderTest, NestedPrefabTakesOverridesAndExtraChildren) {
  docs["Effects/Hit"] = Json::parse(R"({"type": "prefab", "name": "Hit", "tag": "Fx",
    "components": [{"class": "PrefabProbe", "fields": {"label": "hit"}}],
    "children": [{"name": "Spark"}]})");
  docs["Models/Hero"] = Json::parse(R"({"type": "prefab", "name": "Hero",
    "children": [{"prefab": "Effects/Hit", "name": "HitFx", "active": false,
                  "children": [{"name": "Extra"}]}]})");
  // The child entry changes the name and active state of the nested prefab, while the tag and
  // components it leaves out come from Effects/Hit. Its children are appended after the prefab's
  // own, hence Spark before Extra.
  GameObject* hero = PrefabLoader::Instantiate("Models/Hero");
  ASSERT_EQ(hero->ChildCount(), 1u);
  GameObject* fx = hero->Child(0);
  EXPECT_EQ(fx->Name(), "HitFx");
  EXPECT_EQ(fx->Tag(), "Fx");
  EXPECT_FALSE(fx->ActiveSelf());
  ASSERT_EQ(fx->ChildCount(), 2u);
  EXPECT_EQ(fx->Child(0)->Name(), "Spark");
  EXPECT_EQ(fx->Child(1)->Name(), "Extra");
  EXPECT_EQ(fx->GetComponent<PrefabProbe>()->label, "hit");
}

TEST_F(PrefabLoaderTest, BadContentNamesTheAssetAndTheJsonLocation) {
  // This prefab refers to itself, and it is in the map so that the case below gets past the lookup
  // and reaches the cycle check.
  docs["Effects/Loop"] =
      Json::parse(R"({"type": "prefab", "children": [{"prefab": "Effects/Loop"}]})");
  struct Case {
    const char* json;
    // The full expected text: asset path, JSON pointer to the offending member, then the reason.
    const char* message;
  };
  // The pointer is relative to the asset named before it. The outer document may use Effects/Loop
  // once; the repeat is found inside Effects/Loop, at its own first child, so that asset is the
  // one named. Most cases leave out "type", which is accepted, but a type other than "prefab" is
  // not.
  const Case cases[] = {
      {R"({"children": [{}, {}, {"components": [{"class": "PrefabProbe", "fields": {"color": "red"}}]}]})",
       "System/UI/StartUI: /children/2/components/0/fields/color: expected [r,g,b,a]"},
      {R"({"components": [{"class": "Nope"}]})",
       "System/UI/StartUI: /components/0/class: unknown component Nope"},
      {R"({"components": [{"class": "PrefabProbe", "fields": {"label": 3}}]})",
       "System/UI/StartUI: /components/0/fields/label: expected a string, got 3"},
      {R"({"childs": []})", "System/UI/StartUI: /childs: unknown member"},
      {R"({"children": [{"active": "yes"}]})",
       "System/UI/StartUI: /children/0/active: expected true or false"},
      {R"({"children": [{"prefab": "Effects/Missing"}]})",
       "System/UI/StartUI: /children/0/prefab: prefab Effects/Missing not found"},
      {R"({"children": [{"prefab": "Effects/Loop"}]})",
       "Effects/Loop: /children/0/prefab: prefab Effects/Loop contains itself"},
      {R"({"components": [{"class": "Transform"}]})",
       "System/UI/StartUI: /components/0/class: set Transform values through the object's "
       "transform/rectTransform member"},
      {R"({"type": "scene"})", "System/UI/StartUI: /type: expected \"prefab\""},
  };
  for (const auto& c : cases) {
    const std::size_t rootsBefore = SceneManager::ActiveScene().RootCount();
    try {
      // The JSON is passed in directly, and the path serves as the name in messages; the map holds
      // no document under it.
      PrefabLoader::Instantiate(Json::parse(c.json), "System/UI/StartUI");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.json << ": accepted";
    } catch (const PrefabError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // A half-built instance is on its way out, never left live in the scene.
    Lifecycle::EndFrame();
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), rootsBefore) << c.json;
  }
}

TEST_F(PrefabLoaderTest, ValidateChecksShapeAndNestedReferencesOnly) {
  // Validate learns which prefabs exist from this predicate, so no document has to be in the map.
  auto exists = [](const std::string& path) { return path == "Effects/Hit"; };
  // The class is not registered, yet the document passes: component names are checked when
  // instantiating, not here.
  Json good = Json::parse(R"({"type": "prefab", "components": [{"class": "AnyClassAtAll"}],
                              "children": [{"prefab": "Effects/Hit"}]})");
  EXPECT_NO_THROW(PrefabLoader::Validate(good, "A/B", exists));
  // Validate also takes scenes, whose top-level list is "objects". The type is accepted and the
  // numeric name is what fails.
  Json badScene = Json::parse(R"({"type": "scene", "objects": [{"name": 1}]})");
  try {
    PrefabLoader::Validate(badScene, "Scenes/Lobby", exists);
    FAIL();
  } catch (const PrefabError& e) {
    EXPECT_STREQ(e.what(), "Scenes/Lobby: /objects/0/name: expected a string");
  }
  Json dangling = Json::parse(R"({"type": "prefab", "children": [{"prefab": "Effects/Gone"}]})");
  EXPECT_THROW(PrefabLoader::Validate(dangling, "A/B", exists), PrefabError);
}

}  // namespace
}  // namespace engine
