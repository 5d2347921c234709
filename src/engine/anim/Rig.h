#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/PoseLibrary.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Animator;
class GameObject;

// Poses the bones of a model from the Animator on the same object: each LateUpdate it takes
// the clip named after the current state (the most specific variant the library's variant
// keys pick), samples it at the state's pose time and writes the bones' local rotation,
// position (rest + offset) and scale. When the animator reports a blending transition the
// pose moves from the one last shown to the new state's over the transition's duration, so a
// block raised mid-swing or a stun mid-wind-up never jumps. A state without a clip holds the
// rest pose; a bone the model lacks is skipped.
class Rig : public Behaviour {
 public:
  void SetLibrary(std::shared_ptr<const PoseLibrary> library);
  const PoseLibrary* Library() const { return m_library.get(); }

  // Name of the clip shown in the last pose ("" when none matched).
  const std::string& CurrentClip() const { return m_clipName; }
  // The pose last written, one entry per library bone.
  const std::vector<PoseLibrary::BonePose>& LastPose() const { return m_last; }

  // Poses now (LateUpdate does this every frame).
  void Apply();

  // Field "poses": asset path of the pose library.
  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void LateUpdate() override;

 private:
  struct Bone {
    Handle<GameObject> object;
    Vec3 restPosition;
    Vec3 restScale;
  };
  void BindBones();
  int PickClip(const Animator& animator);

  std::shared_ptr<const PoseLibrary> m_library;
  std::vector<Bone> m_bones;
  bool m_bound = false;
  std::vector<PoseLibrary::BonePose> m_from;
  std::vector<PoseLibrary::BonePose> m_target;
  std::vector<PoseLibrary::BonePose> m_last;
  std::uint32_t m_seenEnter = 0;
  std::vector<int> m_variant;  // values of the variant keys the clip was picked for
  int m_clip = -1;
  std::string m_clipName;
};

}  // namespace engine
