/*
 * Runs a state machine over a shared, read-only controller. Parameter values of every type sit in
 * one float array, indexed like the controller's parameter list; setters write it and transition
 * conditions read it. Each frame Update passes the frame time to Advance, which moves the current
 * state's time, looks for a transition and hands the winner to Enter. SetController, Play and
 * Advance all change state through Enter, so restarting the blend, counting entries and calling
 * listeners happen in one place. A state of -1 means there is nothing to play.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldContext.h"
#include "engine/services/Time.h"

namespace engine {

using Type = AnimatorController::ParamType;
using Mode = AnimatorController::Mode;

namespace {
const char* TypeName(Type t) {
  switch (t) {
    case Type::Trigger:
      return "trigger";
    case Type::Bool:
      return "bool";
    case Type::Float:
      return "float";
    case Type::Int:
      return "int";
  }
  return "?";
}
}  // namespace

// Speed and listeners survive a change of controller, and the entry count keeps rising, so a pose
// reader notices the new default state. A null controller leaves the animator idle at state -1.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_controller = std::move(controller);
  m_values.clear();
  m_state = -1;
  m_normalizedTime = 0.0f;
  if (!m_controller) return;
  // Values must be filled before Enter, because its listeners may already read or set parameters.
  for (const auto& p : m_controller->Parameters()) m_values.push_back(p.defaultValue);
  Enter(m_controller->DefaultState(), 0.0f, 0.0f);
}

// Turns a name into an index into m_values, or -1 when there is no controller, no such name or a
// different type. The setters then do nothing and the getters return false or zero.
int Animator::Param(std::string_view name, Type type, bool warn) const {
  if (!m_controller) return -1;
  const int index = m_controller->FindParameter(name);
  if (index < 0) {
    if (warn) {
      Log::Warn("animator of \"{}\" ({}): no parameter \"{}\"", Name(), m_controller->Source(),
                name);
    }
    return -1;
  }
  const Type actual = m_controller->Parameters()[static_cast<std::size_t>(index)].type;
  if (actual != type) {
    if (warn) {
      Log::Warn("animator of \"{}\" ({}): parameter \"{}\" is of type {}, not {}", Name(),
                m_controller->Source(), name, TypeName(actual), TypeName(type));
    }
    return -1;
  }
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, Type::Trigger, true); i >= 0) m_values[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, Type::Trigger, true); i >= 0) m_values[static_cast<std::size_t>(i)] = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, Type::Bool, true); i >= 0) {
    m_values[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
  }
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, Type::Bool, true);
  return i >= 0 && m_values[static_cast<std::size_t>(i)] != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, Type::Float, true); i >= 0) m_values[static_cast<std::size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, Type::Float, true);
  return i >= 0 ? m_values[static_cast<std::size_t>(i)] : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, Type::Int, true); i >= 0) {
    // Integers share the float array, so they are exact up to 16777216 in size.
    m_values[static_cast<std::size_t>(i)] = static_cast<float>(value);
  }
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, Type::Int, true);
  return i >= 0 ? static_cast<int>(m_values[static_cast<std::size_t>(i)]) : 0;
}
bool Animator::HasParameter(std::string_view name) const {
  return m_controller && m_controller->FindParameter(name) >= 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!m_controller) return;
  const int index = m_controller->FindState(state);
  if (index < 0) {
    Log::Warn("animator of \"{}\" ({}): no state \"{}\"", Name(), m_controller->Source(), state);
    return;
  }
  // A jump has no blend: the new pose gets full weight at once.
  Enter(index, normalizedTime, 0.0f);
}

bool Animator::IsInState(std::string_view state) const {
  return CurrentStateName() == state;
}

std::string_view Animator::CurrentStateName() const {
  if (!m_controller || m_state < 0) return {};
  return m_controller->States()[static_cast<std::size_t>(m_state)].name;
}

float Animator::PoseTime() const {
  if (!m_controller || m_state < 0) return 0.0f;
  if (m_controller->States()[static_cast<std::size_t>(m_state)].loop) {
    // A looping state at 2.25 poses at 0.25; a non-looping one at 2.25 holds at 1.
    return m_normalizedTime - std::floor(m_normalizedTime);
  }
  return m_normalizedTime < 1.0f ? m_normalizedTime : 1.0f;
}

void Animator::AddStateEnterListener(
    std::function<void(Animator&, std::string_view state)> listener) {
  m_enterListeners.push_back(std::move(listener));
}

float Animator::BlendWeight() const {
  // A zero duration returns before the division. With a 0.2 s blend, 0.05 s in gives 0.25.
  if (m_blendSeconds <= 0.0f || m_blendElapsed >= m_blendSeconds) return 1.0f;
  return m_blendElapsed / m_blendSeconds;
}

float Animator::CurrentLength() const {
  if (!m_controller || m_state < 0) return 0.0f;
  const auto& state = m_controller->States()[static_cast<std::size_t>(m_state)];
  if (state.lengthParameter >= 0) {
    // A length parameter still at 0 falls back to the state's own length, which Parse keeps above
    // 0, so Advance can divide by the result.
    const float seconds = m_values[static_cast<std::size_t>(state.lengthParameter)];
    if (seconds > 0.0f) return seconds;
  }
  return state.length;
}

void Animator::Enter(int state, float normalizedTime, float blendSeconds) {
  m_state = state;
  m_normalizedTime = normalizedTime;
  m_blendSeconds = blendSeconds;
  m_blendElapsed = 0.0f;
  ++m_enterCount;
  const std::string_view name = CurrentStateName();
  for (std::size_t i = 0; i < m_enterListeners.size(); ++i) m_enterListeners[i](*this, name);
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
  // The time is not wrapped, so on a looping state an exit time of 2.5 means halfway through the
  // third pass.
  if (t.exitTime >= 0.0f && m_normalizedTime < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    const float v = m_values[static_cast<std::size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case Mode::If:
        ok = v != 0.0f;
        break;
      case Mode::IfNot:
        ok = v == 0.0f;
        break;
      case Mode::Greater:
        ok = v > c.threshold;
        break;
      case Mode::Less:
        ok = v < c.threshold;
        break;
      case Mode::Equals:
        ok = v == c.threshold;
        break;
      case Mode::NotEquals:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Advance(float seconds) {
  if (!m_controller || m_state < 0) return;
  const auto& state = m_controller->States()[static_cast<std::size_t>(m_state)];
  float speed = state.speed * m_speed;
  if (state.speedParameter >= 0) speed *= m_values[static_cast<std::size_t>(state.speedParameter)];
  // For 0.1 s at speed 2 and length 0.5 the time grows by 0.4. The blend below uses plain seconds,
  // so it goes on even at speed 0.
  m_normalizedTime += seconds * speed / CurrentLength();
  m_blendElapsed += seconds;

  const auto& transitions = m_controller->Transitions();
  // "Any" transitions take precedence over the state's own. One from "Any" into the state we
  // are already in would restart it every frame while a bool holds, so only a trigger (used
  // once) may do that.
  auto usesTrigger = [&](const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
      if (m_controller->Parameters()[static_cast<std::size_t>(c.parameter)].type == Type::Trigger) {
        return true;
      }
    }
    return false;
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : transitions) {
      const bool candidate = pass == 0 ? t.from == -1 : t.from == m_state;
      if (!candidate) continue;
      if (pass == 0 && t.to == m_state && !usesTrigger(t)) continue;
      if (!Holds(t)) continue;
      for (const auto& c : t.conditions) {
        const auto& p = m_controller->Parameters()[static_cast<std::size_t>(c.parameter)];
        // Triggers are cleared before Enter, so a listener that sets one again keeps it for a
        // later Advance.
        if (p.type == Type::Trigger) m_values[static_cast<std::size_t>(c.parameter)] = 0.0f;
      }
      Enter(t.to, 0.0f, t.duration);
      // Stopping here limits a call to one transition; time past the exit point is dropped, since
      // the new state starts at 0.
      return;
    }
  }
}

void Animator::Update() {
  Advance(Time::DeltaTime());
}

void Animator::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  std::string path;
  // A missing or empty path keeps the current controller.
  if (!ReadField(fields, "controller", path, context) || path.empty()) return;
  try {
    SetController(AnimatorController::Load(path));
  } catch (const ControllerError& e) {
    // Passes on the loader's message under the field it came from.
    ThrowFieldError("controller", e.what(), context);
  }
}

}  // namespace engine
