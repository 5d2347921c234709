/*
 * Places scene objects under a parent with a neutral local transform and sets the layer of whole
 * object trees, ignoring null objects.
 */
#include "app/SceneObjectUtils.h"

#include "engine/scene/Transform.h"

namespace vornel {

void SceneObjectUtils::ResetParent(engine::GameObject* trans, engine::GameObject* parent) {
  if (trans == nullptr) return;
  // The parent is set first, so the local values written below are the ones that remain.
  trans->SetParent(parent, false);
  engine::Transform& t = trans->GetTransform();
  t.SetLocalPosition(engine::Vec3{});
  t.SetLocalScale(engine::Vec3{1.0f, 1.0f, 1.0f});
  t.SetLocalRotation(engine::Quat::Identity());
}

void SceneObjectUtils::ResetObjectLayer2UI(engine::GameObject* obj) {
  SetLayerRecursively(obj, kUILayer);
}

void SceneObjectUtils::ResetObjectLayerModel(engine::GameObject* obj) {
  SetLayerRecursively(obj, kModelLayer);
}

void SceneObjectUtils::SetLayerRecursively(engine::GameObject* obj, int layer) {
  if (obj == nullptr) return;
  obj->SetLayer(layer);
  // Goes depth first, so the call depth equals the tree's depth.
  for (std::size_t i = 0; i < obj->ChildCount(); ++i) SetLayerRecursively(obj->Child(i), layer);
}

}  // namespace vornel
