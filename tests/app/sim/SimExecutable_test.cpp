// The built `vornel-sim`, started as a person or a script starts it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/TempDataDir.h"

#ifdef VORNEL_SIM_EXECUTABLE

namespace {

struct Outcome {
  // Stays -1 when the pipe cannot be opened or pclose reports no normal exit, so such a run
  // matches none of the codes expected below.
  int exitCode = -1;
  std::string out;
};

// stderr goes along with stdout unless `quietErr`.
Outcome RunSim(const std::string& arguments, bool withErr = true) {
  // The single quotes keep a program path with spaces in one shell word. `arguments` is split by
  // the shell, so a caller quotes what must stay together. With `withErr` false only stdout comes
  // back, which the tests that parse JSON need.
  const std::string command =
      "'" VORNEL_SIM_EXECUTABLE "' " + arguments + (withErr ? " 2>&1" : " 2>/dev/null");
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  // Reads up to 4096 bytes at a time until end of file, so output of any length is gathered whole
  // and the program does not block on a full pipe.
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    outcome.out.append(buffer.data(), read);
  }
  // pclose waits for the command to end and returns a wait status, not the exit code, which has to
  // be unpacked first.
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

TEST(SimExecutableTest, BadArgumentsExitTwoSayingWhatIsWrong) {
  // Each row pairs a command line with a fragment of the message, so the wording around it may
  // change. The two `--chapters` ranges fail differently: 3-1 is refused as a range, while 1-13 is
  // read as one and refused because chapter 13 does not exist.
  const std::pair<const char*, const char*> cases[] = {
      {"run --chapter 1 --bot genius --seed 1", "unknown bot 'genius'"},
      {"run --chapter 99 --bot expert --seed 1", "--chapter 99: no such chapter"},
      {"run --chapter 0 --bot expert --seed 1", "--chapter must be 1 or more"},
      {"run --chapter 1 --bot expert --seed 1 --difficulty easy", "normal or hard"},
      {"run --chapter 1 --bot expert --seed -3", "--seed must be 0 to 4294967295"},
      {"run --bot expert --seed 1", "--chapter"},
      {"run --chapter 1 --bot expert --seed 1 --record r.json --data-dir d", "leave out --data-dir"},
      {"balance --seeds -1", "--seeds must be 1 to 100000"},
      {"balance --bots idle,genius", "unknown bot 'genius'"},
      {"balance --chapters 3-1", "--chapters expects"},
      {"balance --chapters 1-13 --seeds 1", "chapter 13 does not exist"},
      {"balance --jobs 0", "--jobs must be 1 to 64"},
      {"run --chapter 1 --bot expert --seed 1 --profile chapter-0", "--profile must be fresh, chapter-N or hard-N"},
      {"balance --profile veteran", "--profile: 'veteran' is not fresh or chapter"},
      {"", "A subcommand is required"},
  };
  for (const auto& [arguments, says] : cases) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = RunSim(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.out;
    EXPECT_NE(outcome.out.find(says), std::string::npos) << outcome.out;
  }
}

TEST(SimExecutableTest, AMissingRecordingIsAFailureNamingTheFile) {
  const Outcome outcome = RunSim("replay /nonexistent/run.json");
  // 1 is for a well-formed command that failed, apart from the 2 of bad arguments.
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.out.find("/nonexistent/run.json: cannot be read"), std::string::npos)
      << outcome.out;
}

TEST(SimExecutableTest, BalanceGathersTheWorkersRunsAndDrawsTheChart) {
  engine::testing::TempDataDir folder;
  const auto plot = folder.Dir() / "win.svg";
  // One chapter, difficulty and bot give one row. Three seeds do not divide evenly over two jobs,
  // and the row must still count 3 runs.
  const Outcome outcome = RunSim("balance --chapters 1 --difficulty normal --bots idle --seeds 3 "
                                 "--jobs 2 --json --plot '" + plot.string() + "'",
                                 false);
  // Asserted before parsing, because parse throws on output that is not JSON.
  ASSERT_EQ(outcome.exitCode, 0) << outcome.out;
  const auto json = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(json["results"].size(), 1u);
  const auto& row = json["results"][0];
  EXPECT_EQ(row["chapter"], 1);
  EXPECT_EQ(row["bot"], "idle");
  EXPECT_EQ(row["runs"], 3);
  EXPECT_EQ(row["wins"], 0);
  EXPECT_EQ(row["win_rate"], 0.0);
  EXPECT_EQ(row["waves_total"], 25);
  EXPECT_GT(row["run_seconds"].get<double>(), 0.0);
  std::ifstream svg(plot);
  std::stringstream text;
  text << svg.rdbuf();
  EXPECT_NE(text.str().find("<svg"), std::string::npos);
  EXPECT_NE(text.str().find("chapter 1, normal idle: 0.0%"), std::string::npos);
}

// The small version of the balance run: chapter 1 stays playable, the idle player loses early
// and the expert wins, and each row says which wave hurt most.
TEST(SimExecutableTest, ChapterOneStaysPlayableForTheIdleAndTheExpertPlayer) {
  const Outcome outcome = RunSim("balance --chapters 1 --difficulty normal --bots idle,expert "
                                 "--seeds 2 --jobs 4 --json",
                                 false);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.out;
  const auto json = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(json["results"].size(), 2u);
  // Rows are expected in the order the bots were named, whichever of the four runs ends first.
  const auto& idle = json["results"][0];
  const auto& expert = json["results"][1];
  EXPECT_EQ(idle["wins"], 0);
  EXPECT_LT(idle["waves_reached"].get<double>(), 3.0);
  // One win in two seeds is enough, so a content change that costs the expert a single run does
  // not fail the test.
  EXPECT_GE(expert["wins"].get<int>(), 1);
  EXPECT_EQ(expert["profile"], "fresh");
  EXPECT_EQ(expert["wave_damage"].size(), 25u);
  // A wave number from 1 to 25, not an index from 0.
  EXPECT_GE(expert["hardest_wave"].get<int>(), 1);
  EXPECT_LE(expert["hardest_wave"].get<int>(), 25);
}

}  // namespace

#endif
