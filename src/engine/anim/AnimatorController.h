#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A state machine asset for Animator (format in docs/animator.md). Immutable once parsed and
// shared by every animator that uses it.
class AnimatorController {
 public:
  enum class ParamType { Trigger, Bool, Float, Int };
  struct Parameter {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
  };
  struct State {
    std::string name;
    float length = 1.0f;  // seconds of one pass at speed 1
    float speed = 1.0f;
    int speedParameter = -1;  // index of a float parameter multiplying the speed, or -1
    // Index of a float parameter that, when above 0, replaces `length` (seconds), or -1: a
    // wind-up lasts exactly as long as the battle says it does.
    int lengthParameter = -1;
    bool loop = false;
  };
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEquals };
  struct Condition {
    int parameter = 0;
    Mode mode = Mode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    int from = -1;  // -1: from any state (checked before the current state's own)
    int to = 0;
    float exitTime = -1.0f;  // normalized time the source state must reach; < 0: none
    float duration = 0.0f;   // seconds the pose blends from the old state into the new; 0 cuts
    std::vector<Condition> conditions;
  };

  // Throws ControllerError naming `source` and the JSON location of the fault.
  static std::shared_ptr<const AnimatorController> Parse(const nlohmann::ordered_json& doc,
                                                         std::string_view source);
  // Reads the asset through the asset provider; cached by path. Throws ControllerError when the
  // asset is missing or broken.
  static std::shared_ptr<const AnimatorController> Load(std::string_view assetPath);
  static void ClearCache();

  const std::string& Source() const { return m_source; }
  const std::vector<Parameter>& Parameters() const { return m_parameters; }
  const std::vector<State>& States() const { return m_states; }
  const std::vector<Transition>& Transitions() const { return m_transitions; }
  int DefaultState() const { return m_defaultState; }
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;

 private:
  std::string m_source;
  std::vector<Parameter> m_parameters;
  std::vector<State> m_states;
  std::vector<Transition> m_transitions;
  int m_defaultState = 0;
};

class ControllerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
