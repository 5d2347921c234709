// vornel-sim: bots play real runs of the game headless. Parses the command line and hands
// over to the simulator.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <string>

#include "Version.h"
#include "engine/Log.h"
#include "app/sim/BalanceRunner.h"
#include "app/sim/BotProfile.h"
#include "app/sim/PlayerProfile.h"
#include "app/sim/Simulator.h"

namespace {

// Taken from SimSession so that a command line refused here exits with the same usage code the
// simulator's own session defines.
constexpr int kUsage = vornel::SimSession::kUsage;

// Prints the problem and also returns the exit code, so each check in main can end the program
// with a single `return Usage(...)`.
int Usage(const std::string& message) {
  std::cerr << "vornel-sim: " << message << "\n";
  return kUsage;
}

}  // namespace

// CLI11 binds each option to a variable by reference and writes to it during cli.parse, so every
// variable below must live until then. Its initial value is the default that stays when the option
// is absent. Checks that need the game's own parsers come after the parse and go through Usage.
int main(int argc, char** argv) {
  CLI::App cli{"vornel-sim: bots play real runs of Vornel headless"};
  cli.set_version_flag("--version", std::string("vornel-sim ") + vornel::kVersion);
  // The dispatch after parsing relies on this: when neither run nor replay was chosen, the command
  // can only be balance.
  cli.require_subcommand(1);

  vornel::Simulator::RunArgs run;
  std::string runDifficulty = "normal";
  // Wider than the 32-bit seed of the setup and signed, so that -1 or 4294967296 arrives unchanged
  // at the range check below instead of wrapping to a valid seed.
  std::int64_t runSeed = 1;
  std::string runDataDir;
  std::string record;
  bool runJson = false;
  std::string runProfile = "fresh";
  CLI::App* runCmd = cli.add_subcommand("run", "Play one run and print its numbers as JSON");
  runCmd->add_option("--chapter", run.setup.chapter, "Chapter to play")->required();
  runCmd->add_option("--difficulty", runDifficulty, "normal or hard");
  runCmd->add_option("--bot", run.setup.bot, "Who plays: " + vornel::BotProfile::NameList())
      ->required();
  runCmd->add_option("--seed", runSeed, "Seed of the run (0 to 4294967295)")->required();
  // The option handle is kept because its count() tells whether the option was given. The bound
  // string alone can't show that.
  auto* runDataOpt = runCmd->add_option("--data-dir", runDataDir,
                                        "Play with the saves of this folder (default: a new player)");
  runCmd->add_option("--profile", runProfile,
                     "The player's upgrades: fresh, chapter-N (an average player who cleared the "
                     "chapters before N) or hard-N (also N on Normal and those before on Hard)");
  runCmd->add_flag("--json", runJson, "Print the JSON on one line");
  runCmd->add_flag("--quiet", run.quiet, "Leave out the speed line (the balance workers)");
  auto* recordOpt = runCmd->add_option("--record", record, "Write a recording of the run here");

  std::string replayFile;
  bool replayJson = false;
  CLI::App* replayCmd = cli.add_subcommand("replay", "Play a recording again and print its digest");
  replayCmd->add_option("FILE", replayFile, "A recording written by run --record")->required();
  replayCmd->add_flag("--json", replayJson, "Print the JSON on one line");

  vornel::BalanceRunner::Plan balance;
  std::string chapters = "1-12";
  std::string difficulties = "normal,hard";
  std::string bots = "novice,average,expert";
  std::int64_t seeds = 10;
  std::string profiles = "fresh";
  int jobs = 4;
  std::string plot;
  CLI::App* balanceCmd =
      cli.add_subcommand("balance", "Win rates per chapter, difficulty and bot over many seeds");
  balanceCmd->add_option("--chapters", chapters, "Chapters: 1-12, or a list 1,3,5");
  balanceCmd->add_option("--difficulty", difficulties, "normal, hard or normal,hard");
  balanceCmd->add_option("--bots", bots, "Comma-separated bots");
  balanceCmd->add_option("--seeds", seeds, "Runs per case (seeds 1 to N)");
  balanceCmd->add_option("--profile", profiles,
                         "fresh, chapter (the upgrades of a player who reached the chapter) or "
                         "fresh,chapter");
  balanceCmd->add_option("--jobs", jobs, "Runs at the same time, each in its own process");
  balanceCmd->add_flag("--json", balance.json, "Print the table as JSON");
  auto* plotOpt = balanceCmd->add_option("--plot", plot, "Draw the win rates into this SVG file");

  std::string logLevel = "off";
  cli.add_option("--log-level", logLevel, "The game's log on stderr (default off)")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit() prints the help, version or error text and returns CLI11's own code. That is 0 for
    // --help and --version; the various error codes are all folded into kUsage.
    const int code = cli.exit(e);
    return code == 0 ? 0 : kUsage;
  }

  engine::Log::SetLevel(logLevel);
  // A CLI::App converts to true when its subcommand was parsed.
  if (*runCmd) {
    const auto dif = vornel::Simulator::ParseDifficulty(runDifficulty);
    if (!dif) return Usage("--difficulty must be normal or hard, not '" + runDifficulty + "'");
    if (vornel::BotProfile::Find(run.setup.bot) == nullptr) {
      return Usage("unknown bot '" + run.setup.bot + "' (bots: " + vornel::BotProfile::NameList() +
                   ")");
    }
    // Both ends are allowed: 0 and 4294967295 pass, while -1 and 4294967296 are refused.
    if (runSeed < 0 || runSeed > 0xffffffffLL) {
      return Usage("--seed must be 0 to 4294967295, not " + std::to_string(runSeed));
    }
    const auto profile = vornel::PlayerProfile::Parse(runProfile);
    if (!profile) {
      return Usage("--profile must be fresh, chapter-N or hard-N, not '" + runProfile + "'");
    }
    // The setup takes the parsed profile and not the text, so "chapter-3" has to get through Parse
    // before this point.
    run.setup.profile = *profile;
    if (run.setup.chapter < 1) {
      return Usage("--chapter must be 1 or more, not " + std::to_string(run.setup.chapter));
    }
    run.setup.dif = *dif;
    // The range check above makes this narrowing lossless.
    run.setup.seed = static_cast<std::uint32_t>(runSeed);
    // The data folder and the recording path are set only when given, so a run without them keeps
    // the defaults of RunArgs.
    if (runDataOpt->count() > 0) run.setup.dataDir = runDataDir;
    if (recordOpt->count() > 0) run.record = record;
    run.compact = runJson;
    return vornel::Simulator::Run(run, std::cout, std::cerr);
  }
  if (*replayCmd) return vornel::Simulator::Replay(replayFile, replayJson, std::cout, std::cerr);

  std::string problem;
  // Both parsers fill the same plan and report through the same string. The || stops at the first
  // failure, so the profiles aren't looked at when the spec is wrong, and `problem` describes one
  // mistake at a time.
  if (!vornel::BalanceRunner::ParseSpec(chapters, difficulties, bots, seeds, jobs, balance,
                                        problem) ||
      !vornel::BalanceRunner::ParseProfiles(profiles, balance, problem)) {
    return Usage(problem);
  }
  if (plotOpt->count() > 0) balance.plot = plot;
  // The runner also gets the name this program was started with, besides the plan and the two
  // output streams.
  return vornel::BalanceRunner::Run(balance, argv[0], std::cout, std::cerr);
}
