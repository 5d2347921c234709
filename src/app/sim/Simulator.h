#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "app/sim/SimSession.h"

namespace vornel {

// The simulator's commands: one run, a replay of a recording. Results go to `out` as one JSON
// object (one line when `compact`); reasons and the speed line go to `err`. They return the
// process's exit code (SimSession::kOk, kFailed, kUsage).
class Simulator {
 public:
  struct RunArgs {
    SimSetup setup;
    bool compact = false;
    bool quiet = false;  // no speed line
    std::optional<std::filesystem::path> record;
  };

  static int Run(const RunArgs& args, std::ostream& out, std::ostream& err);
  // Plays the recording again from a fresh player and checks that it ends with the recorded
  // digest and outcome (kFailed, with both, when not). Refused when the content differs.
  // With a window and its drawer the replay is watched there, frame by frame at its pace
  // (and no speed line is printed).
  static int Replay(const std::filesystem::path& file, bool compact, std::ostream& out,
                    std::ostream& err, engine::IWindowBackend* window = nullptr,
                    engine::IFrameDrawer* drawer = nullptr);

  // "normal" or "hard"; nothing for anything else.
  static std::optional<eChapterDif> ParseDifficulty(std::string_view text);
};

}  // namespace vornel
