/*
 * Builds prefabs from inline JSON through PrefabLoader and checks what ends up on the resulting
 * components. One large document covers the good path, where integers become enum values and path
 * strings become pointers to objects on other nodes. A parameterised suite then feeds in one bad
 * field at a time and checks the error text. Both depend on the fixture having registered the
 * component classes first, because the documents name classes by string.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/ToolkitComponents.h"

namespace engine::testing {
namespace {

class UiPrefabTest : public UiTest {
 protected:
  // Runs before each test, so registration repeats within one process; RegistrationIsIdempotent
  // checks that a repeat is accepted.
  void SetUp() override { RegisterToolkitComponents(); }
};

// Enum fields are plain integers here: type 3 must read back as Filled, fillMethod 4 as Radial360,
// alignment 4 as MiddleCenter, movementType 2 as Clamped and contentType 3 as Alphanumeric.
// References such as Tabs/Tab0/Check are paths from the prefab root, and may name a node that
// stands later in the document than the component using it. Colours appear both as a hex string
// and as an array.
const char* kScreen = R"({
  "type": "prefab", "name": "ShopUI", "rectTransform": {},
  "components": [
    {"class": "Canvas", "fields": {"sortingOrder": 2000}},
    {"class": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}},
    {"class": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": true}}
  ],
  "children": [
    {"name": "Bg", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"class": "Image", "fields": {"color": "#336699", "type": 3, "fillMethod": 4,
                                                   "fillAmount": 0.25, "material": "Gray"}}]},
    {"name": "Title", "rectTransform": {"sizeDelta": [600, 80]},
     "components": [{"class": "Text", "fields": {"text": "商店", "font": "Fonts/font_cn",
                     "fontSize": 48, "alignment": 4, "color": [1, 1, 0, 1]}}]},
    {"name": "Buy", "rectTransform": {},
     "components": [{"class": "Image", "fields": {}}, {"class": "Button", "fields": {"interactable": false}}]},
    {"name": "Tabs", "rectTransform": {}, "components": [{"class": "ToggleGroup", "fields": {"allowSwitchOff": true}}],
     "children": [{"name": "Tab0", "rectTransform": {},
                   "components": [{"class": "Image", "fields": {}},
                                  {"class": "Toggle", "fields": {"isOn": false, "group": "Tabs", "graphic": "Tabs/Tab0/Check"}}],
                   "children": [{"name": "Check", "rectTransform": {}, "components": [{"class": "Image", "fields": {}}]}]}]},
    {"name": "Volume", "rectTransform": {},
     "components": [{"class": "Image", "fields": {}},
                    {"class": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 4, "wholeNumbers": true, "fillRect": "Volume/Fill"}}],
     "children": [{"name": "Fill", "rectTransform": {}, "components": [{"class": "Image", "fields": {}}]}]},
    {"name": "List", "rectTransform": {},
     "components": [{"class": "ScrollRect", "fields": {"horizontal": false, "movementType": 2, "content": "List/Content"}}],
     "children": [{"name": "Content", "rectTransform": {}}]},
    {"name": "Nick", "rectTransform": {},
     "components": [{"class": "Image", "fields": {}},
                    {"class": "InputField", "fields": {"characterLimit": 8, "contentType": 3, "textComponent": "Nick/Label"}}],
     "children": [{"name": "Label", "rectTransform": {}, "components": [{"class": "Text", "fields": {}}]}]}
  ]
})";

TEST_F(UiPrefabTest, ReadsEveryToolkitComponentFromFields) {
  GameObject* root =
      PrefabLoader::Instantiate(nlohmann::ordered_json::parse(kScreen), "System/UI/ShopUI");
  // Fatal on null, because every check below dereferences root.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<Canvas>()->SortingOrder(), 2000);
  EXPECT_FLOAT_EQ(root->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1.f);
  EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha, 0.5f);

  auto* bg = root->Find("Bg")->GetComponent<Image>();
  // The hex string has no alpha digits, so alpha must come out as 1.
  EXPECT_EQ(bg->GetColor(), (Color{0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 1.f}));
  EXPECT_EQ(bg->type, Image::Type::Filled);
  EXPECT_EQ(bg->fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(bg->FillAmount(), 0.25f);
  EXPECT_EQ(bg->Material(), ImageMaterial::Gray);

  auto* title = root->Find("Title")->GetComponent<Text>();
  EXPECT_EQ(title->GetText(), "商店");
  EXPECT_EQ(title->Font(), "Fonts/font_cn");
  EXPECT_EQ(title->FontSize(), 48);
  EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);

  EXPECT_FALSE(root->Find("Buy")->GetComponent<Button>()->Interactable());

  auto* toggle = root->Find("Tabs/Tab0")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->IsOn());
  // The path names a node, but the field must hold that node's component of the matching type.
  EXPECT_EQ(toggle->Group(), root->Find("Tabs")->GetComponent<ToggleGroup>());
  EXPECT_EQ(toggle->CheckGraphic(), root->Find("Tabs/Tab0/Check")->GetComponent<Image>());
  EXPECT_FALSE(toggle->CheckGraphic()->Enabled());  // off: its check mark is hidden

  auto* slider = root->Find("Volume")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 4.f);
  EXPECT_EQ(slider->FillRect(), root->Find("Volume/Fill")->GetRectTransform());
  // The slider drives the fill through its anchor: (4 - 0) / (10 - 0) = 0.4 of the width.
  EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 0.4f);

  auto* list = root->Find("List")->GetComponent<ScrollRect>();
  EXPECT_FALSE(list->horizontal);
  EXPECT_EQ(list->movementType, ScrollRect::MovementType::Clamped);
  EXPECT_EQ(list->Content(), root->Find("List/Content")->GetRectTransform());

  auto* nick = root->Find("Nick")->GetComponent<InputField>();
  EXPECT_EQ(nick->characterLimit, 8);
  EXPECT_EQ(nick->contentType, InputField::ContentType::Alphanumeric);
  EXPECT_EQ(nick->TextComponent(), root->Find("Nick/Label")->GetComponent<Text>());
}

struct BadField {
  const char* component;
  // A complete JSON object as text, pasted unquoted into the document.
  const char* fields;
  // Only a substring of the error, here the name of the offending field.
  const char* message;
};

// Derives from UiPrefabTest to inherit the registration, so that a case fails on its field and not
// on an unknown class.
class BadFieldCases : public UiPrefabTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldCases, NameTheAssetLocationAndField) {
  const auto& c = GetParam();
  // The leading std::string makes the chain of + operators legal, since two char pointers can't be
  // added. The first case yields a single component with class Image and fields {"color": [1, 0]}.
  auto doc = nlohmann::ordered_json::parse(std::string(R"({"type": "prefab", "rectTransform": {},
      "components": [{"class": ")") + c.component +
                                           R"(", "fields": )" + c.fields + "}]}");
  try {
    PrefabLoader::Instantiate(doc, "System/UI/BadUI");
    // Reached only if the loader accepted the bad value. An exception of a type other than
    // PrefabError isn't caught here, and gtest reports it as a failure too.
    FAIL() << "accepted " << c.fields;
  } catch (const PrefabError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("System/UI/BadUI"), std::string::npos) << what;
    // The location is a path into the JSON; index 0 is the document's only component.
    EXPECT_NE(what.find("/components/0/fields"), std::string::npos) << what;
    EXPECT_NE(what.find(c.message), std::string::npos) << what;
  }
}

// Each case breaks one field in its own way: an array or hex string that is too short, an unknown
// name, an enum number out of range, a zero or negative size, a fraction for an integer, or the
// wrong JSON type.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldCases,
    ::testing::Values(BadField{"Image", R"({"color": [1, 0]})", "color"},
                      BadField{"Image", R"({"color": "#12"})", "color"},
                      BadField{"Image", R"({"material": "Shiny"})", "material"},
                      BadField{"Image", R"({"fillMethod": 9})", "fillMethod"},
                      BadField{"Text", R"({"fontSize": 0})", "fontSize"},
                      BadField{"Text", R"({"alignment": "middle"})", "alignment"},
                      BadField{"Canvas", R"({"sortingOrder": 1.5})", "sortingOrder"},
                      BadField{"CanvasScaler", R"({"referenceResolution": 1080})",
                               "referenceResolution"},
                      BadField{"InputField", R"({"characterLimit": -1})", "characterLimit"},
                      BadField{"Toggle", R"({"group": 12})", "group"}));

TEST_F(UiPrefabTest, RegistrationIsIdempotent) {
  // SetUp has already made the first call, so this is the second.
  RegisterToolkitComponents();
  EXPECT_TRUE(ComponentRegistry::Has("ScrollRect"));
  EXPECT_TRUE(ComponentRegistry::Has("AudioSource"));
  // The temporary returned by Create lives until the end of the full expression, so the cast works
  // on a live object. It gives null if the name is bound to another class.
  EXPECT_NE(dynamic_cast<Button*>(ComponentRegistry::Create("Button").get()), nullptr);
}

}  // namespace
}  // namespace engine::testing
