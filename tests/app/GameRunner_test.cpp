/*
 * Runs the complete game through GameRunner::Run and checks its exit code, its error text and the
 * files it leaves behind. Each test builds its options from Headless(), changes what it needs and
 * calls Run(), which collects the messages in err. Between two runs, LoadSaved and StoreSaved
 * reach into the same data folder to inspect or change the progress. The refused starts come in
 * several kinds: bad options give kUsage, while bad content, missing bundles, a folder in use and
 * failed saves give kFailed.
 */
#include "app/GameRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "BootFixture.h"
#include "data/config/ConfigManager.h"
#include "data/save/ChapterSaveData.h"
#include "data/save/CharacterSaveData.h"
#include "data/save/GameDataManager.h"
#include "engine/Log.h"
#include "engine/services/FolderLock.h"
#include "engine/services/Paths.h"
#include "engine/services/TempDataDir.h"

namespace vornel {
namespace {

namespace fs = std::filesystem;

// The run's folder is a path inside the temporary one and is not created here. Tests can therefore
// tell from its absence that a refused start touched nothing, and those that need it beforehand
// create it themselves.
class GameRunnerTest : public ::testing::Test {
 protected:
  GameRunnerTest() {
    GameRunner::Shutdown();
    test::GameBundles::Use();
    // The run's own data folder, empty at first.
    dir = dataDir.Dir() / "player";
  }
  ~GameRunnerTest() override {
    GameRunner::Shutdown();
    ConfigManager::SetTextSource({});
    test::GameBundles::Release();
  }

  RunOptions Headless(int frames = 120) const {
    RunOptions options;
    options.headless = true;
    options.frames = frames;
    options.dataDir = dir;
    // A fixed seed keeps the runs repeatable.
    options.seed = 1;
    return options;
  }

  int Run(const RunOptions& options) {
    // Emptied before each run, so a test that runs the game several times sees only the messages
    // of the latest run.
    err.str("");
    return GameRunner::Run(options, err);
  }

  // Reads or writes a record of the run's folder between runs.
  template <typename T>
  std::unique_ptr<T> LoadSaved() {
    engine::Paths::SetDataDir(dir);
    auto record = GameDataManager::Instance().Load<T>();
    // The manager is dropped after use, so the next run starts with a new one and has to go to the
    // files.
    GameDataManager::ResetInstance();
    return record;
  }
  template <typename T>
  void StoreSaved(T record) {
    engine::Paths::SetDataDir(dir);
    // A failed check leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    ASSERT_TRUE(GameDataManager::Instance().Save(record));
    GameDataManager::ResetInstance();
  }

  engine::testing::TempDataDir dataDir;
  fs::path dir;
  std::ostringstream err;
};

TEST_F(GameRunnerTest, AFirstHeadlessRunCreatesTheSavesAndOpensTheLanguageChoice) {
  engine::LogCapture log;
  ASSERT_EQ(Run(Headless()), GameRunner::kOk) << err.str();
  EXPECT_TRUE(log.Contains("打开文本选择界面"));
  EXPECT_FALSE(log.Contains("打开开始界面"));
  for (const char* file :
       {"Vornel.playersavedata", "Vornel.charactersavedata", "Vornel.equipmentsavedata",
        "Vornel.backpacksavedata", "Vornel.chaptersavedata", "Vornel.trainingsavedata"}) {
    EXPECT_TRUE(fs::is_regular_file(dir / "saves" / file)) << file;
  }
}

TEST_F(GameRunnerTest, ASecondRunLoadsTheSavesInsteadOfCreatingThem) {
  ASSERT_EQ(Run(Headless(10)), GameRunner::kOk) << err.str();

  // Progress made between the runs: the opening is done and another character is in use.
  auto chapter = LoadSaved<ChapterSaveData>();
  auto character = LoadSaved<CharacterSaveData>();
  ASSERT_NE(chapter, nullptr);
  ASSERT_NE(character, nullptr);
  chapter->IsNewer = false;
  // A value set between the runs. If the second run created its saves anew, the 7 would not be
  // there to read back.
  character->CurrentCharacterId = 7;
  StoreSaved(*chapter);
  StoreSaved(*character);

  engine::LogCapture log;
  ASSERT_EQ(Run(Headless()), GameRunner::kOk) << err.str();
  EXPECT_TRUE(log.Contains("打开开始界面"));
  EXPECT_FALSE(log.Contains("打开文本选择界面"));
  auto after = LoadSaved<CharacterSaveData>();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->CurrentCharacterId, 7);
}

TEST_F(GameRunnerTest, ABrokenContentTableStopsTheStartNamingTableAndLine) {
  // The real tables, with the second wave's line cut short after its id.
  auto real = ConfigManager::FolderTextSource(fs::path(VORNEL_SOURCE_DIR) / "assets");
  ConfigManager::SetTextSource([real](const std::string& path) -> std::optional<std::string> {
    auto text = real(path);
    if (!text || path != "Config/WaveCfg") return text;
    // Finds the second line by its line breaks. In "a|b\nc|d\n" it starts at 4 and the next break
    // is at 7, so three characters are replaced and the result is "a|b\ntwo\n". The break itself
    // stays, so the following lines keep their numbers.
    const std::size_t second = text->find('\n') + 1;
    text->replace(second, text->find('\n', second) - second, "two");
    return text;
  });

  EXPECT_EQ(Run(Headless()), GameRunner::kFailed);
  // Table, line and the first missing column.
  EXPECT_NE(err.str().find("WaveCfg:2: Chapter: "), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(dir / "saves")) << "nothing runs on a broken table";
}

TEST_F(GameRunnerTest, MissingBundlesStopTheStart) {
  // Replaces the path the fixture has set. The folder does not exist, and its name has to appear
  // in the error.
  ResConst::SetDataPath((dataDir.Dir() / "no-bundles").string() + "/");
  EXPECT_EQ(Run(Headless()), GameRunner::kFailed);
  EXPECT_NE(err.str().find("no-bundles"), std::string::npos) << err.str();
}

TEST_F(GameRunnerTest, OptionsThatDoNotFitTogetherAreUsageErrors) {
  struct Case {
    const char* what;
    RunOptions options;
  };
  RunOptions noFrames = Headless();
  noFrames.frames.reset();
  RunOptions headlessShot = Headless();
  headlessShot.screenshot = dir / "shot.png";
  // Starts from default options and not from Headless(), so it stands for a run with a window. A
  // screenshot needs a frame count there, and is refused altogether when headless.
  RunOptions windowShotNoFrames;
  windowShotNoFrames.screenshot = dir / "shot.png";
  RunOptions negative = Headless(-1);
  RunOptions badLevel = Headless();
  badLevel.logLevel = "loud";
  RunOptions emptyDir = Headless();
  emptyDir.dataDir = fs::path();
  RunOptions fileAsDir = Headless();
  // Placed beside the run's folder and not in it, so that creating this file does not spoil the
  // final check that the folder was never made.
  fileAsDir.dataDir = dataDir.Dir() / "a-file";
  std::ofstream(*fileAsDir.dataDir) << "not a folder";
  const Case cases[] = {
      {"--frames", noFrames},
      {"--screenshot", headlessShot},
      {"--frames", windowShotNoFrames},
      {"--frames", negative},
      {"loud", badLevel},
      {"--data-dir", emptyDir},
      {"a-file is not a folder", fileAsDir},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.options), GameRunner::kUsage) << c.what;
    // Each message must contain the option or value at fault, so the user can tell which one to
    // change.
    EXPECT_NE(err.str().find(c.what), std::string::npos) << err.str();
  }
  EXPECT_FALSE(fs::exists(dir)) << "a usage error touches nothing";
}

// The real tables with one table's text changed by `edit`.
ConfigManager::TextSource EditedTables(std::string table,
                                       std::function<void(std::string&)> edit) {
  auto real = ConfigManager::FolderTextSource(fs::path(VORNEL_SOURCE_DIR) / "assets");
  // The source is used long after this function has returned, so it owns the reader, the table
  // name and the edit. The edit works on a copy of the text at each read; the files on disk stay
  // as they are.
  return [real, table = std::move(table), edit = std::move(edit)](
             const std::string& path) -> std::optional<std::string> {
    auto text = real(path);
    if (text && path == "Config/" + table) edit(*text);
    return text;
  };
}

TEST_F(GameRunnerTest, ContentTheCheckerRejectsStopsTheStartNamingTableLineAndColumn) {
  struct Case {
    const char* what;
    ConfigManager::TextSource tables;
    const char* named;
  };
  const Case cases[] = {
      {"a missing monster", EditedTables("WaveCfg",
                                         [](std::string& text) {
                                           // The bars limit the match to a whole column, and old
                                           // and new text are both seven characters long, so only
                                           // the id changes.
                                           text.replace(text.find("|10101|"), 7, "|99999|");
                                         }),
       "vornel:   WaveCfg:1: Monster: MonsterCfg has no ID 99999"},
      {"an empty table", EditedTables("ItemCfg", [](std::string& text) { text.clear(); }),
       "vornel:   ItemCfg:0: -: the table has no records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigManager::SetTextSource(c.tables);
    EXPECT_EQ(Run(Headless()), GameRunner::kFailed);
    EXPECT_NE(err.str().find("the content check found"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "saves")) << "nothing runs on rejected content";
  }
}

TEST_F(GameRunnerTest, ASecondGameOnTheSameFolderIsRefused) {
  fs::create_directories(dir);
  {
    // Holds the lock until the inner block ends. The same run is refused inside the block and
    // succeeds after it, which shows that the lock was the only obstacle.
    const engine::FolderLock first(dir);
    ASSERT_EQ(first.GetState(), engine::FolderLock::State::Held);
    EXPECT_EQ(Run(Headless(10)), GameRunner::kFailed);
    EXPECT_NE(err.str().find("the data folder " + dir.string() + " is in use by another Vornel"),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(dir / "saves"));
  }
  EXPECT_EQ(Run(Headless(10)), GameRunner::kOk) << err.str();
}

TEST_F(GameRunnerTest, TempFilesOfAKilledWriterAreRemovedAtStart) {
  fs::create_directories(dir / "saves");
  // The name of a real save with ".tmp-" and a suffix added. The start must remove this file and
  // still leave proper saves in the same folder.
  const fs::path leftover = dir / "saves" / "Vornel.walletsavedata.tmp-Q1w2E3";
  std::ofstream(leftover) << "half a save";
  ASSERT_EQ(Run(Headless(10)), GameRunner::kOk) << err.str();
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::is_regular_file(dir / "saves" / "Vornel.chaptersavedata"));
}

TEST_F(GameRunnerTest, SavesThatCannotBeWrittenFailTheRunWithOneLinePerFile) {
  fs::create_directories(dir);
  // A file at this path keeps the folder from being created, which makes each save fail whatever
  // rights the process has.
  std::ofstream(dir / "saves") << "a file where the save folder belongs";
  engine::LogCapture log;
  EXPECT_EQ(Run(Headless()), GameRunner::kFailed);
  const std::string out = err.str();
  for (const char* file : {"Vornel.playersavedata", "Vornel.charactersavedata",
                           "Vornel.chaptersavedata", "Vornel.equipmentsavedata"}) {
    const std::string line = "vornel: not saved: " + (dir / "saves" / file).string() + ": ";
    const auto at = out.find(line);
    EXPECT_NE(at, std::string::npos) << out;
    // Searches again from just past the first hit; a second one would mean the same file is
    // reported twice. The text after the colon is the reason and is left open here.
    EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "one line per file";
    int logged = 0;
    for (const auto& l : log.Lines())
      logged += l.text.starts_with("Cannot save " + (dir / "saves" / file).string());
    // The log has to be as brief as the error output: one entry per file for the whole run of 120
    // frames, even if saving is tried more than once.
    EXPECT_EQ(logged, 1) << file;
  }
}

}  // namespace
}  // namespace vornel
