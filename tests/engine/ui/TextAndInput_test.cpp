/*
 * Measures and lays out labels, then types into an input field through the window. The label tests
 * mostly read sizes, runs and lines straight from the component, with no frame in between. The
 * field tests push events into the null window, and each step of the app delivers them; the field
 * then writes what it shows into its label and reports finished edits, which the fixture collects.
 * A field has to be tapped before it takes any typing.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

#include <string_view>

namespace engine::testing {
namespace {

using TextTest = UiTest;

Text* MakeText(UiTest& t, GameObject* parent, const std::string& s, float w, float h) {
  GameObject* go = GameObject::CreateUI("Text", parent);
  UiTest::Place(go, 0, 0, w, h);
  auto& text = go->AddComponent<Text>();
  text.SetFontSize(40);
  text.SetText(s);
  (void)t;
  return &text;
}

TEST_F(TextTest, PreferredHeightFollowsWrapping) {
  GameObject* canvas = MakeCanvas("C", 0);
  // Estimated metrics headless: Latin letters are half the size wide, lines 1.2 × size.
  Text* text = MakeText(*this, canvas, "aaaa bbbb cccc", 2000, 100);
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 48.f);
  // 14 characters, spaces included, at 20 each.
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 280.f);
  // Two words need 9 × 20 = 180, more than 150, so each word gets a line of its own. No frame runs
  // in between: the new width has to count at the next question.
  text->GetGameObject().GetRectTransform()->SetSizeDelta({150.f, 100.f});
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 3 * 48.f);
  text->SetOverflow(Text::HorizontalOverflow::Overflow);
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 48.f);
}

TEST_F(TextTest, PreferredSizeIsInCanvasUnitsAtAnyWindowSize) {
  Screen::SetSize({540.f, 960.f});
  GameObject* canvas = MakeCanvas("C", 0);
  Text* text = MakeText(*this, canvas, "aaaa", 2000, 100);
  // No frame runs here, so the canvases are prepared by hand. The window is half the reference
  // size, yet four letters still measure 4 × 20 = 80.
  UiSystem::PrepareCanvases();
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 80.f);
}

TEST_F(TextTest, RichTextCanBeSwitchedOff) {
  GameObject* canvas = MakeCanvas("C", 0);
  Text* text = MakeText(*this, canvas, "<color=#ff0000>9</color>/10", 2000, 100);
  // The tagged 9 is one run and the untagged /10 the other.
  ASSERT_EQ(text->Runs().size(), 2u);
  EXPECT_EQ(text->Runs()[0].color, (Color{1, 0, 0, 1}));
  text->SetSupportRichText(false);
  ASSERT_EQ(text->Runs().size(), 1u);
  EXPECT_EQ(text->Runs()[0].text, "<color=#ff0000>9</color>/10");
  // The text stays as it is, so the colour alone must reach the run.
  text->SetColor(Color{0, 0, 1, 1});
  EXPECT_EQ(text->Runs()[0].color, (Color{0, 0, 1, 1}));
}

TEST_F(TextTest, ALabelReservedForItsLongestLineIsTypedInWithoutAllocating) {
  GameObject* canvas = MakeCanvas("C", 0);
  const std::string line =
      "A line long enough to wrap over several lines of its box, typed a letter at a time.";
  // The font's first measurements fill caches of its own; run alone, this test meets them first.
  MakeText(*this, canvas, line, 300, 400)->Layout();
  for (const bool reserved : {true, false}) {
    SCOPED_TRACE(reserved ? "reserved" : "not reserved");
    Text* text = MakeText(*this, canvas, "", 300, 400);
    if (reserved) text->ReserveFor(line);
    EXPECT_EQ(text->GetText(), "");
    // Taken after ReserveFor, so what the reservation itself allocates is not counted.
    const std::int64_t before = vornel::bench::AllocationCount();
    for (std::size_t shown = 1; shown <= line.size(); ++shown) {
      // A view makes no string of its own, which keeps the test's allocations out of the count.
      // The line is plain ASCII, so a cut after any byte falls between characters.
      text->SetText(std::string_view(line).substr(0, shown));
      text->Layout();  // what a draw refreshes
    }
    const std::int64_t allocations = vornel::bench::AllocationCount() - before;
    if (reserved) {
      EXPECT_EQ(allocations, 0);
    } else {
      EXPECT_GT(allocations, 0);  // the counter does see the text grow
    }
    ASSERT_EQ(text->Runs().size(), 1u);
    EXPECT_EQ(text->Runs()[0].text, line);
    // At 15 letters to a line of 300 the text really wraps, so the count covers growing lines too.
    EXPECT_GT(text->Layout().lines.size(), 2u);
  }
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
  GameObject* canvas = MakeCanvas("C", 0);
  MakeText(*this, canvas, "", 100, 100);
  MakeText(*this, canvas, "x", 100, 100);
  app.Step();
  // Two labels were made, but only the one with a letter gives a command.
  ASSERT_EQ(window.Renderer().LastFrame().size(), 1u);
  EXPECT_EQ(window.Renderer().LastFrame()[0].kind, NullRenderer::Command::Kind::Text);
}

class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject* canvas = MakeCanvas("C", 0);
    Image* box = MakeImage(canvas, "Name", 100, 100, 400, 80);
    field = &box->GetGameObject().AddComponent<InputField>();
    label = MakeText(*this, &box->GetGameObject(), "", 400, 80);
    field->SetTextComponent(label);
    // The listener writes into a member of this fixture, so the scene has to go before the fixture
    // does; a TearDown added here must still call the base one.
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
  }
  // The whole string arrives as one event, however many characters it has.
  void Type(const std::string& s) {
    window.Push(InputEvent::TypedText(s));
    app.Step();
  }
  void Press(Key key) {
    window.Push(InputEvent::KeyPress(key));
    app.Step();
  }
  InputField* field = nullptr;
  Text* label = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEndsWithReturn) {
  Type("lost");  // not focused: the window does not even deliver it
  EXPECT_EQ(field->GetText(), "");
  // Inside the box, which spans 100 to 500 across and 100 to 180 up.
  TapAt(200, 140);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(window.IsTextInputActive());
  Type("刀客");
  Type("7");
  EXPECT_EQ(field->GetText(), "刀客7");
  // The bar is the caret: it shows in the label while the field is focused and is never part of
  // the field's text.
  EXPECT_EQ(label->GetText(), "刀客7|");
  Press(Key::Backspace);
  EXPECT_EQ(field->GetText(), "刀客");
  Press(Key::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(window.IsTextInputActive());
  EXPECT_EQ(ended, (std::vector<std::string>{"刀客"}));
  EXPECT_EQ(label->GetText(), "刀客");
}

TEST_F(InputFieldTest, EscapeRestoresAndPressingElsewhereEnds) {
  field->SetText("old");
  TapAt(200, 140);
  Type("er");
  Press(Key::Escape);
  EXPECT_EQ(field->GetText(), "old");
  TapAt(200, 140);
  Type("!");
  TapAt(900, 1500);  // on nothing: the field loses the selection
  EXPECT_FALSE(field->IsFocused());
  // Escape also reports an end, with the restored text. Setting the text from code reports
  // nothing, so there are just two entries.
  EXPECT_EQ(ended, (std::vector<std::string>{"old", "old!"}));
}

// A limit of 0 means no limit.
struct FilterCase {
  InputField::ContentType type;
  int limit;
  std::string typed;
  std::string kept;
};

class InputFilterCases : public InputFieldTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(InputFilterCases, KeepsOnlyAllowedCharacters) {
  const auto& c = GetParam();
  field->contentType = c.type;
  field->characterLimit = c.limit;
  TapAt(200, 140);
  Type(c.typed);
  EXPECT_EQ(field->GetText(), c.kept);
}

using CT = InputField::ContentType;
// Characters that do not fit are dropped one by one and the rest is kept: -12-3x loses its second
// minus and the x. The limit counts characters, not bytes, as the last case shows with three bytes
// to each.
INSTANTIATE_TEST_SUITE_P(Types, InputFilterCases,
                         ::testing::Values(FilterCase{CT::Standard, 0, "a<b>\t1", "a<b>1"},
                                           FilterCase{CT::IntegerNumber, 0, "-12-3x", "-123"},
                                           FilterCase{CT::DecimalNumber, 0, "1.2.3", "1.23"},
                                           FilterCase{CT::Alphanumeric, 0, "ab_1 é", "ab1"},
                                           FilterCase{CT::Pin, 4, "123456", "1234"},
                                           FilterCase{CT::Standard, 3, "一二三四", "一二三"}));

TEST_F(InputFieldTest, PasswordShowsStars) {
  field->contentType = InputField::ContentType::Password;
  field->SetText("秘密1");
  // One star per character, though the text is seven bytes long; there is no caret because the
  // field is not focused.
  EXPECT_EQ(label->GetText(), "***");
}

}  // namespace
}  // namespace engine::testing
