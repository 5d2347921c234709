/*
 * Computes a canvas scale from the screen size, using either a fixed factor or the width and
 * height ratios against a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiFields.h"

namespace engine {

float CanvasScaler::ComputeScale(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
  return ComputeScale(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

float CanvasScaler::ComputeScale(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
  // Besides avoiding a division by zero, this keeps both ratios positive, which the logarithms
  // below need.
  if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
  const float rw = screen.x / reference.x;
  const float rh = screen.y / reference.y;
  switch (mode) {
    case ScreenMatchMode::Expand:
      return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
      return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float t = std::clamp(match, 0.f, 1.f);
      const float logW = std::log2(rw);
      const float logH = std::log2(rh);
      // Blending logarithms makes opposite ratios cancel out: with rw 2, rh 0.5 and t 0.5, the
      // logs 1 and -1 meet at 0 and give a scale of 1, where a plain average would give 1.25.
      return std::exp2(logW + (logH - logW) * t);
    }
  }
}

void CanvasScaler::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadEnumField(fields, "uiScaleMode", uiScaleMode, 2, context);
  ReadEnumField(fields, "screenMatchMode", screenMatchMode, 3, context);
  ReadVec2Field(fields, "referenceResolution", referenceResolution, context);
  ReadField(fields, "matchWidthOrHeight", matchWidthOrHeight, context);
  ReadField(fields, "scaleFactor", scaleFactor, context);
}

}  // namespace engine
