#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "presentation/ComponentRef.h"

namespace vornel {

class MsgData;

// The battle camera rig: follows its target smoothly (the offset scaled by the distance to a
// second target when there is one), shakes on heavy blows when the player allows it, and
// moves aside while a dialogue shows. With `ViewMargin` set, an orthographic camera on the rig
// widens its view (never below the scene's size) so that the second target and this much
// beyond it stay on the screen at any aspect, as a knocked-back enemy must. Runs in rendered
// frames and world units only.
class CamController : public engine::Behaviour {
 public:
  static constexpr float ShakeAmplitude = 0.12f;  // world units
  static constexpr float ShakeTime = 0.3f;        // seconds

  engine::Handle<engine::GameObject> Target;
  engine::Handle<engine::GameObject> ViceTarget;
  engine::Vec3 PosFix;
  engine::Vec2 PosFixLimit{0.5f, 2.0f};
  float relateVt = 1.0f;
  float LerpSpeed = 5.0f;
  // World units around the second target kept in view (0: the view never widens).
  float ViewMargin = 0.0f;
  bool Pause = true;
  // Where the rig goes while a dialogue shows, relative to where it follows.
  engine::Vec3 DialogueOffset;

  // Puts the rig at pos + PosFix at once.
  void InitPos(const engine::Vec3& pos);
  // Follows `t` from now on.
  void SetTarget(engine::GameObject* t);
  // The shake trigger when the player's camera-shake option is on.
  void OnShakeCam(MsgData& msg);
  // The animator flag "Active" = the message's boolArg.
  void OnDialogue(MsgData& msg);
  // Where the rig follows to, shake and dialogue offsets left out.
  const engine::Vec3& FollowPosition() const { return m_basePos; }
  bool Shaking() const { return m_shakeLeft > 0.0f; }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The follow step, after every regular update of the frame.
  void LateUpdate() override;

 private:
  void Observe(bool on);
  // The camera's half height that keeps the second target in view: wider at once, narrower
  // eased like the follow.
  void Widen(const engine::Vec3& centre, float dt);

  ComponentRef<engine::Animator> Animator;
  engine::Vec3 m_basePos;
  float m_shakeLeft = 0.0f;
  float m_sceneSize = 0.0f;  // the camera's own half height, read once
  float m_dialogueBlend = 0.0f;
  bool m_dialogue = false;
  bool m_observing = false;
};

}  // namespace vornel
