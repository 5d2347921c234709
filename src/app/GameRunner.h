#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/RunOptions.h"

namespace engine {
class App;
}

namespace vornel {

// Runs the game: checks the content, loads the first scene, puts the root behaviour on it and
// runs frames in a window or headless, then tears every service down again so a later run in
// the same process starts clean.
class GameRunner {
 public:
  // Exit codes.
  static constexpr int kOk = 0;
  static constexpr int kFailed = 1;  // broken content, missing bundles, a failed frame
  static constexpr int kUsage = 2;   // options that do not fit together
  // The most frames one run is asked for: about 46 hours at 60 frames a second.
  static constexpr std::int64_t kMaxFrames = 10'000'000;

  // Reasons go to `err`, one line each, naming what is wrong (table, line and column for a
  // broken content table).
  static int Run(const RunOptions& options, std::ostream& err);
  // `vornel --replay FILE`: the recorded run played again on a player of its own, in the
  // window (or headless); kFailed with the reason when it cannot be read, was made with other
  // content or does not end as recorded.
  static int RunReplay(const RunOptions& options, std::ostream& err);

  // The options that cannot work together, or empty when they are fine.
  static std::string CheckOptions(const RunOptions& options);

  // "1280x720" as a window size; nothing and `problem` when it is not one (or out of range).
  static std::optional<WindowSize> ParseWindowSize(std::string_view text, std::string& problem);

  // Destroys the scenes and every service singleton (also called by Run at its end).
  static void Shutdown();

  // `vornel --chapter C`: after one frame of the booted game, a fresh run of the chapter is
  // recorded and its battle started, without the chapter screen's checks or costs.
  static bool StartChapterNow(engine::App& app, int chapter, bool hard);
};

}  // namespace vornel
