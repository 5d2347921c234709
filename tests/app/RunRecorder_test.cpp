// Every run the player starts is kept as a replay in the data folder, and the replay plays
// the battle again to the same digest and outcome, in the simulator and in the game.
#include "app/RunRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/BootFixture.h"
#include "app/GameRunner.h"
#include "app/sim/SimRecording.h"
#include "app/sim/SimSession.h"
#include "app/sim/Simulator.h"
#include "data/config/ConfigManager.h"
#include "engine/services/TempDataDir.h"

namespace vornel {
namespace {

namespace fs = std::filesystem;

// A new player's first start: the language, the story, the first lines of chapter 1, a few
// blocks and blows, then giving up from the pause menu.
constexpr const char* kScript = R"(wait-for TranLanUI/Frame/Panel/Btn_en 5000
tap TranLanUI/Frame/Panel/Btn_en
wait-gone TranLanUI 2000
wait-for DramaUI/Frame/Story/TapArea 2000
wait 1200
tap DramaUI/Frame/Story/TapArea
wait 1200
tap DramaUI/Frame/Story/TapArea
wait 1200
tap DramaUI/Frame/Story/TapArea
wait 1200
tap DramaUI/Frame/Story/TapArea
wait-gone DramaUI 2000
wait-for DramaUI/Frame/Dialogue/Panel/Next 15000
tap DramaUI/Frame/Dialogue/TapArea
wait 300
wait-for DramaUI/Frame/Dialogue/Panel/Next 10000
tap DramaUI/Frame/Dialogue/TapArea
wait 300
wait-for DramaUI/Frame/Dialogue/Panel/Next 10000
tap DramaUI/Frame/Dialogue/TapArea
wait-for NewUnitUI/Frame/Panel/OkBtn 5000
tap NewUnitUI/Frame/Panel/OkBtn
wait-for PlayGuideUI/Frame/Panel/CloseBtn 5000
tap PlayGuideUI/Frame/Panel/CloseBtn
wait-gone PlayGuideUI 2000
wait 500
hold BattleControllUI/Frame/Block 400
wait 700
tap BattleControllUI/Frame/Attack
wait 2500
hold BattleControllUI/Frame/Block 300
wait 1500
tap BattleStateUI/Frame/SettingBtn
wait-for BattleSettingUI/Frame/Panel/GiveUpBtn 3000
tap BattleSettingUI/Frame/Panel/GiveUpBtn
wait-for CommonConfirmUI/Frame/Panel/OkBtn 3000
tap CommonConfirmUI/Frame/Panel/OkBtn
wait-for GameOverUI/Frame/Panel/BackBtn 10000
wait 500
)";

// Plays a scripted game in a private data folder and hands back the replay files it left. The
// runner, the config source and the game bundles are shared by the process, so both ends of the
// fixture reset them.
class RunRecorderTest : public ::testing::Test {
 protected:
  RunRecorderTest() {
    GameRunner::Shutdown();
    test::GameBundles::Use();
    // The player's data sits in a subfolder, which keeps the script file out of it.
    dir = folder.Dir() / "player";
    fs::create_directories(dir);
    script = folder.Dir() / "steps.txt";
    // The temporary stream closes at the end of the statement, so the script is fully on disk
    // before a run opens it.
    std::ofstream(script) << kScript;
  }
  ~RunRecorderTest() override {
    GameRunner::Shutdown();
    ConfigManager::SetTextSource({});
    test::GameBundles::Release();
  }

  // Plays the script headless; the replay files it left.
  std::vector<fs::path> Play() {
    // The fixed seed is what lets the test expect `seed` 3 in the recording.
    RunOptions options;
    options.headless = true;
    options.script = script;
    options.dataDir = dir;
    options.seed = 3;
    std::ostringstream err;
    // An EXPECT, since this function returns a value and gtest's ASSERT macros work only in void
    // functions. After a failed run the file list is still returned.
    EXPECT_EQ(GameRunner::Run(options, err), GameRunner::kOk) << err.str();
    return ReplayFiles();
  }

  // The replay files the runs left in the data folder.
  std::vector<fs::path> ReplayFiles() const {
    std::vector<fs::path> files;
    std::error_code ec;
    // With an error code, a folder that does not exist gives an empty range instead of an
    // exception, so a run that kept nothing yields an empty list. The order of entries is
    // unspecified, which does not matter while the tests expect a single file.
    for (const auto& entry : fs::directory_iterator(dir / RunRecorder::Folder, ec)) {
      files.push_back(entry.path());
    }
    return files;
  }

  engine::testing::TempDataDir folder;
  fs::path dir;
  fs::path script;
};

TEST_F(RunRecorderTest, APlayersRunIsKeptAndPlaysAgainToTheSameDigestWithItsAssistMarked) {
  // The player chose a slower game before: the run and its replay are assisted.
  std::ofstream(dir / "prefs.json") << R"({"Timing_GameSpeed": 85})";
  const std::vector<fs::path> files = Play();
  // Fatal, because `files[0]` is used throughout the rest of the test.
  ASSERT_EQ(files.size(), 1u);
  std::string problem;
  const auto recording = SimRecording::Read(files[0], problem);
  ASSERT_TRUE(recording) << problem;
  EXPECT_EQ(recording->chapter, 1);
  EXPECT_EQ(recording->seed, 3u);
  EXPECT_EQ(recording->outcome, "defeat");
  // The speed of 85 from the preferences must show up both as this mark and as the recorded
  // percentage below.
  EXPECT_TRUE(recording->assisted);
  EXPECT_EQ(recording->timing.gameSpeedPercent, 85);
  // One step length is stored for each frame; a mismatch would mean the recording does not cover
  // the whole run.
  EXPECT_EQ(static_cast<std::int64_t>(recording->frameSteps.size()), recording->frames);
  EXPECT_GT(recording->touches.size(), 10u);
  // The recording carries the player's chapter save, keyed by its path relative to the data
  // folder, but not the cache of a run in progress.
  EXPECT_TRUE(recording->files.contains("saves/Vornel.chaptersavedata"));
  EXPECT_FALSE(recording->files.contains("saves/Vornel.chaptercachedata"));

  std::ostringstream out;
  std::ostringstream err;
  // Replaying gives a fresh digest, which is compared with the stored one through the JSON text
  // the simulator prints.
  ASSERT_EQ(Simulator::Replay(files[0], true, out, err), SimSession::kOk) << err.str();
  EXPECT_NE(out.str().find("\"digest\":\"" + recording->digest + "\""), std::string::npos)
      << out.str();

  // The game's own replay command agrees, and refuses the file once it claims other content.
  RunOptions watch;
  // No data folder, seed or script is given here; the recording file is the only input named.
  watch.headless = true;
  watch.replay = files[0];
  std::ostringstream said;
  ASSERT_EQ(GameRunner::Run(watch, said), GameRunner::kOk) << said.str();
  EXPECT_NE(said.str().find("ended as recorded: defeat, digest " + recording->digest + " (assisted)"),
            std::string::npos)
      << said.str();
  // A copy with just the content version changed is written over the same file, so `watch` can be
  // reused as it is and the refusal can only stem from that field.
  SimRecording other = *recording;
  other.contentVersion = "0123456789abcdef0123456789abcdef";
  ASSERT_TRUE(other.Write(files[0], problem)) << problem;
  std::ostringstream refused;
  EXPECT_EQ(GameRunner::Run(watch, refused), GameRunner::kFailed);
  EXPECT_NE(refused.str().find("other content"), std::string::npos) << refused.str();
}

// `vornel --chapter 1`: the run starts at once, and is kept like one started from the lobby.
TEST_F(RunRecorderTest, ARunStartedFromTheCommandLineIsKeptToo) {
  // Overwrites the script from the constructor, since a run started with a chapter has no language
  // screen or opening story to tap through.
  std::ofstream(script) << R"(wait-for DramaUI/Frame/Dialogue/Panel/Next 20000
tap-while DramaUI/Frame/Dialogue/TapArea 30000
wait-for NewUnitUI/Frame/Panel/OkBtn 5000
tap NewUnitUI/Frame/Panel/OkBtn
wait-for PlayGuideUI/Frame/Panel/CloseBtn 5000
tap PlayGuideUI/Frame/Panel/CloseBtn
wait-gone PlayGuideUI 2000
tap BattleControllUI/Frame/Attack
wait 1500
tap BattleStateUI/Frame/SettingBtn
wait-for BattleSettingUI/Frame/Panel/GiveUpBtn 3000
tap BattleSettingUI/Frame/Panel/GiveUpBtn
wait-for CommonConfirmUI/Frame/Panel/OkBtn 3000
tap CommonConfirmUI/Frame/Panel/OkBtn
wait-for GameOverUI/Frame/Panel/BackBtn 10000
)";
  // Calls the runner directly because `Play` sets no chapter.
  RunOptions options;
  options.headless = true;
  options.script = script;
  options.dataDir = dir;
  options.seed = 5;
  options.chapter = 1;
  std::ostringstream err;
  ASSERT_EQ(GameRunner::Run(options, err), GameRunner::kOk) << err.str();
  const std::vector<fs::path> files = ReplayFiles();
  ASSERT_EQ(files.size(), 1u);
  std::string problem;
  const auto recording = SimRecording::Read(files[0], problem);
  ASSERT_TRUE(recording) << problem;
  EXPECT_EQ(recording->chapter, 1);
  EXPECT_EQ(recording->outcome, "defeat");
  std::ostringstream out;
  std::ostringstream said;
  // As for a run from the lobby, the kept file must replay to its own digest.
  ASSERT_EQ(Simulator::Replay(files[0], true, out, said), SimSession::kOk) << said.str();
  EXPECT_NE(out.str().find("\"digest\":\"" + recording->digest + "\""), std::string::npos)
      << out.str();
}

// Needs neither the game nor its bundles: pruning works on a plain folder, so empty JSON objects
// serve as replays.
TEST(RunRecorderPruneTest, OnlyTheNewestTwentyReplaysAreKept) {
  engine::testing::TempDataDir folder;
  // 23 files with seconds 00 to 22; keeping 20 leaves 03 to 22, and the checks below look at both
  // sides of that edge.
  for (int i = 0; i < 23; ++i) {
    char name[64];
    // The zero-padded seconds make the order of names the same as the order of creation.
    std::snprintf(name, sizeof name, "run-20260101-1200%02d-chapter1.json", i);
    std::ofstream(folder.Dir() / name) << "{}";
  }
  // A file that is not a replay must survive. It must not use up one of the twenty places either,
  // or run 03 would be gone.
  std::ofstream(folder.Dir() / "notes.txt") << "mine";
  RunRecorder::Prune(folder.Dir(), RunRecorder::Kept);
  EXPECT_FALSE(fs::exists(folder.Dir() / "run-20260101-120000-chapter1.json"));
  EXPECT_FALSE(fs::exists(folder.Dir() / "run-20260101-120002-chapter1.json"));
  EXPECT_TRUE(fs::exists(folder.Dir() / "run-20260101-120003-chapter1.json"));
  EXPECT_TRUE(fs::exists(folder.Dir() / "run-20260101-120022-chapter1.json"));
  EXPECT_TRUE(fs::exists(folder.Dir() / "notes.txt"));
}

}  // namespace
}  // namespace vornel
