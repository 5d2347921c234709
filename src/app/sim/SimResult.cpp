#include "app/sim/SimResult.h"

namespace vornel {

double SimResult::SimSecondsPerWallSecond() const {
  const double wall = static_cast<double>(wall_ms > 0 ? wall_ms : 1) / 1000.0;
  return SimulatedSeconds() / wall;
}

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

namespace {

template <typename T>
bool Field(const nlohmann::json& json, const char* name, T& out, std::string& problem) {
  const auto it = json.find(name);
  if (it == json.end()) {
    problem = std::string("field \"") + name + "\" is missing";
    return false;
  }
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    problem = std::string("field \"") + name + "\" has the wrong type";
    return false;
  }
  return true;
}

}  // namespace

bool SimResult::FromJson(const nlohmann::json& json, SimResult& out, std::string& problem) {
  if (!json.is_object()) {
    problem = "not a JSON object";
    return false;
  }
  return Field(json, "chapter", out.chapter, problem) &&
         Field(json, "difficulty", out.difficulty, problem) &&
         Field(json, "bot", out.bot, problem) && Field(json, "profile", out.profile, problem) &&
         Field(json, "profile_gold", out.profile_gold, problem) &&
         Field(json, "profile_training", out.profile_training, problem) &&
         Field(json, "profile_piece_levels", out.profile_piece_levels, problem) &&
         Field(json, "profile_gems", out.profile_gems, problem) &&
         Field(json, "seed", out.seed, problem) &&
         Field(json, "outcome", out.outcome, problem) &&
         Field(json, "waves_cleared", out.waves_cleared, problem) &&
         Field(json, "waves_total", out.waves_total, problem) &&
         Field(json, "logic_frames", out.logic_frames, problem) &&
         Field(json, "run_gold", out.run_gold, problem) &&
         Field(json, "run_exp", out.run_exp, problem) && Field(json, "level", out.level, problem) &&
         Field(json, "skills", out.skills, problem) &&
         Field(json, "attacks", out.attacks, problem) &&
         Field(json, "hits_taken", out.hits_taken, problem) &&
         Field(json, "blocks", out.blocks, problem) &&
         Field(json, "perfect_blocks", out.perfect_blocks, problem) &&
         Field(json, "max_combo", out.max_combo, problem) &&
         Field(json, "revives", out.revives, problem) &&
         Field(json, "wall_ms", out.wall_ms, problem) && Field(json, "digest", out.digest, problem) &&
         Field(json, "wave_damage", out.wave_damage, problem);
}

}  // namespace vornel
