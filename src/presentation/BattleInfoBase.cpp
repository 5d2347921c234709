#include "presentation/BattleInfoBase.h"

#include "engine/scene/Transform.h"
#include "ui/core/UIUtils.h"

namespace vornel {

void BattleInfoBase::Setup(engine::RectTransform* parent, engine::GameObject* bindTrans,
                           const std::string& msg) {
  (void)msg;
  m_parent = parent;
  m_bindTrans = bindTrans;
  m_isRemoved = false;
}

engine::Vec2 BattleInfoBase::WorldInParent(const engine::Vec3& world) const {
  return UIUtils::TransPointWorldToUI(m_parent.Get(), world);
}

engine::Vec2 BattleInfoBase::AnchorInParent() const {
  const engine::GameObject* anchor = m_bindTrans.Get();
  if (anchor == nullptr) return {};
  return WorldInParent(anchor->GetTransform().Position());
}

void BattleInfoBase::PlaceAt(engine::Vec2 inParent) {
  engine::RectTransform* rect = GetGameObject().GetRectTransform();
  if (rect == nullptr) return;
  // Parent space of the item is the frame it hangs under; items and the info rectangle share
  // the frame's layout, so a point of one is the same point of the other.
  rect->SetLocalPosition({inParent.x, inParent.y, 0.0f});
}

}  // namespace vornel
