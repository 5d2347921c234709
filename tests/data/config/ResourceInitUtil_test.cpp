/*
 * Checks how the text cells of a config row become typed values, from single cells through comma
 * lists to row ranges and key-value pairs. Lenient calls write into a variable the caller passes
 * in and turn a bad number into zero, while the strict parsers throw CellFormatError. Calls that
 * take a row and a range return an optional, which is empty when the range is unusable or holds
 * nothing. Start and end indexes are both inclusive throughout.
 */
#include "data/config/ResourceInitUtil.h"

#include <gtest/gtest.h>

#include "data/config/ConfigError.h"
#include "data/config/PairCells.h"

namespace vornel {
namespace {

struct IntCase {
  const char* cell;
  int expected;
};

TEST(ResourceInitUtil, LenientIntCells) {
  const IntCase cases[] = {
      {"42", 42},
      {"  -7 ", -7},
      {"+5", 5},
      {"", 0},
      {"abc", 0},
      {"12abc", 0},
      {"1.5", 0},
      {"\t3\r", 3},
      {"99999999999", 0},
      {"+-3", 0},
      {"2147483647", 2147483647},
  };
  for (const auto& c : cases) {
    // No case expects -1, so a result of 0 proves that InitField wrote the zero and did not just
    // leave the variable alone.
    int value = -1;
    ResourceInitUtil::InitField(c.cell, value);
    EXPECT_EQ(value, c.expected) << '"' << c.cell << '"';
  }
}

TEST(ResourceInitUtil, LenientFloatAndShortCells) {
  const std::pair<const char*, float> floats[] = {{"1.5", 1.5f}, {" -0.25 ", -0.25f}, {"3", 3.0f},
                                                  {"x", 0.0f},   {"", 0.0f},          {"inf", 0.0f},
                                                  {"nan", 0.0f}, {"2e1", 20.0f}};
  for (const auto& [cell, expected] : floats) {
    float value = -1.0f;
    ResourceInitUtil::InitField(cell, value);
    EXPECT_FLOAT_EQ(value, expected) << '"' << cell << '"';
  }
  std::int16_t small = -1;
  // 40000 is above the int16 maximum of 32767. The cell becomes 0, not the wrapped value -25536.
  ResourceInitUtil::InitField("40000", small);
  EXPECT_EQ(small, 0);
  ResourceInitUtil::InitField(" -300", small);
  EXPECT_EQ(small, -300);
}

TEST(ResourceInitUtil, StringCellsAreTakenUnchanged) {
  std::string value = "old";
  ResourceInitUtil::InitField("  Effects/Hit \r", value);
  EXPECT_EQ(value, "  Effects/Hit \r");
  ResourceInitUtil::InitField("", value);
  EXPECT_EQ(value, "");
}

TEST(ResourceInitUtil, BoolCellsAreFalseOnlyForEmptyAndZero) {
  const std::pair<const char*, bool> cases[] = {{"", false},     {"0", false}, {"1", true},
                                                {"false", true}, {" 0", true}, {"00", true}};
  for (const auto& [cell, expected] : cases) {
    // Starting from the opposite of the expected value makes a call that writes nothing fail.
    bool value = !expected;
    ResourceInitUtil::InitField(cell, value);
    EXPECT_EQ(value, expected) << '"' << cell << '"';
  }
}

TEST(ResourceInitUtil, IntArrayCells) {
  // An empty piece between or after commas counts as 0, so "1," gives two elements, but a cell
  // that is blank as a whole gives an empty list.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"1,,3", {1, 0, 3}}, {" ", {}}, {"", {}}, {"5", {5}}, {"1,x, 2 ", {1, 0, 2}}, {"1,", {1, 0}},
  };
  for (const auto& [cell, expected] : cases) {
    // The stale 99 shows that the list is replaced, not appended to.
    std::vector<int> value = {99};
    ResourceInitUtil::InitShortArray(cell, value);
    EXPECT_EQ(value, expected) << '"' << cell << '"';
  }
}

TEST(ResourceInitUtil, StringAndBoolArrayCells) {
  std::vector<std::string> strings = {"stale"};
  ResourceInitUtil::InitShortArray("a, b,,c", strings);
  // String pieces keep their blanks, as in " b", and an empty piece stays as an empty string. Only
  // a wholly blank cell clears the list.
  EXPECT_EQ(strings, (std::vector<std::string>{"a", " b", "", "c"}));
  ResourceInitUtil::InitShortArray("  ", strings);
  EXPECT_TRUE(strings.empty());

  std::vector<bool> flags;
  ResourceInitUtil::InitShortArray("0,1,,x", flags);
  EXPECT_EQ(flags, (std::vector<bool>{false, true, false, true}));
}

TEST(ResourceInitUtil, StrictIntRejectsWhatLenientCellsForgive) {
  EXPECT_EQ(ResourceInitUtil::ParseStrictInt(" 3 "), 3);
  EXPECT_EQ(ResourceInitUtil::ParseStrictInt("-1"), -1);
  for (const char* bad : {"", "  ", "abc", "3x", "1.0", "99999999999"}) {
    EXPECT_THROW(ResourceInitUtil::ParseStrictInt(bad), CellFormatError) << '"' << bad << '"';
  }
  try {
    ResourceInitUtil::ParseStrictInt("two");
    FAIL();
  } catch (const CellFormatError& error) {
    EXPECT_NE(std::string(error.what()).find("\"two\""), std::string::npos) << error.what();
  }
}

TEST(ResourceInitUtil, DefaultArrayDropsTrailingEmptyCellsAndRejectsBadRanges) {
  const std::vector<std::string> row = {"9", "1", "", "3", "", ""};
  // Cells 1 to 5 are "1", "", "3", "", "". The last two are dropped, while the empty one in the
  // middle holds its place as 0.
  EXPECT_EQ(ResourceInitUtil::InitDefaultArray<int>(row, 1, 5), (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(ResourceInitUtil::InitDefaultArray<std::string>(row, 0, 1),
            (std::vector<std::string>{"9", "1"}));
  EXPECT_FALSE(ResourceInitUtil::InitDefaultArray<int>(row, 4, 5).has_value());  // all empty
  EXPECT_FALSE(ResourceInitUtil::InitDefaultArray<int>(row, 3, 6).has_value());  // past the row
  EXPECT_FALSE(ResourceInitUtil::InitDefaultArray<int>(row, 3, 2).has_value());  // reversed
  EXPECT_FALSE(ResourceInitUtil::InitDefaultArray<int>(row, -1, 2).has_value());
}

struct Range : BaseUserType {
  int low = 0;
  int high = 0;
  // Reads the first and last cell of the group; end is inclusive, so a group of two cells fills
  // both fields.
  void Init(const std::vector<std::string>& cells, int start, int end) override {
    ResourceInitUtil::InitField(cells[static_cast<size_t>(start)], low);
    ResourceInitUtil::InitField(cells[static_cast<size_t>(end)], high);
  }
};

TEST(ResourceInitUtil, UserFieldsAndArrays) {
  const std::vector<std::string> row = {"1", "2", " ", "", "5", "6"};
  // The last argument is the number of cells one object needs: 0 to 1 is two cells and matches,
  // while 0 to 2 below is three and is refused.
  auto one = ResourceInitUtil::InitUserField<Range>(row, 0, 1, 2);
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->low, 1);
  EXPECT_EQ(one->high, 2);
  EXPECT_FALSE(ResourceInitUtil::InitUserField<Range>(row, 2, 3, 2).has_value());  // all blank
  EXPECT_FALSE(ResourceInitUtil::InitUserField<Range>(row, 0, 2, 2).has_value());  // wrong length

  auto many = ResourceInitUtil::InitUserArray<Range>(row, 0, 5, 2);
  ASSERT_TRUE(many.has_value());
  ASSERT_EQ(many->size(), 2u);  // the blank middle group is skipped
  // The groups are {1,2}, {" ",""} and {5,6}. With the blank one skipped, index 1 is the third
  // group, so positions in the result need not match positions in the row.
  EXPECT_EQ((*many)[1].low, 5);
  EXPECT_FALSE(ResourceInitUtil::InitUserArray<Range>(row, 0, 4, 2).has_value());  // not a multiple
  EXPECT_FALSE(ResourceInitUtil::InitUserArray<Range>(row, 2, 3, 2).has_value());  // nothing left
}

TEST(PairCells, ParseStrictly) {
  const Int2FloatPair f = Int2FloatPair::Parse("3,0.5");
  EXPECT_EQ(f.key, 3);
  EXPECT_FLOAT_EQ(f.value, 0.5f);
  // The split is at the first slash only, so the value may hold further slashes.
  const Int2StringPair s = Int2StringPair::Parse("7/Effects/Hit");
  EXPECT_EQ(s.key, 7);
  EXPECT_EQ(s.value, "Effects/Hit");
  for (const char* bad : {"3", "x,1", "3,y", ",", "3;1"}) {
    EXPECT_THROW(Int2FloatPair::Parse(bad), CellFormatError) << bad;
  }
  // Each pair type has its own separator: a comma is not accepted where a slash is expected.
  EXPECT_THROW(Int2StringPair::Parse("7,Effects"), CellFormatError);
  EXPECT_THROW(Int2StringPair::Parse("a/b"), CellFormatError);
}

}  // namespace
}  // namespace vornel
