#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/Fingers.h"
#include "battle/input/TimingSettings.h"

namespace vornel {

// A key of the keyboard pressed or let go in a recorded run (SDL key code).
struct KeyStroke {
  std::int64_t frame = 0;
  bool down = false;
  std::int32_t code = 0;
  double age = -1.0;  // seconds before its frame; negative: unknown

  bool operator==(const KeyStroke&) const = default;
};

// A recorded run: everything needed to play it again exactly — the content it was played
// with, the chapter, difficulty and seed, the time step of every rendered frame (one fixed
// step, or each frame's own), every touch and key with its frame, and for a player's run the
// player as they were (their data folder's saves and preferences) and their timing choices —
// plus the digest and outcome it ended with.
struct SimRecording {
  static constexpr int kFormat = 1;
  // The data folder's files a player's run carries (saves and preferences).
  static constexpr const char* kPrefsFile = "prefs.json";
  static constexpr const char* kSavesFolder = "saves";

  std::string contentVersion;
  int chapter = 0;
  std::string difficulty;  // "normal" or "hard"
  std::string bot;         // who played it (only shown)
  std::string profile = "fresh";  // the player's upgrades (absent in older files: fresh)
  std::uint32_t seed = 0;
  float frameSeconds = 0.0f;
  std::int64_t frames = 0;  // rendered frames from the chapter's start to the end
  std::vector<Touch> touches;
  std::string digest;
  std::string outcome;
  // A player's run (all empty or neutral for the simulator's own):
  std::vector<float> frameSteps;  // seconds, one per frame; empty: frameSeconds each
  std::vector<KeyStroke> keys;
  int screenWidth = 0;  // pixels the touches are in; 0: the simulator's screen
  int screenHeight = 0;
  std::map<std::string, std::string> files;  // data-folder path -> bytes, at the run's start
  TimingSettings timing;
  bool assisted = false;

  // The step of frame `frame` (from frameSteps, else frameSeconds).
  float StepOf(std::int64_t frame) const;

  // Writes the file (a temporary first, then renamed). False and `problem` when it cannot.
  bool Write(const std::filesystem::path& file, std::string& problem) const;
  // Reads a file; nothing and `problem` naming the file and the field when it is not a
  // recording.
  static std::optional<SimRecording> Read(const std::filesystem::path& file, std::string& problem);
};

}  // namespace vornel
