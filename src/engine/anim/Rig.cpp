/*
 * Computes a pose on each Apply and writes it onto the model's bones. PickClip turns the
 * animator's state and parameters into a clip, the library samples it into m_target, and the
 * result is mixed with m_from while a transition lasts. m_last keeps what was written and becomes
 * the next m_from. Bones are bound on the first Apply after SetLibrary, and the rest values
 * captured then are the base for later writes.
 */
#include "engine/anim/Rig.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Bone angles are counter-clockwise in the image (z right, y up): a turn about -x.
Quat PlaneRotation(float degrees) {
  return Quat::AxisAngle(Vec3{1.0f, 0.0f, 0.0f}, -degrees);
}

// A parameter the animator lacks counts as 0, types other than float and int as 0 or 1, and floats
// round to the nearest whole number, halves away from zero: 1.5 becomes 2.
int VariantValue(const Animator& animator, const std::string& key) {
  if (!animator.HasParameter(key)) return 0;
  const auto& params = animator.Controller()->Parameters();
  const auto& p = params[static_cast<std::size_t>(animator.Controller()->FindParameter(key))];
  float v = 0.0f;
  switch (p.type) {
    case AnimatorController::ParamType::Float:
      v = animator.GetFloat(key);
      break;
    case AnimatorController::ParamType::Int:
      v = static_cast<float>(animator.GetInteger(key));
      break;
    default:
      v = animator.GetBool(key) ? 1.0f : 0.0f;
      break;
  }
  return static_cast<int>(std::lround(v));
}

}  // namespace

void Rig::SetLibrary(std::shared_ptr<const PoseLibrary> library) {
  m_library = std::move(library);
  m_bound = false;
  // Old poses are indexed by the old library's bones, so they are dropped. With m_last empty, the
  // next m_from is empty too and the size check in Apply skips blending; m_clip = -1 forces a new
  // pick.
  m_from.clear();
  m_last.clear();
  m_clip = -1;
  m_clipName.clear();
}

void Rig::BindBones() {
  m_bones.clear();
  for (const std::string& name : m_library->Bones()) {
    GameObject* found = GetGameObject().FindDeep(name);
    Bone bone;
    bone.object = found;
    if (found != nullptr) {
      bone.restPosition = found->GetTransform().LocalPosition();
      bone.restScale = found->GetTransform().LocalScale();
    }
    // A bone that is not found still takes a slot, which keeps indexes in step with the library's
    // poses.
    m_bones.push_back(bone);
  }
  m_bound = true;
}

int Rig::PickClip(const Animator& animator) {
  const std::string state(animator.CurrentStateName());
  const auto& keys = m_library->VariantKeys();
  std::vector<std::string> names{state};
  // For state Attack with values 2 and 1 this builds Attack, Attack:2 and Attack:2:1. The search
  // below runs backwards, so the least significant value is dropped first.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    names.push_back(names.back() + ":" + std::to_string(m_variant[i]));
  }
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    const int clip = m_library->FindClip(*it);
    if (clip >= 0) {
      m_clipName = *it;
      return clip;
    }
  }
  m_clipName.clear();
  return -1;
}

void Rig::Apply() {
  if (!m_library) return;
  const Animator* animator = GetComponent<Animator>();
  if (!m_bound) BindBones();

  float weight = 1.0f;
  if (animator != nullptr && animator->Controller() != nullptr) {
    bool repick = animator->EnterCount() != m_seenEnter || m_clip < 0;
    const auto& keys = m_library->VariantKeys();
    m_variant.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const int v = VariantValue(*animator, keys[i]);
      if (v != m_variant[i]) repick = true;
      m_variant[i] = v;
    }
    if (animator->EnterCount() != m_seenEnter) {
      // A new state: blend from what is on screen now, wherever the old pose was.
      m_seenEnter = animator->EnterCount();
      m_from = m_last;
    }
    // Must follow the loop above, since PickClip builds its names from m_variant.
    if (repick) m_clip = PickClip(*animator);
    weight = animator->BlendWeight();
    m_library->Sample(m_clip, animator->PoseTime(), m_target);
  } else {
    m_library->Sample(-1, 0.0f, m_target);
  }

  // On the first pose m_from is empty, so the sizes differ and the target is shown unmixed.
  if (weight < 1.0f && m_from.size() == m_target.size()) {
    for (std::size_t i = 0; i < m_target.size(); ++i) {
      const auto& a = m_from[i];
      auto& b = m_target[i];
      b.angle = a.angle + (b.angle - a.angle) * weight;
      b.offsetY = a.offsetY + (b.offsetY - a.offsetY) * weight;
      b.offsetZ = a.offsetZ + (b.offsetZ - a.offsetZ) * weight;
      b.scale = a.scale + (b.scale - a.scale) * weight;
    }
  }
  m_last = m_target;

  for (std::size_t i = 0; i < m_bones.size() && i < m_last.size(); ++i) {
    GameObject* object = m_bones[i].object.Get();
    if (object == nullptr) continue;
    const auto& pose = m_last[i];
    Transform& t = object->GetTransform();
    t.SetLocalRotation(PlaneRotation(pose.angle));
    // Offset and scale apply to the captured rest values, not the current ones, so they do not
    // pile up: a rest scale of 2 with a pose scale of 1.5 gives 3 on every frame.
    t.SetLocalPosition(m_bones[i].restPosition + Vec3{0.0f, pose.offsetY, pose.offsetZ});
    t.SetLocalScale(m_bones[i].restScale * pose.scale);
  }
}

void Rig::LateUpdate() {
  Apply();
}

void Rig::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  std::string path;
  if (!ReadField(fields, "poses", path, context) || path.empty()) return;
  try {
    SetLibrary(PoseLibrary::Load(path));
  } catch (const PoseError& e) {
    ThrowFieldError("poses", e.what(), context);
  }
}

}  // namespace engine
