#pragma once

#include <array>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Math.h"
#include "engine/ui/Graphic.h"

namespace vornel {

// A radar (spider) chart: one axis per value, values as fractions of the radius, drawn as a
// filled polygon in the graphic's colour, or as a band from `fillPercent` of each value out to
// the value; with `useStateLine`, a spoke of `lineWidth` in `lineColor` from the centre along
// every axis, `lineLength` of the radius long. Axis i of n points at angleOffset + 360 / n * i
// degrees (0 = right, counter-clockwise); the radius is half the rectangle's width across
// and half its height up.
class RadarView : public engine::Graphic {
 public:
  // Four corners in the rectangle's units, its centre at the origin, y up.
  struct Quad {
    std::array<engine::Vec2, 4> points;
    engine::Color color;
  };

  std::vector<float> values;
  float angleOffset = 0.0f;
  bool isFill = true;
  float fillPercent = 0.0f;
  bool useStateLine = false;
  engine::Color lineColor = engine::Color::White();
  float lineWidth = 2.0f;
  float lineLength = 1.0f;

  // The quads drawn, in drawing order (cleared first). None without values.
  void BuildMesh(std::vector<Quad>& out) const;
  // Axis point i of n at full radius for a rectangle of half size `half`.
  engine::Vec2 AxisPoint(std::size_t i, std::size_t n, engine::Vec2 half) const;

  void Draw(engine::UiDrawContext& context) override;
  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  mutable std::vector<Quad> m_mesh;
};

}  // namespace vornel
