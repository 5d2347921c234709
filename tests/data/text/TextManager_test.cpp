/*
 * Checks how the text manager chooses a language, looks up texts by id and tells listeners about a
 * change, and checks the numbering of text ids. The language comes from the stored "LanType"
 * preference, or from the system language source when nothing is stored, and it selects a column
 * of the text table. The fixture feeds a two-row table through ConfigManager. The managers,
 * preferences and data path are shared by the whole process, so they are reset around each test.
 */
#include "data/text/TextManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/config/ConfigManager.h"
#include "data/text/TextNameToID.h"
#include "engine/Log.h"
#include "engine/services/Paths.h"
#include "engine/services/Prefs.h"

namespace vornel {
namespace {

class TextManagerTest : public ::testing::Test {
 protected:
  // The test's name is part of the directory name, which keeps tests apart, and leftovers of an
  // aborted run are removed before use. The text source has to be in place before
  // InitializeManager, because the table comes from it.
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("vornel_text_test_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_dir);
    engine::Paths::SetDataDir(m_dir);
    engine::Prefs::Reset();
    ConfigManager::ResetInstance();
    TextManager::ResetInstance();
    // A row is an id followed by one column per language, in the order of the stored values 1 to
    // 5. The doubled backslash in row 7 puts a backslash and an n into the text, while the plain
    // \n ends the row.
    ConfigManager::SetTextSource([](const std::string& path) -> std::optional<std::string> {
      if (path != "Config/TextCfg") return std::nullopt;
      return "1|确定|OK|確定|确定二|決定\n"
             "7|第一行\\n第二行|line one\\nline two|甲|乙|丙\n";
    });
    TextManager::Instance().InitializeManager(nullptr);
  }
  void TearDown() override {
    TextManager::ResetInstance();
    ConfigManager::ResetInstance();
    engine::Prefs::Reset();
    engine::Paths::Reset();
    std::filesystem::remove_all(m_dir);
  }

  std::filesystem::path m_dir;
};

TEST_F(TextManagerTest, FirstStartTakesTheDeviceLanguageAndStoresIt) {
  const std::pair<const char*, LanguageType> cases[] = {
      {"ChineseTraditional", LanguageType::tcn},
      {"German", LanguageType::en},
      {"ChineseSimplified", LanguageType::cn},
      {"Japanese", LanguageType::jp},
  };
  for (const auto& [system, expected] : cases) {
    // Clearing the preferences makes each round a first start; otherwise the language stored by
    // the round before would win over the device.
    engine::Prefs::DeleteAll();
    TextManager::ResetInstance();
    TextManager::SetSystemLanguageSource([system = system] { return std::string(system); });
    engine::LogCapture capture;
    TextManager::Instance().InitTextManager();
    EXPECT_EQ(TextManager::GetLanguageType(), expected) << system;
    EXPECT_EQ(engine::Prefs::GetInt("LanType"), static_cast<int>(expected));
    // Contains compares whole lines, so this pins the full message, with the language name at its
    // end.
    EXPECT_TRUE(capture.Contains("设置当前语言类型" + LanguageTypeName(expected)));
  }
  TextManager::SetSystemLanguageSource([] { return std::string("ChineseTraditional"); });
  engine::Prefs::DeleteAll();
  TextManager::Instance().InitTextManager();
  EXPECT_EQ(TextManager::GetText(1), "確定");
}

TEST_F(TextManagerTest, StoredPreferenceWinsOverTheDevice) {
  // 5 is the stored form of LanguageType::jp, so Japanese must win over the simplified Chinese
  // that the device reports.
  engine::Prefs::SetInt("LanType", 5);
  TextManager::SetSystemLanguageSource([] { return std::string("ChineseSimplified"); });
  engine::LogCapture capture;
  TextManager::Instance().InitTextManager();
  EXPECT_EQ(TextManager::GetLanguageType(), LanguageType::jp);
  EXPECT_EQ(TextManager::GetText(1), "決定");
  // The message belongs to the first choice of a language; taking over a stored one logs nothing
  // of the kind.
  EXPECT_FALSE(capture.ContainsFragment("设置当前语言类型"));
}

TEST_F(TextManagerTest, EachLanguageReadsItsColumnAndUnknownValuesReadEnglish) {
  // Value N reads the Nth column after the id, so 3 gives the third text of row 1. Neither 0 nor 9
  // has a column, and both read the English one.
  const std::pair<int, const char*> cases[] = {{1, "确定"}, {2, "OK"}, {3, "確定"}, {4, "确定二"},
                                               {5, "決定"}, {0, "OK"}, {9, "OK"}};
  for (const auto& [value, expected] : cases) {
    engine::Prefs::SetInt("LanType", value);
    TextManager::Instance().InitTextManager();
    EXPECT_EQ(TextManager::GetText(1), expected) << value;
  }
}

TEST_F(TextManagerTest, MissingTextFallsBackToTheId) {
  // The fallback text ends in the id itself, sign included, and both look-ups share it.
  EXPECT_EQ(TextManager::GetText(424242), "缺少文本:424242");
  EXPECT_EQ(TextManager::GetMitiLineText(-3), "缺少文本:-3");
}

TEST_F(TextManagerTest, LineBreakSequencesExpandOnlyInMultiLineText) {
  TextManager::SetLanguageType(LanguageType::en);
  EXPECT_EQ(TextManager::GetText(7), "line one\\nline two");
  EXPECT_EQ(TextManager::GetMitiLineText(7), "line one\nline two");
  // Two sequences in a row give two line breaks, and a lone backslash at the end stays as it is.
  EXPECT_EQ(TextManager::ExpandLineBreaks("a\\n\\nb\\"), "a\n\nb\\");
}

TEST_F(TextManagerTest, SetLanguageStoresAndRefreshesBoundLabels) {
  int refreshed = 0;
  // The listener holds the local counter by reference, so it is removed by its handle before the
  // test returns.
  const int handle = TextManager::AddRefreshListener([&] { ++refreshed; });
  TextManager::SetLanguageType(LanguageType::jp);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(engine::Prefs::GetInt("LanType"), 5);
  EXPECT_STREQ(TextManager::FontFor(TextManager::GetLanguageType()), "Fonts/font_eu");
  EXPECT_STREQ(TextManager::FontFor(LanguageType::cn), "Fonts/font_cn");
  TextManager::RemoveRefreshListener(handle);
  TextManager::SetLanguageType(LanguageType::cn);
  // The second language change comes after the removal, so the count stays at 1.
  EXPECT_EQ(refreshed, 1);
}

// In the chapter families the number is multiplied by 10 and the last digit tells name (0) from
// description (1): chapter 12 is 150000 + 120 = 150120, and the description of chapter 3 is
// 150031. MonsterClassName does not step by 10: 3 gives 111004.
TEST(TextNameToID, FamiliesAndNamedIds) {
  EXPECT_EQ(TextNameToID::ChapterName(1), 150010);
  EXPECT_EQ(TextNameToID::ChapterName(12), 150120);
  EXPECT_EQ(TextNameToID::ChapterDesc(3), 150031);
  EXPECT_EQ(TextNameToID::ChapterGroupName(2), 149020);
  EXPECT_EQ(TextNameToID::ChapterGroupDesc(2), 149021);
  EXPECT_EQ(TextNameToID::RarityName(4), 170040);
  EXPECT_EQ(TextNameToID::PropertyDesc(7), 160071);
  EXPECT_EQ(TextNameToID::TrainingName(20), 110200);
  EXPECT_EQ(TextNameToID::MonsterClassName(3), 111004);
  // The two neighbouring ids pin an edge of the range: 210191 is still inside, 210192 is not.
  EXPECT_TRUE(TextNameToID::kRoleTexts.Contains(210191));
  EXPECT_FALSE(TextNameToID::kRoleTexts.Contains(210192));

  // Anchors of the numbered runs.
  EXPECT_EQ(TextNameToID::UI_CanBuild, 131000);
  EXPECT_EQ(TextNameToID::UI_Warn_PassGroup, 131050);
  EXPECT_EQ(TextNameToID::UI_Warn_NeedPass, 131051);
  EXPECT_EQ(TextNameToID::UI_Title_PlusP, 131070);
  EXPECT_EQ(TextNameToID::UI_PT_131084, 131084);
  EXPECT_EQ(TextNameToID::UI_ChapterStmInfo, 180023);
  EXPECT_EQ(TextNameToID::UI_LevelUp, 180025);
  EXPECT_EQ(TextNameToID::_UI_Stage_Battle, 180063);
  EXPECT_EQ(TextNameToID::UI_GrmNoSyn, 150128);
  EXPECT_EQ(TextNameToID::UI_Slot_Necklace, 100015);

  // The named list is in id order without repeats.
  const auto named = TextNameToID::Named();
  // Each entry is compared with the one before it, hence the start at 1. The strict comparison
  // catches a repeated id as well as a wrong order.
  for (size_t i = 1; i < named.size(); ++i) {
    EXPECT_LT(named[i - 1].second, named[i].second) << named[i].first;
  }
}

}  // namespace
}  // namespace vornel
