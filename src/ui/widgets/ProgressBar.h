#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

namespace vornel {

// A bar that fills its area by Value / Max (clamped to 0..1) and labels itself "Value/Max"
// (both truncated to integers). The bar's width changes, its height stays.
class ProgressBar : public engine::Behaviour {
 public:
  float Max() const { return m_max; }
  // Only a maximum above 0 is taken: a bar of maximum 0 has no fraction to show.
  void SetMax(float max);
  float Value() const { return m_value; }
  void SetValue(float value);

  // Lays the bar and the label out for the current values (the setters do it too).
  void Refresh();
  // Value / Max clamped to 0..1.
  float Fraction() const;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Start() override { Refresh(); }

 private:
  float m_max = 1.0f;
  float m_value = 0.0f;
  engine::Handle<engine::GameObject> m_fillRect;
  std::string m_fillRectName;
  engine::Handle<engine::GameObject> m_bar;
  std::string m_barName;
  engine::Handle<engine::GameObject> m_valueTxt;
  std::string m_valueTxtName;
};

}  // namespace vornel
