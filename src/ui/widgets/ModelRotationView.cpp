/*
 * Each drag event turns the bound model by that event's movement alone, on top of its current
 * rotation, so the turns add up.
 */
#include "ui/widgets/ModelRotationView.h"

namespace vornel {

void ModelRotationView::OnDrag(engine::PointerEventData& data) {
  engine::GameObject* model = m_model.Get();
  if (model == nullptr) return;
  engine::Transform& t = model->GetTransform();
  t.SetLocalRotation(engine::Quat::AxisAngle({0.0f, 1.0f, 0.0f}, -data.delta.x) *
                     t.LocalRotation());
}

}  // namespace vornel
