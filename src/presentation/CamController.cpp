/*
 * Each LateUpdate moves a remembered follow position, m_basePos, toward the target plus an offset,
 * then lays shake and dialogue displacement over it to get the position shown. Since the
 * displacements are never written back into m_basePos, they cannot make the follow drift. The
 * message handlers set the animator and the state that LateUpdate plays out over later frames.
 * Pause starts true, so the follow begins once SetTarget clears it; calling InitPos around then
 * saves a glide from the scene position.
 */
#include "presentation/CamController.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerManager.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "engine/Log.h"
#include "engine/scene/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"

namespace vornel {

void CamController::Awake() {
  m_basePos = GetTransform().Position();
  Observe(true);
}

void CamController::OnDestroy() {
  Observe(false);
}

// Repeated calls with the same state do nothing, so no handler is added twice. Switching off is
// also skipped once the message manager is gone, so teardown does not reach for its instance.
void CamController::Observe(bool on) {
  if (on == m_observing || (!on && !MsgManager::HasInstance())) return;
  m_observing = on;
  MsgManager& bus = MsgManager::Instance();
  const auto shake = MsgHandler(this, &CamController::OnShakeCam);
  const auto dialogue = MsgHandler(this, &CamController::OnDialogue);
  if (on) {
    bus.AddObserver(MsgDefine::MSG_SHAKE_CAM, shake);
    bus.AddObserver(MsgDefine::BATTLE_ON_DIALOGUE, dialogue);
  } else {
    bus.RemoveObserver(MsgDefine::MSG_SHAKE_CAM, shake);
    bus.RemoveObserver(MsgDefine::BATTLE_ON_DIALOGUE, dialogue);
  }
}

// Uses the unscaled PosFix, which is the goal LateUpdate has without a second target; a target
// standing at pos then needs no easing.
void CamController::InitPos(const engine::Vec3& pos) {
  m_basePos = pos + PosFix;
  GetTransform().SetPosition(m_basePos);
}

void CamController::SetTarget(engine::GameObject* t) {
  Target = t;
  Pause = false;
}

void CamController::OnShakeCam(MsgData& msg) {
  (void)msg;
  if (!PlayerManager::Instance().ShakeCam) return;
  if (engine::Animator* animator = Animator.Get(GetGameObject())) animator->SetTrigger("Shake");
  // A blow during a shake restarts the full 0.3 s instead of adding to what is left.
  m_shakeLeft = ShakeTime;
}

void CamController::OnDialogue(MsgData& msg) {
  if (engine::Animator* animator = Animator.Get(GetGameObject())) {
    animator->SetBool("Active", msg.boolArg);
  }
  m_dialogue = msg.boolArg;
}

void CamController::LateUpdate() {
  const float dt = engine::Time::DeltaTime();
  engine::GameObject* target = Target.Get();
  if (target != nullptr && !Pause) {
    engine::Vec3 offset = PosFix;
    if (engine::GameObject* vice = ViceTarget.Get()) {
      const float d =
          (vice->GetTransform().Position() - target->GetTransform().Position()).Length();
      // With the defaults (relateVt 1, limits 0.5 to 2) a distance of 1.4 scales the offset by 1.4
      // and a distance of 5 by 2. A zero relateVt takes the lower limit instead of dividing.
      // PosFixLimit.x must not exceed PosFixLimit.y, or std::clamp is undefined.
      const float s = std::clamp(relateVt != 0.0f ? d / relateVt : PosFixLimit.x, PosFixLimit.x,
                                 PosFixLimit.y);
      engine::Log::Debug("实际偏移 {}", s);
      offset = PosFix * s;
    }
    const engine::Vec3 goal = target->GetTransform().Position() + offset;
    // At LerpSpeed 5 a 0.02 s frame covers a tenth of the gap; the clamp makes a frame of 0.2 s or
    // longer land on the goal rather than overshoot it.
    m_basePos = engine::Vec3::Lerp(m_basePos, goal, std::clamp(LerpSpeed * dt, 0.0f, 1.0f));
    Widen(goal, dt);
  }
  // The shake and the dialogue move lie over the followed position.
  engine::Vec3 shown = m_basePos;
  if (m_shakeLeft > 0.0f) {
    // Counted down before the fade is taken, so the displacement reaches zero on the last frame.
    // With 0.15 s left the fade is 0.5 and the swing at most 0.06 units in y and in z; x is never
    // shaken.
    m_shakeLeft = std::max(0.0f, m_shakeLeft - dt);
    const float fade = m_shakeLeft / ShakeTime;
    const float phase = (ShakeTime - m_shakeLeft) * 60.0f;
    shown = shown + engine::Vec3{0.0f, std::cos(phase * 1.3f), std::sin(phase)} *
                        (ShakeAmplitude * fade);
  }
  const float to = m_dialogue ? 1.0f : 0.0f;
  m_dialogueBlend += (to - m_dialogueBlend) * std::clamp(4.0f * dt, 0.0f, 1.0f);
  shown = shown + DialogueOffset * m_dialogueBlend;
  // A paused rig that has a target is still written, at its frozen m_basePos plus the
  // displacements.
  if (target != nullptr || m_shakeLeft > 0.0f || m_dialogueBlend > 0.0f) {
    GetTransform().SetPosition(shown);
  }
}

void CamController::Widen(const engine::Vec3& centre, float dt) {
  engine::Camera* camera = GetComponent<engine::Camera>();
  engine::GameObject* vice = ViceTarget.Get();
  if (camera == nullptr || vice == nullptr || ViewMargin <= 0.0f) return;
  // Must be read before the size is first changed below; read later, a widened view would become
  // the minimum it can return to.
  if (m_sceneSize <= 0.0f) m_sceneSize = camera->orthographicSize;
  const float aspect = engine::Screen::Height() > 0.0f
                           ? engine::Screen::Width() / engine::Screen::Height()
                           : 1.0f;
  // World z runs across the screen; the camera's position is the screen's centre.
  const float halfWidth = std::abs(vice->GetTransform().Position().z - centre.z) + ViewMargin;
  // A half width of 8 at aspect 2 needs a half height of 4, so a scene size of 5 stays; at aspect
  // 1.25 it needs 6.4 and the view widens.
  const float goal = std::max(m_sceneSize, halfWidth / std::max(aspect, 0.01f));
  // Out in step with the push (the node itself moves smoothly), back in at the follow's ease.
  if (goal >= camera->orthographicSize) {
    camera->orthographicSize = goal;
  } else {
    camera->orthographicSize += (goal - camera->orthographicSize) *
                                std::clamp(LerpSpeed * dt, 0.0f, 1.0f);
  }
}

void CamController::Deserialize(const nlohmann::ordered_json& fields,
                                const engine::FieldContext& context) {
  // Target and Pause are not among the fields, so a loaded rig stays unfollowing until code sets
  // them.
  engine::ReadVec3Field(fields, "PosFix", PosFix, context);
  engine::ReadVec3Field(fields, "DialogueOffset", DialogueOffset, context);
  engine::ReadVec2Field(fields, "PosFixLimit", PosFixLimit, context);
  engine::ReadField(fields, "relateVt", relateVt, context);
  engine::ReadField(fields, "LerpSpeed", LerpSpeed, context);
  engine::ReadField(fields, "ViewMargin", ViewMargin, context);
  Animator.Read(fields, "Animator", context);
  std::string pending;
  ViceTarget = engine::ReadObjectRefField(fields, "ViceTarget", context, pending);
}

}  // namespace vornel
