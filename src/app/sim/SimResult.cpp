/*
 * Carries the numbers of one run to JSON and back, and works out how fast it was simulated. ToJson
 * and FromJson name the same members in the same order, and FromJson asks for all of them. A new
 * member therefore goes into both, and text written before it existed is no longer accepted.
 */
#include "app/sim/SimResult.h"

#include "app/sim/JsonField.h"

namespace vornel {

// A wall time of 0 counts as 1 ms, which avoids a division by zero. For example, 1000 logic frames
// are 30 simulated seconds; at 500 ms of wall time that gives 30 / 0.5 = 60.
double SimResult::SimSecondsPerWallSecond() const {
  const double wall = static_cast<double>(wall_ms > 0 ? wall_ms : 1) / 1000.0;
  return SimulatedSeconds() / wall;
}

// ordered_json keeps the order of insertion, so the order of these lines is the order in the
// output.
nlohmann::ordered_json SimResult::ToJson() const {
  nlohmann::ordered_json j;
  j["chapter"] = chapter;
  j["difficulty"] = difficulty;
  j["bot"] = bot;
  j["profile"] = profile;
  j["profile_gold"] = profile_gold;
  j["profile_training"] = profile_training;
  j["profile_piece_levels"] = profile_piece_levels;
  j["profile_gems"] = profile_gems;
  j["seed"] = seed;
  j["outcome"] = outcome;
  j["waves_cleared"] = waves_cleared;
  j["waves_total"] = waves_total;
  j["logic_frames"] = logic_frames;
  j["run_gold"] = run_gold;
  j["run_exp"] = run_exp;
  j["level"] = level;
  j["skills"] = skills;
  j["attacks"] = attacks;
  j["hits_taken"] = hits_taken;
  j["blocks"] = blocks;
  j["perfect_blocks"] = perfect_blocks;
  j["max_combo"] = max_combo;
  j["revives"] = revives;
  j["wall_ms"] = wall_ms;
  j["digest"] = digest;
  j["wave_damage"] = wave_damage;
  return j;
}

// Fills "out" field by field and stops at the first failure, so after false it holds a mix of
// values read and values it had before. Use it when true is returned.
bool SimResult::FromJson(const nlohmann::json& json, SimResult& out, std::string& problem) {
  if (!json.is_object()) {
    problem = "not a JSON object";
    return false;
  }
  return ReadJsonField(json, "chapter", out.chapter, problem) &&
         ReadJsonField(json, "difficulty", out.difficulty, problem) &&
         ReadJsonField(json, "bot", out.bot, problem) &&
         ReadJsonField(json, "profile", out.profile, problem) &&
         ReadJsonField(json, "profile_gold", out.profile_gold, problem) &&
         ReadJsonField(json, "profile_training", out.profile_training, problem) &&
         ReadJsonField(json, "profile_piece_levels", out.profile_piece_levels, problem) &&
         ReadJsonField(json, "profile_gems", out.profile_gems, problem) &&
         ReadJsonField(json, "seed", out.seed, problem) &&
         ReadJsonField(json, "outcome", out.outcome, problem) &&
         ReadJsonField(json, "waves_cleared", out.waves_cleared, problem) &&
         ReadJsonField(json, "waves_total", out.waves_total, problem) &&
         ReadJsonField(json, "logic_frames", out.logic_frames, problem) &&
         ReadJsonField(json, "run_gold", out.run_gold, problem) &&
         ReadJsonField(json, "run_exp", out.run_exp, problem) &&
         ReadJsonField(json, "level", out.level, problem) &&
         ReadJsonField(json, "skills", out.skills, problem) &&
         ReadJsonField(json, "attacks", out.attacks, problem) &&
         ReadJsonField(json, "hits_taken", out.hits_taken, problem) &&
         ReadJsonField(json, "blocks", out.blocks, problem) &&
         ReadJsonField(json, "perfect_blocks", out.perfect_blocks, problem) &&
         ReadJsonField(json, "max_combo", out.max_combo, problem) &&
         ReadJsonField(json, "revives", out.revives, problem) &&
         ReadJsonField(json, "wall_ms", out.wall_ms, problem) &&
         ReadJsonField(json, "digest", out.digest, problem) &&
         ReadJsonField(json, "wave_damage", out.wave_damage, problem);
}

}  // namespace vornel
