#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/RectTransform.h"

namespace vornel {

// Base of the items floating over the fighters (life bars, damage texts): the scene anchor
// an item belongs to and the screen rectangle it is placed in. The information screen
// ticks the items and pools them once they say they are removed.
class BattleInfoBase : public engine::Behaviour {
 public:
  // Keeps the three and clears the removed mark.
  virtual void Setup(engine::RectTransform* parent, engine::GameObject* bindTrans,
                     const std::string& msg);
  // Once per rendered frame while not removed; nothing here.
  virtual void OnUpdate() {}
  // Marks the item removed; the screen gives it back to its pool.
  virtual void Remove() { m_isRemoved = true; }
  bool IsRemoved() const { return m_isRemoved; }

  engine::GameObject* BindTrans() const { return m_bindTrans.Get(); }
  engine::RectTransform* ParentRect() const { return m_parent.Get(); }

 protected:
  // The anchor's world position in the parent rectangle (relative to its pivot); zero when
  // the anchor is gone.
  engine::Vec2 AnchorInParent() const;
  engine::Vec2 WorldInParent(const engine::Vec3& world) const;
  // Moves the item's pivot to a point of the parent rectangle.
  void PlaceAt(engine::Vec2 inParent);

  bool m_isRemoved = false;
  engine::Handle<engine::GameObject> m_bindTrans;
  engine::Handle<engine::RectTransform> m_parent;
};

}  // namespace vornel
