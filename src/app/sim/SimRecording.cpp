#include "app/sim/SimRecording.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace vornel {

bool SimRecording::Write(const std::filesystem::path& file, std::string& problem) const {
  nlohmann::ordered_json j;
  j["format"] = kFormat;
  j["content_version"] = contentVersion;
  j["chapter"] = chapter;
  j["difficulty"] = difficulty;
  j["bot"] = bot;
  j["profile"] = profile;
  j["seed"] = seed;
  j["frame_seconds"] = frameSeconds;
  j["frames"] = frames;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Touch& t : touches) list.push_back({t.frame, t.down ? 1 : 0, t.x, t.y});
  j["touches"] = std::move(list);
  j["digest"] = digest;
  j["outcome"] = outcome;

  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << j.dump() << "\n";
    if (!out) {
      problem = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    problem = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

namespace {

template <typename T>
bool Get(const nlohmann::json& j, const char* name, T& out, std::string& problem) {
  const auto it = j.find(name);
  if (it == j.end()) {
    problem = std::string("no field \"") + name + "\"";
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

bool ReadTouches(const nlohmann::json& j, std::vector<Touch>& out, std::string& problem) {
  const auto it = j.find("touches");
  if (it == j.end() || !it->is_array()) {
    problem = "field \"touches\" is missing or not a list";
    return false;
  }
  std::int64_t last = -1;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& e = (*it)[i];
    const std::string where = "touches[" + std::to_string(i) + "]";
    if (!e.is_array() || e.size() != 4 || !e[0].is_number_integer() || !e[1].is_number_integer() ||
        !e[2].is_number() || !e[3].is_number()) {
      problem = where + " is not [frame, down, x, y]";
      return false;
    }
    Touch t{e[0].get<std::int64_t>(), e[1].get<int>() != 0, e[2].get<float>(), e[3].get<float>()};
    if (t.frame < last) {
      problem = where + " goes back in time (frame " + std::to_string(t.frame) + ")";
      return false;
    }
    last = t.frame;
    out.push_back(t);
  }
  return true;
}

}  // namespace

std::optional<SimRecording> SimRecording::Read(const std::filesystem::path& file,
                                               std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problem = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    problem = file.string() + ": not a recording (not a JSON object)";
    return std::nullopt;
  }
  SimRecording r;
  int format = 0;
  std::string why;
  const bool ok = Get(j, "format", format, why) && Get(j, "content_version", r.contentVersion, why) &&
                  Get(j, "chapter", r.chapter, why) && Get(j, "difficulty", r.difficulty, why) &&
                  Get(j, "bot", r.bot, why) && Get(j, "seed", r.seed, why) &&
                  Get(j, "frame_seconds", r.frameSeconds, why) && Get(j, "frames", r.frames, why) &&
                  ReadTouches(j, r.touches, why) && Get(j, "digest", r.digest, why) &&
                  Get(j, "outcome", r.outcome, why);
  if (!ok) {
    problem = file.string() + ": " + why;
    return std::nullopt;
  }
  if (j.contains("profile") && !Get(j, "profile", r.profile, why)) {
    problem = file.string() + ": " + why;
    return std::nullopt;
  }
  if (format != kFormat) {
    problem = file.string() + ": field \"format\" is " + std::to_string(format) +
              "; this simulator reads format " + std::to_string(kFormat);
    return std::nullopt;
  }
  if (r.difficulty != "normal" && r.difficulty != "hard") {
    problem = file.string() + ": field \"difficulty\" must be normal or hard, not \"" +
              r.difficulty + "\"";
    return std::nullopt;
  }
  if (!(r.frameSeconds > 0.0f && r.frameSeconds <= 1.0f)) {
    problem = file.string() + ": field \"frame_seconds\" must be above 0 and at most 1";
    return std::nullopt;
  }
  if (r.frames < 0) {
    problem = file.string() + ": field \"frames\" must not be negative";
    return std::nullopt;
  }
  return r;
}

}  // namespace vornel
