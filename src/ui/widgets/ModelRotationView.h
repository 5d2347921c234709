#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace vornel {

// Turns a shown model by dragging across this element: the bound model turns about its
// vertical axis by minus the drag's horizontal movement (one degree per pixel of pointer travel).
class ModelRotationView : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler {
 public:
  void BindModel(engine::GameObject* model) { m_model = model; }
  engine::GameObject* Model() const { return m_model.Get(); }

  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& data) override;

 private:
  engine::Handle<engine::GameObject> m_model;
};

}  // namespace vornel
