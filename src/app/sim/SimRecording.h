#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/Fingers.h"

namespace vornel {

// A recorded run: everything needed to play it again exactly — the content it was played
// with, the chapter, difficulty and seed, the time step of every rendered frame (one fixed
// step), and every touch with its frame — plus the digest and outcome it ended with.
struct SimRecording {
  static constexpr int kFormat = 1;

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

  // Writes the file (a temporary first, then renamed). False and `problem` when it cannot.
  bool Write(const std::filesystem::path& file, std::string& problem) const;
  // Reads a file; nothing and `problem` naming the file and the field when it is not a
  // recording.
  static std::optional<SimRecording> Read(const std::filesystem::path& file, std::string& problem);
};

}  // namespace vornel
