#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace engine {
class Text;
}

namespace vornel {

// Fits the font size of the text on the same object to its rectangle: a text that does not
// fit (its preferred height reaches the rectangle's height) shrinks one size at a time, never
// below `minSize`; one that fits grows while it still fits, never above `maxSize`. Fits at
// start and again whenever the rectangle's size changes.
class TextSizeFitter : public engine::Behaviour {
 public:
  int maxSize = 40;
  int minSize = 10;

  // Fits now; returns the size chosen (0 without a text).
  int Fit();

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vec2 RectSize() const;
  engine::Vec2 m_lastSize{-1.0f, -1.0f};
  int m_startSize = 0;
};

}  // namespace vornel
