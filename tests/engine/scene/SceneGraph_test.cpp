/*
 * Exercises the scene graph on small hierarchies built by hand: finding objects and components,
 * sibling order, world transforms, screen layout, and components created by name. Objects come
 * from static factory calls and are held as plain pointers that the tests never delete. A parent
 * has to exist before a child is created under it, and the layout tests set the screen size before
 * reading a rectangle. Expected numbers are worked out from parent to child, so changing a
 * parent's values shifts the results expected of its children.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/TypeName.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

class SceneGraphTest : public engine::testing::SceneTest {};

class Marker : public engine::Behaviour {};
class OtherMarker : public engine::Behaviour {};

// root
// ├─ Panel            (inactive)
// │  └─ Title         Marker, tag "Label"
// └─ Bar
//    └─ Title         OtherMarker
struct Tree {
  // Members are initialised in declaration order, so each parent must stay above the children that
  // take it as an argument.
  GameObject* root = GameObject::Create("root");
  GameObject* panel = GameObject::Create("Panel", root);
  GameObject* panelTitle = GameObject::Create("Title", panel);
  GameObject* bar = GameObject::Create("Bar", root);
  GameObject* barTitle = GameObject::Create("Title", bar);
  Tree() {
    panelTitle->AddComponent<Marker>();
    panelTitle->SetTag("Label");
    barTitle->AddComponent<OtherMarker>();
    // The Title under Panel is never switched off itself, yet the searches treat it as inactive
    // because its parent is.
    panel->SetActive(false);
  }
};

TEST_F(SceneGraphTest, ChildSearchesByPathAndDepth) {
  Tree t;
  EXPECT_EQ(t.root->Find("Panel/Title"), t.panelTitle) << "paths include inactive children";
  EXPECT_EQ(t.root->Find("Bar/Title"), t.barTitle);
  EXPECT_EQ(t.root->Find("Title"), nullptr) << "a path starts at the direct children";
  EXPECT_EQ(t.root->Find("Bar/Missing"), nullptr);
  // Panel comes before Bar among root's children, so the deep search meets its Title first;
  // skipping inactive branches leaves the one under Bar.
  EXPECT_EQ(t.root->FindDeep("Title"), t.panelTitle);
  EXPECT_EQ(t.root->FindDeep("Title", /*includeInactive=*/false), t.barTitle);
}

TEST_F(SceneGraphTest, SceneSearchesSeeOnlyActiveObjects) {
  Tree t;
  EXPECT_EQ(GameObject::FindInScenes("Title"), t.barTitle);
  EXPECT_EQ(GameObject::FindInScenes("root/Bar/Title"), t.barTitle);
  // A leading slash is optional: with or without it the path starts at a root object.
  EXPECT_EQ(GameObject::FindInScenes("/root/Bar/Title"), t.barTitle);
  EXPECT_EQ(GameObject::FindInScenes("Bar/Title"), nullptr) << "a path starts at a root";
  EXPECT_EQ(GameObject::FindInScenes("root/Panel/Title"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Label"), nullptr);
  // Activating the parent is enough to make the tagged child findable again, since its tag was
  // kept meanwhile.
  t.panel->SetActive(true);
  EXPECT_EQ(GameObject::FindWithTag("Label"), t.panelTitle);
  std::vector<GameObject*> tagged;
  GameObject::FindGameObjectsWithTag("Label", tagged);
  EXPECT_EQ(tagged, (std::vector<GameObject*>{t.panelTitle}));
}

TEST_F(SceneGraphTest, ComponentSearchesHonourIncludeInactive) {
  Tree t;
  struct Case {
    bool includeInactive;
    bool markerFound;
  };
  // Searching for the base class matches both marker types: 2 results with inactive objects
  // included, and 1, the OtherMarker under Bar, without them.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    EXPECT_EQ(t.root->GetComponentInChildren<Marker>(c.includeInactive) != nullptr, c.markerFound)
        << "includeInactive=" << c.includeInactive;
    std::vector<engine::Behaviour*> all;
    t.root->GetComponentsInChildren(all, c.includeInactive);
    EXPECT_EQ(all.size(), c.markerFound ? 2u : 1u);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(c.includeInactive) != nullptr, c.markerFound);
  }
  // The upward search begins at the object itself and does not look down: Bar has no marker of its
  // own, so it finds none although its child has one.
  EXPECT_EQ(t.barTitle->GetComponentInParent<OtherMarker>(),
            t.barTitle->GetComponent<OtherMarker>());
  EXPECT_EQ(t.bar->GetComponentInParent<OtherMarker>(), nullptr);
}

TEST_F(SceneGraphTest, SiblingOrderCanBeChanged) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", p);
  GameObject* b = GameObject::Create("b", p);
  GameObject* c = GameObject::Create("c", p);
  // The order a, b, c becomes b, c, a here; moving c to the front then gives c, b, a, which leaves
  // b at index 1.
  a->SetAsLastSibling();
  EXPECT_EQ(p->Child(0), b);
  EXPECT_EQ(p->Child(1), c);
  EXPECT_EQ(p->Child(2), a);
  c->SetAsFirstSibling();
  EXPECT_EQ(c->SiblingIndex(), 0u);
  EXPECT_EQ(b->SiblingIndex(), 1u);
}

TEST_F(SceneGraphTest, WorldValuesFollowTheParentChain) {
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("child", parent);
  child->GetTransform().SetLocalPosition({1, 0, 0});
  // The parent's scale is applied first, then its rotation, then its position: (1, 0, 0) doubles
  // to (2, 0, 0), turns 90 degrees about z to (0, 2, 0) and shifts to (10, 2, 0). The rotation is
  // not exact in floats, hence the tolerance.
  const Vec3 p = child->GetTransform().Position();
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_EQ(child->GetTransform().LossyScale(), (Vec3{2, 2, 2}));

  // Moving it to the root keeps it where it is in the world.
  ASSERT_TRUE(child->SetParent(nullptr));
  // Without a parent, local and world values coincide, so the former world position and scale must
  // now appear as the local ones.
  const Vec3 q = child->GetTransform().LocalPosition();
  EXPECT_NEAR(q.x, 10.0f, 1e-4f);
  EXPECT_NEAR(q.y, 2.0f, 1e-4f);
  EXPECT_EQ(child->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
  child->GetTransform().SetPosition({3, 4, 5});
  EXPECT_EQ(child->GetTransform().LocalPosition(), (Vec3{3, 4, 5}));
}

TEST_F(SceneGraphTest, RectTransformsLayOutInsideTheirParent) {
  engine::Screen::SetSize({1000, 2000});
  GameObject* canvas = GameObject::CreateUI("canvas");
  auto* c = canvas->GetRectTransform();
  // Anchors spanning the whole parent with no extra size make the canvas as large as the screen,
  // and the cases below are computed from that 1000 by 2000 area.
  c->SetAnchorMin({0, 0});
  c->SetAnchorMax({1, 1});
  c->SetSizeDelta({0, 0});
  EXPECT_EQ(c->ScreenRect(), (Rect{0, 0, 1000, 2000}));

  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;
  };
  // The size is the anchor span times the parent's size plus sizeDelta, and the pivot lies at the
  // anchor point plus anchoredPosition, with y growing upwards. For the top-left case the anchor
  // point is (0, 2000), the offset moves the pivot to (5, 1995), and a pivot on the top edge puts
  // the bottom 100 lower, at 1895. Stretched, the width is 1000 - 20 = 980, leaving 10 on either
  // side.
  const Case cases[] = {
      {"centred box",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {0, 0},
       {450, 975, 100, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -40},
       {0, 0},
       {10, 20, 980, 1960}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {200, 100},
       {5, -5},
       {5, 1895, 200, 100}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 10}, {0, 10, 1000, 120}},
  };
  for (const Case& k : cases) {
    GameObject* o = GameObject::CreateUI(k.what, canvas);
    auto* rt = o->GetRectTransform();
    rt->SetAnchorMin(k.anchorMin);
    rt->SetAnchorMax(k.anchorMax);
    rt->SetPivot(k.pivot);
    rt->SetSizeDelta(k.sizeDelta);
    rt->SetAnchoredPosition(k.anchoredPosition);
    EXPECT_EQ(rt->ScreenRect(), k.expected) << k.what;
  }

  // Scale applies around the pivot, to the children too.
  GameObject* box = GameObject::CreateUI("box", canvas);
  box->GetRectTransform()->SetSizeDelta({100, 100});
  box->GetTransform().SetLocalScale({2, 2, 1});
  GameObject* inner = GameObject::CreateUI("inner", box);
  inner->GetRectTransform()->SetSizeDelta({10, 10});
  inner->GetRectTransform()->SetAnchoredPosition({10, 0});
  // The box is 100 wide around (500, 1000) and doubles to 200, so it starts at 400. The inner
  // offset of 10 doubles to 20 and its size to 20: centred on 520, it starts at 510.
  EXPECT_EQ(box->GetRectTransform()->ScreenRect(), (Rect{400, 900, 200, 200}));
  EXPECT_EQ(inner->GetRectTransform()->ScreenRect(), (Rect{510, 990, 20, 20}));
}

TEST_F(SceneGraphTest, PlacingAScreenElementMovesItsAnchoredPosition) {
  engine::Screen::SetSize({1000, 2000});
  GameObject* panel = GameObject::CreateUI("panel");
  panel->GetRectTransform()->SetSizeDelta({400, 400});  // centred: spans 300..700, 800..1200
  GameObject* tip = GameObject::CreateUI("tip", panel);
  // The panel's centre, where the tip is anchored, is (500, 1000), so the world point (650, 1100)
  // is stored as the offset (150, 100).
  tip->GetTransform().SetPosition({650, 1100, 0});
  EXPECT_EQ(tip->GetRectTransform()->AnchoredPosition(), (Vec2{150, 100}));
  EXPECT_EQ(tip->GetRectTransform()->ScreenPivot(), (Vec2{650, 1100}));
  tip->GetTransform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(tip->GetRectTransform()->AnchoredPosition(), (Vec2{0, 0}));
}

TEST_F(SceneGraphTest, AddingARectTransformReplacesThePlainOne) {
  GameObject* o = GameObject::Create("o");
  o->GetTransform().SetLocalScale({3, 3, 3});
  // The swap must carry over the scale already set, and both accessors must lead to the new
  // component afterwards.
  auto& rt = o->AddComponent<RectTransform>();
  EXPECT_EQ(o->GetRectTransform(), &rt);
  EXPECT_EQ(&o->GetTransform(), &rt);
  EXPECT_EQ(rt.LocalScale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(&o->AddComponent<engine::Transform>(), &rt) << "one transform per object";
  EXPECT_EQ(o->Components().size(), 1u);
}

class Speed : public engine::Behaviour {
 public:
  int value = 0;
  std::string label;
  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override {
    // Fields are read in turn and a refused one throws, so the fields after it are not read.
    engine::ReadField(fields, "value", value, context);
    engine::ReadField(fields, "label", label, context);
  }
};
VORNEL_REGISTER_COMPONENT(Speed);

class PrefabContext : public engine::FieldContext {
 public:
  // This text becomes the start of the error message, which tells a reader which prefab node holds
  // the bad field.
  std::string Where() const override { return "System/UI/LobbyUI.json /children/0"; }
};

TEST_F(SceneGraphTest, RegisteredClassesAreMadeByNameAndReadTheirFields) {
  EXPECT_TRUE(engine::ComponentRegistry::Has("Speed"));
  EXPECT_TRUE(engine::ComponentRegistry::Has("RectTransform"));
  EXPECT_EQ(engine::ComponentRegistry::Create("NoSuchBehaviour"), nullptr);

  GameObject* o = GameObject::Create("o");
  // The component is only known by its base type here; the lookup by Speed below shows that the
  // registry made the real class.
  auto& made = o->Attach(engine::ComponentRegistry::Create("Speed"));
  made.Deserialize(nlohmann::ordered_json::parse(R"({"value": 7, "label": "x"})"), PrefabContext());
  EXPECT_EQ(o->GetComponent<Speed>()->value, 7);

  try {
    made.Deserialize(nlohmann::ordered_json::parse(R"({"value": "fast"})"), PrefabContext());
    FAIL() << "a string where an integer belongs must be refused";
  } catch (const engine::FieldError& e) {
    EXPECT_EQ(e.Field(), "value");
    EXPECT_STREQ(e.what(),
                 "System/UI/LobbyUI.json /children/0: field \"value\": expected an integer, got "
                 "\"fast\"");
  }
  EXPECT_EQ(o->GetComponent<Speed>()->value, 7) << "a refused field changes nothing";
}

TEST_F(SceneGraphTest, SimpleTypeNamesDropNamespaces) {
  EXPECT_EQ(engine::SimpleTypeName<engine::RectTransform>(), "RectTransform");
  EXPECT_EQ(engine::SimpleTypeName<Speed>(), "Speed");
}

}  // namespace
