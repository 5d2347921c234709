#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vornel {

// What one simulated run gives: the set-up, the outcome, the run's numbers as the player saw
// them, the battle digest and how long it took.
struct SimResult {
  int chapter = 0;
  std::string difficulty;
  std::string bot;
  std::string profile = "fresh";  // the upgrades the player had (PlayerProfile::Name)
  // What the profile gave: gold earned, training levels bought, levels of the worn pieces,
  // gems inlaid.
  long long profile_gold = 0;
  int profile_training = 0;
  int profile_piece_levels = 0;
  int profile_gems = 0;
  std::uint32_t seed = 0;
  std::string outcome;  // "victory" or "defeat"
  int waves_cleared = 0;
  int waves_total = 0;
  std::int64_t logic_frames = 0;
  int run_gold = 0;
  int run_exp = 0;
  int level = 0;
  int skills = 0;
  int attacks = 0;
  int hits_taken = 0;
  int blocks = 0;
  int perfect_blocks = 0;
  int max_combo = 0;
  int revives = 0;
  std::int64_t wall_ms = 0;
  std::string digest;
  // Health lost in each wave reached, in thousandths of the fighter's health (wave 1 first).
  std::vector<int> wave_damage;

  bool Won() const { return outcome == "victory"; }
  // Seconds of battle time (30 ms logic frames).
  double SimulatedSeconds() const { return static_cast<double>(logic_frames) * 0.03; }
  double SimSecondsPerWallSecond() const;

  // Members in the order above.
  nlohmann::ordered_json ToJson() const;
  // Reads what ToJson wrote; false and `problem` naming the field when something is missing.
  static bool FromJson(const nlohmann::json& json, SimResult& out, std::string& problem);
};

}  // namespace vornel
