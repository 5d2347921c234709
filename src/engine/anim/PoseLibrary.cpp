/*
 * Turns a JSON document into an immutable set of bone poses and samples it over time. Load answers
 * from a shared cache or else reads and parses the asset, and Parse checks the tree and fills the
 * library in order of dependence: bones with their rest pose first, then clips whose keys refer to
 * those bones. Poses are stored fully resolved, one entry per bone in library order, so Sample can
 * find the two keys around a time and mix them by index.
 */
#include "engine/anim/PoseLibrary.h"

#include <algorithm>
#include <map>

#include "engine/assets/IAssetProvider.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void PoseFail(std::string_view source, const std::string& where, const std::string& what) {
  throw PoseError(std::string(source) + ": " + where + ": " + what);
}

float PoseNumber(const Json& v, std::string_view source, const std::string& where) {
  if (!v.is_number()) PoseFail(source, where, "expected a number, got " + v.dump());
  return v.get<float>();
}

// A bone value: a bare number is an angle; an object may hold angle, offset [y, z], scale.
// Members it leaves out keep `pose`'s values.
void ReadBonePose(const Json& v, PoseLibrary::BonePose& pose, std::string_view source,
                  const std::string& where) {
  if (v.is_number()) {
    pose.angle = v.get<float>();
    return;
  }
  if (!v.is_object()) PoseFail(source, where, "expected an angle or {angle, offset, scale}");
  for (const auto& [key, value] : v.items()) {
    if (key == "angle") {
      pose.angle = PoseNumber(value, source, where + ".angle");
    } else if (key == "offset") {
      if (!value.is_array() || value.size() != 2) {
        PoseFail(source, where + ".offset", "expected [y, z], got " + value.dump());
      }
      pose.offsetY = PoseNumber(value[0], source, where + ".offset[0]");
      pose.offsetZ = PoseNumber(value[1], source, where + ".offset[1]");
    } else if (key == "scale") {
      pose.scale = PoseNumber(value, source, where + ".scale");
    } else {
      PoseFail(source, where + "." + key, "unknown member (angle, offset, scale)");
    }
  }
}

PoseLibrary::Ease ReadEase(const Json& key, std::string_view source, const std::string& where) {
  auto it = key.find("ease");
  if (it == key.end()) return PoseLibrary::Ease::InOut;
  const std::string name = it->is_string() ? it->get<std::string>() : it->dump();
  if (name == "linear") return PoseLibrary::Ease::Linear;
  if (name == "in") return PoseLibrary::Ease::In;
  if (name == "out") return PoseLibrary::Ease::Out;
  if (name == "inOut") return PoseLibrary::Ease::InOut;
  if (name == "step") return PoseLibrary::Ease::Step;
  PoseFail(source, where + ".ease", "unknown ease \"" + name + "\" (linear, in, out, inOut, step)");
}

// Maps progress u in 0..1 to a blend factor; each curve keeps 0 and 1 fixed. At u = 0.25 linear
// gives 0.25, in 0.0625, out 0.4375 and inOut 0.15625, while step stays 0 until u reaches 1.
float Eased(PoseLibrary::Ease ease, float u) {
  switch (ease) {
    case PoseLibrary::Ease::Linear:
      return u;
    case PoseLibrary::Ease::In:
      return u * u;
    case PoseLibrary::Ease::Out:
      return 1.0f - (1.0f - u) * (1.0f - u);
    case PoseLibrary::Ease::InOut:
      return u * u * (3.0f - 2.0f * u);
    case PoseLibrary::Ease::Step:
      return u < 1.0f ? 0.0f : 1.0f;
  }
  return u;
}

std::map<std::string, std::shared_ptr<const PoseLibrary>, std::less<>>& PoseCache() {
  static std::map<std::string, std::shared_ptr<const PoseLibrary>, std::less<>> cache;
  return cache;
}

}  // namespace

int PoseLibrary::FindClip(std::string_view name) const {
  for (std::size_t i = 0; i < m_clips.size(); ++i) {
    if (m_clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<const PoseLibrary> PoseLibrary::Parse(const Json& doc, std::string_view source) {
  auto made = std::make_shared<PoseLibrary>();
  PoseLibrary& lib = *made;
  lib.m_source = std::string(source);
  if (!doc.is_object()) PoseFail(source, "top level", "expected an object");

  // Optional; without it the library has no variant keys. The array order is kept, because Rig
  // appends the values to the state name in this order.
  if (auto it = doc.find("variantKeys"); it != doc.end()) {
    if (!it->is_array()) PoseFail(source, "variantKeys", "expected an array of parameter names");
    for (std::size_t i = 0; i < it->size(); ++i) {
      if (!(*it)[i].is_string()) PoseFail(source, "variantKeys[" + std::to_string(i) + "]", "expected a name");
      lib.m_keys.push_back((*it)[i].get<std::string>());
    }
  }

  auto bones = doc.find("bones");
  if (bones == doc.end() || !bones->is_array() || bones->empty()) {
    PoseFail(source, "bones", "expected a non-empty array");
  }
  for (std::size_t i = 0; i < bones->size(); ++i) {
    const Json& b = (*bones)[i];
    const std::string where = "bones[" + std::to_string(i) + "]";
    if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
      PoseFail(source, where, "expected {\"name\": ..., rest pose}");
    }
    const std::string name = b["name"].get<std::string>();
    if (std::find(lib.m_bones.begin(), lib.m_bones.end(), name) != lib.m_bones.end()) {
      PoseFail(source, where, "duplicate bone \"" + name + "\"");
    }
    // ReadBonePose rejects members it does not know, so the name is removed from a copy first.
    Json rest = b;
    rest.erase("name");
    BonePose pose;
    ReadBonePose(rest, pose, source, where);
    // m_bones and m_rest grow together: an index into one is valid for the other, and for the
    // bones of each key.
    lib.m_bones.push_back(name);
    lib.m_rest.push_back(pose);
  }

  auto clips = doc.find("clips");
  if (clips == doc.end() || !clips->is_array()) PoseFail(source, "clips", "expected an array");
  for (std::size_t c = 0; c < clips->size(); ++c) {
    const Json& cj = (*clips)[c];
    const std::string where = "clips[" + std::to_string(c) + "]";
    if (!cj.is_object() || !cj.contains("name") || !cj["name"].is_string()) {
      PoseFail(source, where, "expected {\"name\": ..., \"keys\": [...]}");
    }
    Clip clip;
    clip.name = cj["name"].get<std::string>();
    if (lib.FindClip(clip.name) >= 0) PoseFail(source, where, "duplicate clip \"" + clip.name + "\"");
    auto keys = cj.find("keys");
    if (keys == cj.end() || !keys->is_array() || keys->empty()) {
      PoseFail(source, where + ".keys", "expected a non-empty array");
    }
    // Starts from the rest pose for each clip and carries on from key to key. If key 0 sets an arm
    // to 30 and key 1 mentions only a leg, key 1 still stores the arm at 30.
    std::vector<BonePose> running = lib.m_rest;  // a key inherits what it leaves out
    for (std::size_t k = 0; k < keys->size(); ++k) {
      const Json& kj = (*keys)[k];
      const std::string kw = where + ".keys[" + std::to_string(k) + "]";
      if (!kj.is_object()) PoseFail(source, kw, "expected an object");
      Key key;
      // A missing t counts as 0, so leaving it out after a key with a later time fails the order
      // check.
      key.time = kj.contains("t") ? PoseNumber(kj["t"], source, kw + ".t") : 0.0f;
      if (key.time < 0.0f || key.time > 1.0f) PoseFail(source, kw + ".t", "must lie in 0..1");
      // Equal times pass: two keys at 0.5 make the pose jump there, as Sample moves past both at
      // once.
      if (!clip.keys.empty() && key.time < clip.keys.back().time) {
        PoseFail(source, kw + ".t", "keys must come in time order");
      }
      key.ease = ReadEase(kj, source, kw);
      if (auto pose = kj.find("pose"); pose != kj.end()) {
        if (!pose->is_object()) PoseFail(source, kw + ".pose", "expected {bone: value}");
        for (const auto& [bone, value] : pose->items()) {
          auto found = std::find(lib.m_bones.begin(), lib.m_bones.end(), bone);
          if (found == lib.m_bones.end()) PoseFail(source, kw + ".pose." + bone, "no such bone");
          ReadBonePose(value, running[static_cast<std::size_t>(found - lib.m_bones.begin())],
                       source, kw + ".pose." + bone);
        }
      }
      // Copied, not moved: the next key goes on changing running.
      key.bones = running;
      clip.keys.push_back(std::move(key));
    }
    lib.m_clips.push_back(std::move(clip));
  }
  return made;
}

void PoseLibrary::Sample(int clip, float t, std::vector<BonePose>& out) const {
  out.resize(m_bones.size());
  // An index outside the clips, such as the -1 FindClip returns, gives the rest pose.
  if (clip < 0 || clip >= static_cast<int>(m_clips.size())) {
    std::copy(m_rest.begin(), m_rest.end(), out.begin());
    return;
  }
  const auto& keys = m_clips[static_cast<std::size_t>(clip)].keys;
  // next ends as the number of keys at or before t. With keys at 0, 0.5 and 1, t = 0.7 gives 2, so
  // a is the key at 0.5 and b the one at 1.
  std::size_t next = 0;
  while (next < keys.size() && keys[next].time <= t) ++next;
  // Before the first key, or from the last one on, there is no pair to mix, so that key's pose is
  // held.
  if (next == 0 || next == keys.size()) {
    const Key& only = next == 0 ? keys.front() : keys.back();
    std::copy(only.bones.begin(), only.bones.end(), out.begin());
    return;
  }
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  const float span = b.time - a.time;
  // The arriving key's ease shapes the segment. In the example above u is 0.2 / 0.5 = 0.4, which
  // inOut turns into 0.352, so an angle going from 10 to 30 reads 17.04.
  const float u = Eased(b.ease, span > 0.0f ? (t - a.time) / span : 1.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const BonePose& p = a.bones[i];
    const BonePose& q = b.bones[i];
    out[i] = {p.angle + (q.angle - p.angle) * u, p.offsetY + (q.offsetY - p.offsetY) * u,
              p.offsetZ + (q.offsetZ - p.offsetZ) * u, p.scale + (q.scale - p.scale) * u};
  }
}

std::shared_ptr<const PoseLibrary> PoseLibrary::Load(std::string_view assetPath) {
  auto& cache = PoseCache();
  if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
  IAssetProvider* provider = GetAssetProvider();
  if (provider == nullptr) throw PoseError(std::string(assetPath) + ": no asset provider is set");
  auto bytes = provider->ReadBytes(assetPath);
  if (!bytes) throw PoseError(std::string(assetPath) + ": no such asset");
  // With exceptions off, bad JSON yields a discarded value, which becomes a PoseError carrying the
  // path instead of the parser's own exception type.
  Json doc = Json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) throw PoseError(std::string(assetPath) + ": not valid JSON");
  auto parsed = Parse(doc, assetPath);
  // Stored only after Parse succeeds, so a failed load is tried afresh on the next call.
  cache.emplace(std::string(assetPath), parsed);
  return parsed;
}

// Libraries still held through a shared_ptr live on; the next Load of a path reads it again and
// makes a separate library.
void PoseLibrary::ClearCache() {
  PoseCache().clear();
}

}  // namespace engine
