#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The poses of a rig (format in docs/animator.md): the bones it moves and, per animator state,
// a clip of key poses over the state's pass (normalized time 0..1). Clips may come in variants
// chosen by animator parameters ("Attack:2:1" for Weapon 2, Rd 1). Immutable once parsed and
// shared by every rig that uses it.
class PoseLibrary {
 public:
  // One bone's local pose: a rotation in the image plane (degrees, counter-clockwise as seen
  // with the model facing right), an offset from its rest position (world y up, z forward) and
  // a uniform scale.
  struct BonePose {
    float angle = 0.0f;
    float offsetY = 0.0f;
    float offsetZ = 0.0f;
    float scale = 1.0f;
  };
  enum class Ease { Linear, In, Out, InOut, Step };
  struct Key {
    float time = 0.0f;               // normalized time of the state's pass
    Ease ease = Ease::InOut;         // how the segment arriving at this key moves
    std::vector<BonePose> bones;     // one per library bone
  };
  struct Clip {
    std::string name;
    std::vector<Key> keys;  // by ascending time, at least one
  };

  // Throws PoseError naming `source` and the JSON location of the fault.
  static std::shared_ptr<const PoseLibrary> Parse(const nlohmann::ordered_json& doc,
                                                  std::string_view source);
  // Reads the asset through the asset provider; cached by path. Throws PoseError.
  static std::shared_ptr<const PoseLibrary> Load(std::string_view assetPath);
  static void ClearCache();

  const std::string& Source() const { return m_source; }
  const std::vector<std::string>& Bones() const { return m_bones; }
  const std::vector<BonePose>& Rest() const { return m_rest; }
  // Parameter names that pick clip variants, most significant first.
  const std::vector<std::string>& VariantKeys() const { return m_keys; }
  const std::vector<Clip>& Clips() const { return m_clips; }
  // The clip named exactly `name`, or -1.
  int FindClip(std::string_view name) const;

  // The pose of `clip` at normalized time `t` (clamped to its keys) into `out`.
  void Sample(int clip, float t, std::vector<BonePose>& out) const;

 private:
  std::string m_source;
  std::vector<std::string> m_bones;
  std::vector<BonePose> m_rest;
  std::vector<std::string> m_keys;
  std::vector<Clip> m_clips;
};

class PoseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
