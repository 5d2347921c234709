#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace engine {

// Scales a root canvas to the screen. With ScaleWithScreenSize the canvas is laid out at
// the reference resolution and scaled by
//   2 ^ lerp(log2(screen.w / ref.w), log2(screen.h / ref.h), matchWidthOrHeight)
// (0 matches the width, 1 the height); Expand and Shrink take the smaller / larger of the
// two ratios. ConstantPixelSize uses `scaleFactor` as it stands.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  Vec2 referenceResolution{1080.f, 1920.f};
  float matchWidthOrHeight = 0.f;  // clamped to 0..1 when used
  float scaleFactor = 1.f;

  // The scale for a screen of `screen` pixels. A zero or negative size gives 1.
  float ComputeScale(Vec2 screen) const;
  static float ComputeScale(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;
};

}  // namespace engine
