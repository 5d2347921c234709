/*
 * Checks that integer preferences survive a save and reload, and that failed saves or damaged
 * files lose as little as possible. Preferences are held in static state, so each test first
 * creates a temporary data folder, which also resets them. Resetting drops the values in memory
 * without saving; the next read loads the file again, and the tests use this to imitate a new
 * launch.
 */
#include "engine/services/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/services/TempDataDir.h"

namespace {

using engine::Prefs;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // preferences are read.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(Prefs, ValuesSurviveSaveAndReload) {
  engine::testing::TempDataDir data;
  // Reading a missing key returns the given default without storing it.
  EXPECT_EQ(Prefs::GetInt("IsShakeCam", 7), 7);
  EXPECT_FALSE(Prefs::HasKey("IsShakeCam"));
  Prefs::SetInt("IsShakeCam", 1);
  Prefs::SetInt("LanType", -3);
  Prefs::SetInt("Gone", 5);
  Prefs::DeleteKey("Gone");
  EXPECT_TRUE(Prefs::Dirty());
  ASSERT_TRUE(Prefs::Save());
  EXPECT_FALSE(Prefs::Dirty());

  Prefs::Reset();  // as a new launch
  EXPECT_EQ(Prefs::GetInt("IsShakeCam", 0), 1);
  EXPECT_EQ(Prefs::GetInt("LanType", 0), -3);
  EXPECT_FALSE(Prefs::HasKey("Gone"));
}

TEST(Prefs, UnsavedChangesAreNotOnDisk) {
  engine::testing::TempDataDir data;
  Prefs::SetInt("IsAutoAttack", 1);
  Prefs::Reset();
  EXPECT_FALSE(Prefs::HasKey("IsAutoAttack"));
}

TEST(Prefs, SaveReplacesTheFileAndLeavesNoTemporary) {
  engine::testing::TempDataDir data;
  Prefs::SetInt("A", 1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("A", 2);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_NE(ReadFile(Prefs::FilePath()).find("\"A\": 2"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(data.Dir() / "prefs.json.tmp"));
}

TEST(Prefs, FailedSaveKeepsTheOldFile) {
  engine::testing::TempDataDir data;
  Prefs::SetInt("A", 1);
  ASSERT_TRUE(Prefs::Save());
  // A directory where the temporary file must go makes the write fail before the rename.
  std::filesystem::create_directory(data.Dir() / "prefs.json.tmp");
  Prefs::SetInt("A", 2);
  engine::LogCapture capture;
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(capture.ContainsFragment("prefs.json.tmp"));
  // The change still counts as unsaved, so a later save can try again; the reset then shows that
  // the file holds the old 1.
  EXPECT_TRUE(Prefs::Dirty());
  Prefs::Reset();
  EXPECT_EQ(Prefs::GetInt("A", 0), 1);
}

TEST(Prefs, CorruptFilesAreReportedAndKeepWhatIsGood) {
  struct Case {
    const char* text;
    const char* fragment;  // expected in the log line
    int goodValue;         // value of "good" after loading, 0 when the file is unusable
  };
  // 99999999999 does not fit in an int, and 1.5 is no integer; a bad value costs only its own key,
  // while a file that does not parse loses everything.
  const Case cases[] = {
      {"{\"good\": 4, \"bad\": \"x\"}", "key \"bad\"", 4},
      {"{\"good\": 4, \"huge\": 99999999999}", "key \"huge\"", 4},
      {"{\"good\": 4, \"half\": 1.5}", "key \"half\"", 4},
      {"{\"good\": 4,", "not a JSON object", 0},
      {"[1, 2]", "not a JSON object", 0},
  };
  for (const auto& c : cases) {
    engine::testing::TempDataDir data;
    WriteFile(Prefs::FilePath(), c.text);
    // The capture must start before the first read, because that read loads the file and logs the
    // problem.
    engine::LogCapture capture;
    EXPECT_EQ(Prefs::GetInt("good", 0), c.goodValue) << c.text;
    EXPECT_TRUE(capture.ContainsFragment(c.fragment)) << c.text;
    EXPECT_TRUE(capture.ContainsFragment(Prefs::FilePath().string())) << c.text;
  }
}

TEST(Prefs, SaveCreatesAMissingDataFolder) {
  engine::testing::TempDataDir data;
  // The nested folder lies inside the temporary one, so it is removed along with it.
  engine::Paths::SetDataDir(data.Dir() / "nested" / "deeper");
  Prefs::SetInt("A", 3);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_TRUE(std::filesystem::exists(data.Dir() / "nested" / "deeper" / "prefs.json"));
}

}  // namespace
