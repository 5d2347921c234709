/*
 * Plays one simulated battle, or plays a recorded one again, through SimSession::Play and prints
 * the result as JSON. `out` is written only after a play has succeeded, so a failed one leaves it
 * empty and puts its reason on `err`. A replay builds its setup from the recording's own fields,
 * prints its result and then compares digest and outcome with the recorded ones.
 */
#include "app/sim/Simulator.h"

#include <cstdio>
#include <ostream>

#include "app/sim/PlayerProfile.h"
#include "app/sim/SimRecording.h"
#include "app/sim/SimResult.h"

namespace vornel {

namespace {

void Print(const SimResult& result, bool compact, std::ostream& out, std::ostream& err,
           bool quiet = false) {
  // The JSON goes to `out` and the speed line to `err`, so `out` stays parseable when it is piped
  // on.
  out << (compact ? result.ToJson().dump() : result.ToJson().dump(2)) << "\n";
  if (quiet) return;
  char speed[64];
  std::snprintf(speed, sizeof speed, "%.1f", result.SimSecondsPerWallSecond());
  err << "vornel-sim: " << speed << " simulated seconds per wall second\n";
}

}  // namespace

std::optional<eChapterDif> Simulator::ParseDifficulty(std::string_view text) {
  if (text == "normal") return eChapterDif::Normal;
  if (text == "hard") return eChapterDif::Hard;
  return std::nullopt;
}

int Simulator::Run(const RunArgs& args, std::ostream& out, std::ostream& err) {
  if (args.record && args.setup.dataDir) {
    // A recording starts from a new player; saves of a given folder would not be there again.
    err << "vornel-sim: --record plays from a new player: leave out --data-dir\n";
    return SimSession::kUsage;
  }
  SimResult result;
  SimRecording recording;
  // Without a replay, the bot named in the setup plays, and its touches are collected in
  // `recording` whether or not they are kept.
  const int code = SimSession::Play(args.setup, nullptr, result, recording, err);
  if (code != SimSession::kOk) return code;
  if (args.record) {
    std::string problem;
    // Written before the result is printed: when the write fails, the command ends with kFailed
    // and no JSON.
    if (!recording.Write(*args.record, problem)) {
      err << "vornel-sim: --record: " << problem << "\n";
      return SimSession::kFailed;
    }
  }
  Print(result, args.compact, out, err, args.quiet);
  return SimSession::kOk;
}

int Simulator::Replay(const std::filesystem::path& file, bool compact, std::ostream& out,
                      std::ostream& err, engine::IWindowBackend* window,
                      engine::IFrameDrawer* drawer) {
  std::string problem;
  // `problem` is filled by Read, and the optional is dereferenced only after the check below.
  const std::optional<SimRecording> recording = SimRecording::Read(file, problem);
  if (!recording) {
    err << "vornel-sim: replay " << problem << "\n";
    return SimSession::kFailed;
  }
  SimSetup setup;
  setup.chapter = recording->chapter;
  setup.dif = *ParseDifficulty(recording->difficulty);
  setup.bot = recording->bot;
  setup.seed = recording->seed;
  setup.window = window;
  setup.drawer = drawer;
  const std::optional<PlayerProfile::Choice> profile = PlayerProfile::Parse(recording->profile);
  if (!profile) {
    err << "vornel-sim: replay " << file.string() << ": field \"profile\" is not fresh, chapter-N or hard-N: \""
        << recording->profile << "\"\n";
    return SimSession::kFailed;
  }
  setup.profile = *profile;
  SimResult result;
  SimRecording again;
  // The setup names no data folder, so the replay saves into a fresh temporary one. `again` only
  // satisfies the signature; the touches it collects are dropped.
  const int code = SimSession::Play(setup, &*recording, result, again, err);
  // A chapter or bot that does not exist came from the file here, not from the command line, so
  // kUsage is reported as kFailed.
  if (code != SimSession::kOk) return code == SimSession::kUsage ? SimSession::kFailed : code;
  Print(result, compact, out, err, window != nullptr);
  // The result is already on `out` by now, so after a mismatch a caller must go by the exit code,
  // not by the presence of JSON.
  if (result.digest != recording->digest || result.outcome != recording->outcome) {
    err << "vornel-sim: the replay ended with digest " << result.digest << " (" << result.outcome
        << "), the recording with " << recording->digest << " (" << recording->outcome << ")\n";
    return SimSession::kFailed;
  }
  return SimSession::kOk;
}

}  // namespace vornel
