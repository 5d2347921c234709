#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Plays an AnimatorController: named trigger, bool, int and float parameters drive
// transitions between states. Each Update advances the current state's normalized time
// (time / length, times speed) and then takes at most one transition: "Any" transitions first,
// then the current state's, each in file order; the first whose exit time is reached and whose
// conditions all hold wins; triggers a transition used are consumed. The state changes at
// once; a transition with a `duration` reports a blend weight rising from 0 to 1 over that
// time, which pose readers (Rig) use to move smoothly from the old pose into the new. Drawing and screens read CurrentStateName / NormalizedTime / IsInState.
// Without a controller every call does nothing; with one, an unknown parameter name logs a
// warning naming the object and the parameter, and changes nothing.
class Animator : public Behaviour {
 public:
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return m_controller.get(); }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state at normalized time `normalizedTime`. Unknown names are logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  bool IsInState(std::string_view state) const;
  // Empty without a controller.
  std::string_view CurrentStateName() const;
  // Passes through the current state: grows past 1 (looping states repeat, others hold).
  float NormalizedTime() const { return m_normalizedTime; }
  // Where to pose within one pass: the fractional part for looping states, else clamped to 1.
  float PoseTime() const;

  // Weight of the current state's pose, 0..1: below 1 while the transition into it blends.
  float BlendWeight() const;
  // Counts entries into states; a pose reader sees a new transition when it changes.
  std::uint32_t EnterCount() const { return m_enterCount; }
  // Seconds of one pass of the current state at speed 1 (its length parameter, when set).
  float CurrentLength() const;

  // Multiplies every state's speed (0 freezes).
  void SetSpeed(float speed) { m_speed = speed; }
  float Speed() const { return m_speed; }

  // Called after each entry into a state (the default state at start included).
  void AddStateEnterListener(std::function<void(Animator&, std::string_view state)> listener);

  // Advances by `seconds` now (the frame's Update uses the frame time).
  void Advance(float seconds);

  // Field "controller": an asset path loaded through the asset provider.
  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void Update() override;

 private:
  int Param(std::string_view name, AnimatorController::ParamType type, bool warn) const;
  bool Holds(const AnimatorController::Transition& t) const;
  void Enter(int state, float normalizedTime, float blendSeconds);

  std::shared_ptr<const AnimatorController> m_controller;
  std::vector<float> m_values;  // one per controller parameter
  int m_state = -1;
  float m_normalizedTime = 0.0f;
  float m_speed = 1.0f;
  float m_blendSeconds = 0.0f;
  float m_blendElapsed = 0.0f;
  std::uint32_t m_enterCount = 0;
  std::vector<std::function<void(Animator&, std::string_view)>> m_enterListeners;
};

}  // namespace engine
