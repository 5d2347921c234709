/*
 * Builds the chart as quads around the origin, then places them on the screen. BuildMesh works in
 * the rectangle's own units; Draw calls it anew each time, so a change to the public fields shows
 * at the next draw, then scales, centres and tints each quad for the renderer. The mesh is a
 * member, which lets its memory be reused between draws.
 */
#include "ui/widgets/RadarView.h"

#include <cmath>
#include <numbers>

#include "engine/render/IRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace vornel {

namespace {

RadarView::Quad Line(engine::Vec2 s, engine::Vec2 e, float width, engine::Color color) {
  const float dx = e.x - s.x;
  const float dy = e.y - s.y;
  engine::Vec2 offset{0.0f, 1.0f};
  // The offset is perpendicular to the line, as (1, -dx / dy) has a zero dot product with (dx,
  // dy). A horizontal line would divide by zero and keeps (0, 1). For dx 3 and dy 4, d is (1,
  // -0.75), its length 1.25 and the offset (0.8, -0.6).
  if (dy != 0.0f) {
    const engine::Vec2 d{1.0f, -dx / dy};
    offset = d / std::sqrt(d.x * d.x + d.y * d.y);
  }
  offset = offset * (width * 0.5f);
  return RadarView::Quad{{s + offset, e + offset, e - offset, s - offset}, color};
}

}  // namespace

engine::Vec2 RadarView::AxisPoint(std::size_t i, std::size_t n, engine::Vec2 half) const {
  // With 4 values and an angleOffset of 0, axis 1 lies at 90 degrees.
  const float degrees = angleOffset + 360.0f / static_cast<float>(n) * static_cast<float>(i);
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(radians) * half.x, std::sin(radians) * half.y};
}

void RadarView::BuildMesh(std::vector<Quad>& out) const {
  out.clear();
  const std::size_t n = values.size();
  const engine::RectTransform* rt = Rect();
  if (n == 0 || rt == nullptr) return;
  const engine::Rect r = rt->LocalRect();
  const engine::Vec2 half{r.width * 0.5f, r.height * 0.5f};
  for (std::size_t i = 0; i < n; ++i) {
    // The last value joins back to the first, which closes the outline.
    const std::size_t j = i + 1 < n ? i + 1 : 0;
    const engine::Vec2 oi = AxisPoint(i, n, half) * values[i];
    const engine::Vec2 oj = AxisPoint(j, n, half) * values[j];
    // When filled, both inner corners sit on the centre and the quad shrinks to a triangle.
    const engine::Vec2 ii = isFill ? engine::Vec2{} : oi * fillPercent;
    const engine::Vec2 ij = isFill ? engine::Vec2{} : oj * fillPercent;
    out.push_back(Quad{{oi, ii, ij, oj}, m_color});
    // This is the spoke of axis j, so axis 0 gets its own in the last pass.
    if (useStateLine)
      out.push_back(Line({}, AxisPoint(j, n, half) * lineLength, lineWidth, lineColor));
  }
}

void RadarView::Draw(engine::UiDrawContext& context) {
  BuildMesh(m_mesh);
  const engine::RectTransform* rt = Rect();
  if (m_mesh.empty() || rt == nullptr) return;
  const engine::Rect r = rt->ScreenRect();
  const engine::Vec2 scale = rt->ScreenScale();
  const engine::Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  for (const Quad& quad : m_mesh) {
    engine::QuadDraw draw;
    engine::Color c = quad.color * m_stateTint;
    c.a *= context.alpha;
    if (c.a <= 0.0f) continue;
    draw.color = c;
    draw.source = this;
    for (std::size_t k = 0; k < 4; ++k) {
      const engine::Vec2 p = centre + quad.points[k].Scale(scale);
      draw.corners[2 * k] = p.x;
      // The renderer's y runs opposite to the y used here, so it is flipped by the screen height.
      draw.corners[2 * k + 1] = context.screenHeight - p.y;
    }
    context.renderer.DrawQuad(draw);
  }
}

void RadarView::Deserialize(const nlohmann::ordered_json& fields,
                            const engine::FieldContext& context) {
  Graphic::Deserialize(fields, context);
  engine::ReadField(fields, "values", values, context);
  engine::ReadField(fields, "angleOffset", angleOffset, context);
  engine::ReadField(fields, "isFill", isFill, context);
  engine::ReadField(fields, "fillPercent", fillPercent, context);
  engine::ReadField(fields, "useStateLine", useStateLine, context);
  engine::ReadColorField(fields, "lineColor", lineColor, context);
  engine::ReadField(fields, "lineWidth", lineWidth, context);
  engine::ReadField(fields, "lineLength", lineLength, context);
}

}  // namespace vornel
