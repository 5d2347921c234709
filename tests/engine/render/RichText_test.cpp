/*
 * Checks how tagged text is split into styled runs, how tags are stripped, and how colour strings
 * are parsed. A table of sources covers run text and colour, while bold and size have a test of
 * their own. Throughout, a tag that is malformed or has no proper partner stays in the text as
 * typed.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Differs from every tag colour used below, so a run left at the base colour cannot pass for a
// coloured one.
constexpr Color kBase{0.2f, 0.4f, 0.6f, 1.f};
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kGreen{0.f, 1.f, 0.f, 1.f};

struct Expected {
  std::string text;
  Color color;
};

struct Case {
  // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* source;
  std::vector<Expected> runs;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesIntoRuns) {
  const Case& c = GetParam();
  std::vector<TextRun> runs;
  ParseRichText(c.source, kBase, 20.f, runs);
  // Stops here on a mismatch, since the loop indexes both lists by the same position.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.source;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.runs[i].text) << c.source << " run " << i;
    EXPECT_EQ(runs[i].color, c.runs[i].color) << c.source << " run " << i;
  }
}

// Eight digits carry alpha last: 80 is 128, so 128/255. In crossedTags the colour pair is
// honoured, and both halves of the bold tag become plain text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"plain", "attack", {{"attack", kBase}}},
        Case{"hash", "a<color=#FF0000>b</color>c", {{"a", kBase}, {"b", kRed}, {"c", kBase}}},
        Case{"noHash", "<color=00ff00>ok</color>", {{"ok", kGreen}}},
        Case{"alpha", "<color=#ff000080>x</color>", {{"x", Color{1, 0, 0, 128 / 255.f}}}},
        Case{"named", "<color=red>x</color>", {{"x", kRed}}},
        Case{"nested",
             "<color=#ff0000>a<color=#00ff00>b</color>c</color>",
             {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        Case{"cjk",
             "获得<color=#ff0000>100</color>金币",
             {{"获得", kBase}, {"100", kRed}, {"金币", kBase}}},
        Case{"unclosedIsLiteral", "<color=#ff0000>hot", {{"<color=#ff0000>hot", kBase}}},
        Case{"strayCloseIsLiteral", "a</color>b", {{"a</color>b", kBase}}},
        Case{
            "badValueIsLiteral", "<color=#ff00zz>x</color>", {{"<color=#ff00zz>x</color>", kBase}}},
        Case{"wrongLengthIsLiteral", "<color=#fff>x</color>", {{"<color=#fff>x</color>", kBase}}},
        Case{"noEndBracket", "a <color=#ff0000 b", {{"a <color=#ff0000 b", kBase}}},
        Case{"lessThanSign", "1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
        Case{"crossedTags", "<b><color=red>x</b></color>", {{"<b>", kBase}, {"x</b>", kRed}}}),
    [](const auto& info) { return info.param.name; });

TEST(RichText, BoldAndSizeTagsSetStyle) {
  std::vector<TextRun> runs;
  // Size is stored relative to the base: 40 over 20 gives 2. Bold carries into the nested size
  // tag.
  ParseRichText("a<b>b<size=40>c</size></b>", Color::White(), 20.f, runs);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_FALSE(runs[0].bold);
  EXPECT_TRUE(runs[1].bold);
  EXPECT_FLOAT_EQ(runs[1].sizeScale, 1.f);
  EXPECT_TRUE(runs[2].bold);
  EXPECT_FLOAT_EQ(runs[2].sizeScale, 2.f);
}

TEST(RichText, StripKeepsOnlyDrawnCharacters) {
  // The second colour tag is never closed, so it counts as drawn text and stays.
  EXPECT_EQ(StripRichText("<color=#ff0000>1</color>/<color=00ff00>2"), "1/<color=00ff00>2");
}

TEST(Color, ParsesHexWithAndWithoutHashAndRejectsJunk) {
  const Color expected{0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 1.f};
  EXPECT_EQ(Color::Parse("#336699"), expected);
  EXPECT_EQ(Color::Parse("336699"), Color::Parse("#336699"));
  EXPECT_EQ(Color::Parse("White"), Color::White());
  EXPECT_FALSE(Color::Parse("#white").has_value());
  EXPECT_FALSE(Color::Parse("").has_value());
  EXPECT_FALSE(Color::Parse("#12345").has_value());
  const Color purple{0.5f, 0.f, 1.f, 1.f};
  // 0.5 * 255 is 127.5, so the channel is rounded; cutting it off would give 127.
  EXPECT_EQ(purple.R8(), 128);
}

}  // namespace
}  // namespace engine
