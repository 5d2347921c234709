/*
 * Turns a recorded run into one line of JSON and back. Write puts down the common fields and
 * leaves the player's parts to WritePlayerRun, which drops those that are empty or neutral. Read
 * parses the text, lets one helper per list or group check and fill its part, and then applies the
 * remaining range checks. The helpers describe a fault without the file's name, which Read puts in
 * front. The two directions must change together, element order inside touches and keys included.
 */
#include "app/sim/SimRecording.h"

#include "app/sim/JsonField.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/save/SaveCodec.h"

namespace vornel {

// Frames outside frameSteps, negative ones included, take the fixed step. With three steps
// recorded, frame 2 gets the third of them and frame 3 gets frameSeconds.
float SimRecording::StepOf(std::int64_t frame) const {
  if (frame >= 0 && static_cast<std::size_t>(frame) < frameSteps.size()) {
    return frameSteps[static_cast<std::size_t>(frame)];
  }
  return frameSeconds;
}

namespace {

// The double whose shortest text is the float's shortest text: it reads back as the very same
// float, in about half the characters of the float widened as it is.
double Short(float value) {
  // Without a precision, to_chars writes the fewest digits that parse back to the same float.
  // Widened as it is, 0.1f would be written as 0.10000000149011612; by way of the text it becomes
  // 0.1.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  // to_chars adds no terminating zero, so the characters are copied into a string before strtod
  // reads them.
  return std::strtod(std::string(text, end).c_str(), nullptr);
}

// The parts only a player's run has; none of them is written for the simulator's own.
void WritePlayerRun(const SimRecording& r, nlohmann::ordered_json& j) {
  if (!r.frameSteps.empty()) {
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (float step : r.frameSteps) steps.push_back(Short(step));
    j["frame_steps"] = std::move(steps);
  }
  if (!r.keys.empty()) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The order must match ReadKeys. An unknown age is written as its negative number here, while
    // a touch leaves the element out.
    for (const KeyStroke& k : r.keys) list.push_back({k.frame, k.down ? 1 : 0, k.code, k.age});
    j["keys"] = std::move(list);
  }
  // ReadPlayer refuses a size below 1, so an unset screen is left out rather than written as
  // zeros.
  if (r.screenWidth > 0 && r.screenHeight > 0) j["screen"] = {r.screenWidth, r.screenHeight};
  if (!r.files.empty()) {
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    // The bytes of a file need not be valid UTF-8, which dump() would throw on, hence Base64.
    for (const auto& [path, bytes] : r.files) files[path] = SaveCodec::Base64Encode(bytes);
    j["player"] = std::move(files);
  }
  const TimingSettings neutral;
  // The three values go out together because ReadPlayer wants all of them once "timing" is there.
  // An assisted run writes them even when they are neutral.
  if (r.timing.inputOffsetMs != neutral.inputOffsetMs ||
      r.timing.gameSpeedPercent != neutral.gameSpeedPercent ||
      r.timing.perfectBlockMs != neutral.perfectBlockMs || r.assisted) {
    j["timing"] = {{"input_offset_ms", r.timing.inputOffsetMs},
                   {"game_speed", r.timing.gameSpeedPercent},
                   {"block_window_ms", r.timing.perfectBlockMs}};
    j["assisted"] = r.assisted;
  }
}

}  // namespace

bool SimRecording::Write(const std::filesystem::path& file, std::string& problem) const {
  nlohmann::ordered_json j;
  j["format"] = kFormat;
  j["content_version"] = contentVersion;
  j["chapter"] = chapter;
  j["difficulty"] = difficulty;
  j["bot"] = bot;
  j["profile"] = profile;
  j["seed"] = seed;
  j["frame_seconds"] = Short(frameSeconds);
  j["frames"] = frames;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Touch& t : touches) {
    // Four elements mean that the age is unknown; ReadTouches puts -1 back in its place.
    if (t.age >= 0.0) {
      list.push_back({t.frame, t.down ? 1 : 0, t.x, t.y, t.age});
    } else {
      list.push_back({t.frame, t.down ? 1 : 0, t.x, t.y});
    }
  }
  j["touches"] = std::move(list);
  j["digest"] = digest;
  j["outcome"] = outcome;
  WritePlayerRun(*this, j);

  // The text goes to a neighbour file first, so a write that is found to have failed leaves an
  // earlier recording at the target as it was.
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    // The enclosing block closes the stream before the rename below.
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
    // The message is put together before the clean-up, because remove overwrites ec.
    problem = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

namespace {

// Appends the touches in file order and refuses a frame lower than the one before it, since the
// replay walks the list once from front to back. Frames 5, 5, 7 pass; 5, 4 does not. After a
// failure the list may be partly filled, and Read then drops the whole recording.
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
    // Calling get on an element of the wrong type throws, so the shape is settled first, and the
    // size before the elements are indexed.
    if (!e.is_array() || (e.size() != 4 && e.size() != 5) || !e[0].is_number_integer() ||
        !e[1].is_number_integer() || !e[2].is_number() || !e[3].is_number() ||
        (e.size() == 5 && !e[4].is_number())) {
      problem = where + " is not [frame, down, x, y] or [frame, down, x, y, age]";
      return false;
    }
    Touch t{e[0].get<std::int64_t>(), e[1].get<int>() != 0, e[2].get<float>(), e[3].get<float>(),
            e.size() == 5 ? e[4].get<double>() : -1.0};
    if (t.frame < last) {
      problem = where + " goes back in time (frame " + std::to_string(t.frame) + ")";
      return false;
    }
    last = t.frame;
    out.push_back(t);
  }
  return true;
}

// An absent list means no keys, as Write omits an empty one. Unlike a touch, a key must carry its
// age.
bool ReadKeys(const nlohmann::json& j, std::vector<KeyStroke>& out, std::string& problem) {
  const auto it = j.find("keys");
  if (it == j.end()) return true;
  if (!it->is_array()) {
    problem = "field \"keys\" is not a list";
    return false;
  }
  std::int64_t last = -1;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& e = (*it)[i];
    const std::string where = "keys[" + std::to_string(i) + "]";
    if (!e.is_array() || e.size() != 4 || !e[0].is_number_integer() || !e[1].is_number_integer() ||
        !e[2].is_number_integer() || !e[3].is_number()) {
      problem = where + " is not [frame, down, key code, age]";
      return false;
    }
    KeyStroke k{e[0].get<std::int64_t>(), e[1].get<int>() != 0, e[2].get<std::int32_t>(),
                e[3].get<double>()};
    if (k.frame < last) {
      problem = where + " goes back in time (frame " + std::to_string(k.frame) + ")";
      return false;
    }
    last = k.frame;
    out.push_back(k);
  }
  return true;
}

bool ReadSteps(const nlohmann::json& j, std::vector<float>& out, std::string& problem) {
  const auto it = j.find("frame_steps");
  if (it == j.end()) return true;
  if (!it->is_array()) {
    problem = "field \"frame_steps\" is not a list";
    return false;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& e = (*it)[i];
    // The value is compared as a float, the type it is kept in: 1e-60 is above 0 in the file but
    // becomes 0 as a float and is refused.
    if (!e.is_number() || !(e.get<float>() > 0.0f && e.get<float>() <= 1.0f)) {
      problem = "frame_steps[" + std::to_string(i) + "] must be above 0 and at most 1";
      return false;
    }
    out.push_back(e.get<float>());
  }
  return true;
}

// Each part may be absent on its own, and then keeps the neutral value from SimRecording.
bool ReadPlayer(const nlohmann::json& j, SimRecording& r, std::string& problem) {
  if (const auto it = j.find("screen"); it != j.end()) {
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
        !(*it)[1].is_number_integer() || (*it)[0].get<int>() < 1 || (*it)[1].get<int>() < 1) {
      problem = "field \"screen\" is not [width, height] in pixels";
      return false;
    }
    r.screenWidth = (*it)[0].get<int>();
    r.screenHeight = (*it)[1].get<int>();
  }
  if (const auto it = j.find("player"); it != j.end()) {
    if (!it->is_object()) {
      problem = "field \"player\" is not an object of files";
      return false;
    }
    for (const auto& [path, text] : it->items()) {
      const std::filesystem::path relative(path);
      // Only files inside the data folder: no absolute path, no way up.
      bool inside = !path.empty() && relative.is_relative();
      // One ".." is enough to refuse the path, so a/../b fails too although it would end up
      // inside. RestorePlayer later joins the path to the data folder, where an absolute one would
      // replace the folder.
      for (const auto& part : relative) inside = inside && part != "..";
      // A value that is not a string gets an empty Result, since asking it for text would throw.
      const SaveCodec::Result bytes =
          text.is_string() ? SaveCodec::Base64Decode(text.get<std::string>()) : SaveCodec::Result{};
      if (!inside || !text.is_string() || !bytes.ok()) {
        problem = "field \"player\": \"" + path + "\" is not a file of the data folder in Base64";
        return false;
      }
      r.files[path] = bytes.text;
    }
  }
  if (const auto it = j.find("timing"); it != j.end()) {
    const nlohmann::json& t = *it;
    // The null default makes a missing member fail the integer test instead of throwing.
    if (!t.is_object() || !t.value("input_offset_ms", nlohmann::json()).is_number_integer() ||
        !t.value("game_speed", nlohmann::json()).is_number_integer() ||
        !t.value("block_window_ms", nlohmann::json()).is_number_integer()) {
      problem = "field \"timing\" needs input_offset_ms, game_speed and block_window_ms";
      return false;
    }
    // Unlike the checks above, an odd number does not fail the read: it goes through ClampOffset
    // or Nearest.
    r.timing.inputOffsetMs = TimingSettings::ClampOffset(t["input_offset_ms"].get<int>());
    r.timing.gameSpeedPercent = TimingSettings::Nearest(TimingSettings::Speeds, t["game_speed"].get<int>());
    r.timing.perfectBlockMs =
        TimingSettings::Nearest(TimingSettings::BlockWindows, t["block_window_ms"].get<int>());
  }
  if (const auto it = j.find("assisted"); it != j.end()) {
    if (!it->is_boolean()) {
      problem = "field \"assisted\" is not true or false";
      return false;
    }
    r.assisted = it->get<bool>();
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
  // The last argument turns exceptions off, so broken text gives a discarded value that is tested
  // next.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    problem = file.string() + ": not a recording (not a JSON object)";
    return std::nullopt;
  }
  SimRecording r;
  int format = 0;
  std::string why;
  // The chain stops at the first reader that fails, so "why" tells of that one field.
  const bool ok = ReadJsonField(j, "format", format, why) &&
                  ReadJsonField(j, "content_version", r.contentVersion, why) &&
                  ReadJsonField(j, "chapter", r.chapter, why) &&
                  ReadJsonField(j, "difficulty", r.difficulty, why) &&
                  ReadJsonField(j, "bot", r.bot, why) && ReadJsonField(j, "seed", r.seed, why) &&
                  ReadJsonField(j, "frame_seconds", r.frameSeconds, why) &&
                  ReadJsonField(j, "frames", r.frames, why) && ReadTouches(j, r.touches, why) &&
                  ReadJsonField(j, "digest", r.digest, why) &&
                  ReadJsonField(j, "outcome", r.outcome, why) && ReadKeys(j, r.keys, why) &&
                  ReadSteps(j, r.frameSteps, why) && ReadPlayer(j, r, why);
  if (!ok) {
    problem = file.string() + ": " + why;
    return std::nullopt;
  }
  // Kept out of the chain because it may be absent; r.profile then stays "fresh".
  if (j.contains("profile") && !ReadJsonField(j, "profile", r.profile, why)) {
    problem = file.string() + ": " + why;
    return std::nullopt;
  }
  // Compared after the fields are read, so a file lacking one of them is reported for that field,
  // whatever its format.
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
  // This step must be valid even when frame_steps is present, since StepOf falls back on it.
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
