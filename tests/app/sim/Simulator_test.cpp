// The simulator playing real runs of the shipped content in this process: outcomes,
// determinism, recordings played back, and recordings of other content refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BootFixture.h"
#include "app/sim/PlayerProfile.h"
#include "app/sim/SimRecording.h"
#include "app/sim/SimResult.h"
#include "app/sim/SimSession.h"
#include "app/sim/Simulator.h"
#include "data/assets/BundleFile.h"
#include "data/assets/ResConst.h"
#include "engine/services/TempDataDir.h"

namespace vornel {
namespace {

// Runs the simulator in this process, with the shipped bundles in use from SetUp to TearDown. Run
// and Replay both go through Capture and so return the same kind of result, which lets a test
// compare a replay with its original field by field.
class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override { test::GameBundles::Use(); }
  void TearDown() override { test::GameBundles::Release(); }

  // One run; the JSON it printed (wall time removed) and the exit code.
  struct Printed {
    int code = -1;
    // Null unless `code` is kOk. Indexing a const null value throws, so tests assert on the code
    // before they read a field.
    nlohmann::json json;
    std::string err;
  };
  // Without `record` no recording is asked for, and the default `profile` is the one printed as
  // "fresh".
  static Printed Run(int chapter, const std::string& bot, std::uint32_t seed,
                     std::optional<std::filesystem::path> record = std::nullopt,
                     PlayerProfile::Choice profile = {}) {
    Simulator::RunArgs args;
    args.setup.chapter = chapter;
    args.setup.profile = profile;
    args.setup.bot = bot;
    args.setup.seed = seed;
    args.record = record;
    args.compact = true;
    return Capture([&](std::ostream& out, std::ostream& err) { return Simulator::Run(args, out, err); });
  }
  static Printed Replay(const std::filesystem::path& file) {
    return Capture(
        [&](std::ostream& out, std::ostream& err) { return Simulator::Replay(file, true, out, err); });
  }
  // Calls `command` at once, so the lambdas above may capture their caller's locals by reference.
  template <typename F>
  static Printed Capture(F&& command) {
    std::ostringstream out;
    std::ostringstream err;
    Printed printed;
    printed.code = command(out, err);
    printed.err = err.str();
    // After a failure stdout need not hold JSON, and a throwing parse would keep the test from
    // showing `err`.
    if (printed.code == SimSession::kOk) {
      printed.json = nlohmann::json::parse(out.str());
      // Wall time differs between equal runs and would break the comparison of whole results.
      printed.json.erase("wall_ms");
    }
    return printed;
  }

  engine::testing::TempDataDir folder;  // recordings go here
};

TEST_F(SimulatorTest, AnExpertWinsChapterOneTheSameWayEveryTime) {
  const Printed first = Run(1, "expert", 1);
  ASSERT_EQ(first.code, SimSession::kOk) << first.err;
  EXPECT_EQ(first.json["outcome"], "victory");
  EXPECT_EQ(first.json["waves_cleared"], first.json["waves_total"]);
  // Lower bounds, not exact counts: the expert has to block and attack in earnest, while the
  // content may still be tuned.
  EXPECT_GT(first.json["perfect_blocks"].get<int>(), 10);
  EXPECT_GT(first.json["attacks"].get<int>(), 25);
  EXPECT_GT(first.json["run_gold"].get<int>(), 0);
  // A level gained without a skill, or a skill without a level, would show here.
  EXPECT_EQ(first.json["skills"], first.json["level"]);
  // Played in the same process, so state left behind by the first run would show up as a
  // difference too.
  const Printed again = Run(1, "expert", 1);
  ASSERT_EQ(again.code, SimSession::kOk) << again.err;
  EXPECT_EQ(again.json, first.json);
}

TEST_F(SimulatorTest, APlayerWhoNeverFightsLosesAndSeedsChangeTheBattle) {
  const Printed one = Run(1, "idle", 1);
  ASSERT_EQ(one.code, SimSession::kOk) << one.err;
  EXPECT_EQ(one.json["outcome"], "defeat");
  EXPECT_EQ(one.json["waves_cleared"], 0);
  EXPECT_EQ(one.json["attacks"], 0);
  EXPECT_EQ(one.json["revives"], 0);  // it never takes the second chance
  // The defeat has to come from enemies that really hit the player.
  EXPECT_GT(one.json["hits_taken"].get<int>(), 0);
  const Printed two = Run(1, "idle", 2);
  ASSERT_EQ(two.code, SimSession::kOk) << two.err;
  EXPECT_EQ(two.json["outcome"], "defeat");
  // Both seeds end in defeat before the first wave is cleared, so it takes the digest to tell the
  // two battles apart.
  EXPECT_NE(two.json["digest"], one.json["digest"]);
}

// A chapter's profile spends the gold of the chapters before it on training, equipment levels
// and gems through the player's systems; a fresh player has none of it. A recording keeps the
// profile, so it plays back the same.
TEST_F(SimulatorTest, AChapterProfileBuysUpgradesAndARecordingKeepsIt) {
  // Chapter, bot and seed are the same as in the upgraded run below, so the profile alone accounts
  // for the differences.
  const Printed fresh = Run(4, "idle", 1);
  ASSERT_EQ(fresh.code, SimSession::kOk) << fresh.err;
  EXPECT_EQ(fresh.json["profile"], "fresh");
  EXPECT_EQ(fresh.json["profile_gold"], 0);
  EXPECT_EQ(fresh.json["profile_training"], 0);

  const auto file = folder.Dir() / "profiled.json";
  // The choice {4, false} is the one printed as "chapter-4".
  const Printed upgraded = Run(4, "idle", 1, file, {4, false});
  ASSERT_EQ(upgraded.code, SimSession::kOk) << upgraded.err;
  EXPECT_EQ(upgraded.json["profile"], "chapter-4");
  EXPECT_GT(upgraded.json["profile_gold"].get<long long>(), 3000);
  EXPECT_GT(upgraded.json["profile_training"].get<int>(), 10);
  EXPECT_GT(upgraded.json["profile_piece_levels"].get<int>(), 0);
  // The idle player lasts longer with the upgrades.
  EXPECT_GT(upgraded.json["logic_frames"].get<int>(), fresh.json["logic_frames"].get<int>());

  // Replay is given nothing but the file, so the profile has to come out of the recording.
  const Printed replayed = Replay(file);
  ASSERT_EQ(replayed.code, SimSession::kOk) << replayed.err;
  EXPECT_EQ(replayed.json["digest"], upgraded.json["digest"]);
  EXPECT_EQ(replayed.json["profile"], "chapter-4");
}

TEST_F(SimulatorTest, ARecordedRunPlaysBackToTheSameDigestAndOutcome) {
  const struct {
    int chapter;
    const char* bot;
    std::uint32_t seed;
  } cases[] = {{1, "idle", 4}, {3, "idle", 9}, {2, "novice", 5}, {1, "expert", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bot) + " chapter " + std::to_string(c.chapter));
    // The bot is part of the name because chapter 1 occurs twice, giving run1idle.json and
    // run1expert.json.
    const auto file = folder.Dir() / ("run" + std::to_string(c.chapter) + c.bot + ".json");
    const Printed played = Run(c.chapter, c.bot, c.seed, file);
    ASSERT_EQ(played.code, SimSession::kOk) << played.err;
    const Printed replayed = Replay(file);
    ASSERT_EQ(replayed.code, SimSession::kOk) << replayed.err;
    EXPECT_EQ(replayed.json["digest"], played.json["digest"]);
    EXPECT_EQ(replayed.json["outcome"], played.json["outcome"]);
    // Compared besides the digest so that a failure also tells whether the replay ended on another
    // frame.
    EXPECT_EQ(replayed.json["logic_frames"], played.json["logic_frames"]);
  }
}

TEST_F(SimulatorTest, ARecordingOfOtherContentOrBrokenIsRefusedWithItsReason) {
  const auto file = folder.Dir() / "run.json";
  ASSERT_EQ(Run(1, "idle", 3, file).code, SimSession::kOk);
  std::string problem;
  auto recording = SimRecording::Read(file, problem);
  ASSERT_TRUE(recording) << problem;
  EXPECT_FALSE(recording->touches.empty());  // the dialogue taps

  // Nothing but the version changes. The recorded setup and touches still fit the content, so the
  // refusal can only come from comparing versions.
  recording->contentVersion = "0123456789abcdef0123456789abcdef";
  ASSERT_TRUE(recording->Write(file, problem)) << problem;
  const Printed other = Replay(file);
  EXPECT_EQ(other.code, SimSession::kFailed);
  EXPECT_NE(other.err.find("other content"), std::string::npos) << other.err;

  // The temporary stream closes at the end of the statement, so the text is written before Replay
  // opens the file. The version "x" does not match either, but the missing field is what gets
  // reported.
  std::ofstream(file) << R"({"format": 1, "content_version": "x", "chapter": 1})";
  const Printed broken = Replay(file);
  EXPECT_EQ(broken.code, SimSession::kFailed);
  EXPECT_NE(broken.err.find(file.string() + ": no field \"difficulty\""), std::string::npos)
      << broken.err;
}

TEST_F(SimulatorTest, ARecordingIsRefusedOnceATableHasChanged) {
  const auto file = folder.Dir() / "run.json";
  ASSERT_EQ(Run(1, "idle", 6, file).code, SimSession::kOk);
  // The same bundles with one skill's description reworded in the skill table.
  const auto changed = folder.Dir() / "bundles";
  // The changes go into a copy, so the shipped bundles stay as they are. This form of copy takes
  // the files directly in the folder and does not descend into subfolders.
  std::filesystem::copy(test::GameBundles::Folder(), changed);
  const std::string skills = (changed / "assets.resources.config.skillcfg.ab").string();
  std::vector<BundleEntry> entries = BundleFile::ReadFile(skills);
  ASSERT_FALSE(entries.empty());
  const std::size_t at = entries[0].bytes.find("quick twin cuts");
  ASSERT_NE(at, std::string::npos);
  // 15 is the length of "quick twin cuts". The new text has 18 characters, so the entry grows by 3
  // bytes and the bundle is written anew from its entries instead of being patched in place.
  entries[0].bytes.replace(at, 15, "quick twin slashes");
  std::ofstream(skills, std::ios::binary | std::ios::trunc) << BundleFile::Write(entries);
  ResConst::SetDataPath(changed.string() + "/");
  const Printed replayed = Replay(file);
  // The data path is shared by the whole process, so the shipped bundles are put back right after
  // the replay and before the checks.
  test::GameBundles::Use();
  EXPECT_EQ(replayed.code, SimSession::kFailed);
  EXPECT_NE(replayed.err.find("other content"), std::string::npos) << replayed.err;
}

TEST_F(SimulatorTest, AChapterOrBotThatDoesNotExistIsAUsageError) {
  // No command line is parsed here: Simulator::Run itself refuses the chapter and the bot, with
  // the same messages the program prints.
  const Printed chapter = Run(99, "expert", 1);
  EXPECT_EQ(chapter.code, SimSession::kUsage);
  EXPECT_NE(chapter.err.find("--chapter 99: no such chapter"), std::string::npos) << chapter.err;
  const Printed bot = Run(1, "genius", 1);
  EXPECT_EQ(bot.code, SimSession::kUsage);
  EXPECT_NE(bot.err.find("unknown bot 'genius'"), std::string::npos) << bot.err;
}

}  // namespace
}  // namespace vornel
