// vornel: the game. Parses the command line and hands over to the game.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <string>

#include "Version.h"
#include "app/GameRunner.h"
#include "app/RunOptions.h"

// Options that may be absent are parsed into plain locals first and copied into RunOptions only
// when given, so the game can tell an unset value from a default. The locals must live until
// cli.parse, which writes to them by reference.
int main(int argc, char** argv) {
  CLI::App cli{"Vornel: a one-on-one action game"};
  cli.set_version_flag("--version", std::string("vornel ") + vornel::kVersion);

  vornel::RunOptions options;
  std::int64_t frames = 0;
  std::uint32_t seed = 0;
  std::string dataDir;
  std::string screenshot;
  std::string script;
  std::string windowSize;
  int chapter = 0;
  std::string difficulty = "normal";

  cli.add_flag("--headless", options.headless, "Run without a window (needs --frames)");
  // Both ends of the range are accepted, so 0 frames is a valid request and differs from leaving
  // the option out.
  auto* framesOpt =
      cli.add_option("--frames", frames, "Run this many frames of 1/60 s, then exit")
          ->check(CLI::Range(std::int64_t{0}, vornel::GameRunner::kMaxFrames));
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the shared random source");
  auto* dataOpt = cli.add_option("--data-dir", dataDir, "Folder for saves and preferences");
  cli.add_option("--log-level", options.logLevel, "Log level")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
  auto* shotOpt = cli.add_option("--screenshot", screenshot,
                                 "Write the last frame as PNG (window runs with --frames)")
                      ->needs(framesOpt)
                      ->excludes("--headless");
  // The handles above serve here to rule out combinations: a script ends the run itself, so it
  // can't be joined with a frame count or the screenshot that depends on one.
  auto* scriptOpt =
      cli.add_option("--script", script, "Play the steps of this file (docs/scripts.md), then exit")
          ->excludes(framesOpt)
          ->excludes(shotOpt);

  auto* windowOpt = cli.add_option("--window", windowSize,
                                   "Open the window at WIDTHxHEIGHT (default: as it was left)");
  cli.add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen (F11 switches)")
      ->excludes(windowOpt);

  auto* chapterOpt =
      cli.add_option("--chapter", chapter, "Start this chapter straight away (development)");
  // The default "normal" doesn't count as given, so only an explicit --difficulty without
  // --chapter is refused.
  cli.add_option("--difficulty", difficulty, "Difficulty of --chapter")
      ->check(CLI::IsMember({"normal", "hard"}))
      ->needs(chapterOpt);

  std::string replay;
  // Excluding --frames also rules out --screenshot, which needs it, and excluding --chapter rules
  // out --difficulty in the same way.
  auto* replayOpt = cli.add_option("--replay", replay,
                                   "Play a replay of a run (the data folder's replays/) and check it")
                        ->excludes(scriptOpt)
                        ->excludes(framesOpt)
                        ->excludes(chapterOpt);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Usage errors exit 2; --help and --version exit 0.
    const int code = cli.exit(e);
    return code == 0 ? 0 : vornel::GameRunner::kUsage;
  }

  // count() is above 0 only for options present on the command line. Testing the value instead
  // would lose requests such as --frames 0 or --seed 0.
  if (framesOpt->count() > 0) options.frames = frames;
  if (seedOpt->count() > 0) options.seed = seed;
  if (dataOpt->count() > 0) options.dataDir = dataDir;
  if (shotOpt->count() > 0) options.screenshot = screenshot;
  if (scriptOpt->count() > 0) options.script = script;
  if (chapterOpt->count() > 0) options.chapter = chapter;
  if (replayOpt->count() > 0) options.replay = replay;
  // The parser lets only "normal" and "hard" through, so anything but "hard" means normal here.
  options.hard = difficulty == "hard";
  if (windowOpt->count() > 0) {
    std::string problem;
    // The size is checked after the parse because the game's own parser reads it. A bad size
    // leaves the result empty and the reason in `problem`, and the program exits with the same
    // code as other usage errors.
    options.window = vornel::GameRunner::ParseWindowSize(windowSize, problem);
    if (!options.window) {
      std::cerr << "vornel: " << problem << "\n";
      return vornel::GameRunner::kUsage;
    }
  }
  return vornel::GameRunner::Run(options, std::cerr);
}
