/*
 * Checks the time, text and random-number helpers of CommonMethod and the lookups of GlobalUtils.
 * The CommonMethodTest cases take their unit words from a small table held in memory, and the
 * fixture's destructor resets the singletons, the text source and the random generator so that
 * nothing carries over into a later test. The GlobalUtilsTest cases need no tables and reset only
 * the singleton they use.
 */
#include "app/CommonMethod.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "app/GlobalUtils.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "engine/services/Random.h"

namespace vornel {
namespace {

// Unit words in the cn column (the language before one is chosen).
class CommonMethodTest : public ::testing::Test {
 protected:
  CommonMethodTest() {
    ConfigManager::ResetInstance();
    TextManager::ResetInstance();
    // Each row is an id and five language columns. The second column differs on purpose: if it
    // were read instead of the first, 61 seconds would come out as "1min1sec" and not "1m1s".
    ConfigManager::SetTextSource([](const std::string& path) -> std::optional<std::string> {
      if (path != "Config/TextCfg") return std::nullopt;
      return "131041|s|sec|s|s|s\n"
             "131042|m|min|m|m|m\n"
             "131043|h|hour|h|h|h\n";
    });
    TextManager::Instance().InitializeManager(nullptr);
  }
  ~CommonMethodTest() override {
    TextManager::ResetInstance();
    ConfigManager::SetTextSource({});
    ConfigManager::ResetInstance();
    GlobalUtils::ResetInstance();
    engine::Random::Reset();
  }
};

// Once there is an hour part the seconds are dropped: 3661 is 1 h 1 min 1 s but gives "1h1m".
// Hours are not turned into days, so 90000 / 3600 gives "25h", and zero still gives "0s" instead
// of an empty text.
TEST_F(CommonMethodTest, SecondToStringUsesTheUnitWordsAndLeavesOutZeroParts) {
  const std::pair<int, const char*> cases[] = {
      {0, "0s"},    {59, "59s"},    {60, "1m"},     {61, "1m1s"},    {3599, "59m59s"},
      {3600, "1h"}, {3660, "1h1m"}, {3661, "1h1m"}, {7199, "1h59m"}, {90000, "25h"},
  };
  for (const auto& [seconds, expected] : cases) {
    EXPECT_EQ(CommonMethod::SecondToString(seconds), expected) << seconds;
  }
}

TEST_F(CommonMethodTest, FormatFillsPlaceholdersAndKeepsUnmatchedOnes) {
  struct Case {
    const char* format;
    std::initializer_list<std::string> args;
    const char* expected;
  };
  // A format suffix is accepted but not applied, so {0:D2} with "7" gives "7" and not "07".
  // Doubled braces come out as single ones and are not filled.
  const Case cases[] = {
      {"at most {0} levels", {"63"}, "at most 63 levels"},
      {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
      {"{0:D2} left", {"7"}, "7 left"},
      {"{{0}} is literal", {"x"}, "{0} is literal"},
      // No argument for a placeholder: the text stays readable instead of failing.
      {"clear {0} first", {}, "clear {0} first"},
      {"open { brace and }", {}, "open { brace and }"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommonMethod::Format(c.format, c.args), c.expected) << c.format;
  }
}

TEST_F(CommonMethodTest, HashtableRandomNumCollectsDistinctValuesInRange) {
  engine::Random::Seed(7);
  // The upper bound is exclusive, so five distinct values from 10 up to 15 must be the whole
  // range. The first number of each pair has to rise strictly but may skip.
  const auto drawn = CommonMethod::GetHashtableRandomNum(5, 10, 15);
  std::set<int> values;
  int lastAttempt = -1;
  for (const auto& [attempt, value] : drawn) {
    EXPECT_GT(attempt, lastAttempt);
    lastAttempt = attempt;
    EXPECT_GE(value, 10);
    EXPECT_LT(value, 15);
    values.insert(value);
  }
  EXPECT_EQ(values, (std::set<int>{10, 11, 12, 13, 14}));
}

TEST_F(CommonMethodTest, HashtableRandomNumRefusesARangeTooSmall) {
  // Asking for more distinct values than the range holds would never end.
  EXPECT_THROW(CommonMethod::GetHashtableRandomNum(3, 0, 2), std::invalid_argument);
  // The range 5 to 5 is empty, so even one value is refused, while asking for none is valid and
  // gives an empty result.
  EXPECT_THROW(CommonMethod::GetHashtableRandomNum(1, 5, 5), std::invalid_argument);
  EXPECT_EQ(CommonMethod::GetHashtableRandomNum(0, 5, 5).size(), 0u);
}

TEST(GlobalUtilsTest, WeaponSkillOfEachWeaponType) {
  const std::pair<int, int> cases[] = {{0, 100}, {1, 101}, {2, 102}, {3, 103}, {4, 104}};
  for (const auto& [type, skill] : cases) {
    EXPECT_EQ(GlobalUtils::Instance().GetWeaponSkill(type), skill) << type;
  }
  // The exception is caught by hand because its text matters too: it must name the bad type, for
  // example "weapon type 5".
  for (int bad : {-1, 5, 100}) {
    try {
      GlobalUtils::Instance().GetWeaponSkill(bad);
      ADD_FAILURE() << "weapon type " << bad << " has no skill";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("weapon type " + std::to_string(bad)),
                std::string::npos);
    }
  }
  GlobalUtils::ResetInstance();
}

TEST(GlobalUtilsTest, RarityPictures) {
  // Frame names count from 01 and drop icons from 0, so rarity 4 maps to "05" in one and "4" in
  // the other.
  EXPECT_EQ(GlobalUtils::Instance().RareFrame(0), "Common/equipment_level_bottom01");
  EXPECT_EQ(GlobalUtils::Instance().RareFrame(4), "Common/equipment_level_bottom05");
  EXPECT_EQ(GlobalUtils::Instance().RareDropIcon(0), "Item/RareItem_0");
  EXPECT_EQ(GlobalUtils::Instance().RareDropIcon(4), "Item/RareItem_4");
  EXPECT_THROW(GlobalUtils::Instance().RareFrame(5), std::out_of_range);
  EXPECT_THROW(GlobalUtils::Instance().RareDropIcon(-1), std::out_of_range);
  GlobalUtils::ResetInstance();
}

}  // namespace
}  // namespace vornel
