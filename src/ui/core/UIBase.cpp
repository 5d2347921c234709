/*
 * Gives each screen its own sorting layer, its Back behaviour and its clean-up. Deserialize reads
 * the layer settings and red point references from the asset, and Awake finds the frame and sets
 * the font. AwakeUI prepares the canvases that SetSortingOrder later moves together. On
 * destruction the screen's message subscriptions are dropped before the base clean-up runs.
 */
#include "ui/core/UIBase.h"

#include "core/MsgManager.h"

#include "engine/scene/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiFields.h"
#include "ui/core/UIManager.h"

namespace vornel {

void UIBase::Awake() {
  m_frame = GetGameObject().Find("Frame");
  UIManager::SetTextFont(&GetGameObject());
}

void UIBase::Close() {
  // Screens built from a shared class (guides) are registered under their asset name, so the
  // class name alone would miss them.
  const std::string name = m_uiName.empty() ? engine::SimpleTypeName(typeid(*this)) : m_uiName;
  UIManager::Instance().CloseUI(name);
}

// Names are tried in order, and a hidden or disabled button passes the turn to the next name.
// Invoking onClick runs the button's own listeners, so Back does the same as a click.
bool UIBase::OnBack() {
  for (const char* name : {"CloseBtn", "BackBtn", "CancelBtn"}) {
    engine::GameObject* found = GetGameObject().FindDeep(name, false);
    auto* button = found != nullptr ? found->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr && found->ActiveInHierarchy() && button->IsInteractable()) {
      button->onClick.Invoke();
      return true;
    }
  }
  if (UIType == ::vornel::UIType::TypeModel) {
    Close();
    return true;
  }
  return false;
}

int UIBase::SortingOrder() const {
  const engine::Canvas* canvas = m_canvas.Get();
  if (canvas == nullptr) canvas = GetComponent<engine::Canvas>();
  return canvas != nullptr ? canvas->SortingOrder() : 0;
}

// Moving a root from 10 to 30 shifts an inner canvas at 12 to 32. The shift must be taken before
// the root changes, or it would be zero.
void UIBase::SetSortingOrder(int value) {
  AwakeUI();
  engine::Canvas* root = m_canvas.Get();
  if (root == nullptr) return;
  const int shift = value - root->SortingOrder();
  for (const auto& handle : m_childCanvas) {
    if (engine::Canvas* inner = handle.Get()) inner->SetSortingOrder(inner->SortingOrder() + shift);
  }
  root->SetSortingOrder(value);
}

void UIBase::OnDestroy() {
  if (MsgManager::HasInstance()) {
    // Handlers may be bound to the screen's own class, which need not start where UIBase does.
    MsgManager::Instance().RemoveObserversOf(this);
    MsgManager::Instance().RemoveObserversOf(dynamic_cast<const void*>(this));
  }
  engine::Behaviour::OnDestroy();
}

// The inner canvases are collected once; one added under the screen later is not moved by
// SetSortingOrder.
void UIBase::AwakeUI() {
  if (isAwaked) return;
  isAwaked = true;
  engine::GameObject& go = GetGameObject();
  auto* canvas = go.GetComponent<engine::Canvas>();
  if (canvas == nullptr) canvas = &go.AddComponent<engine::Canvas>();
  // Screens sit under the UI root's canvas; each must still sort as a layer of its own.
  canvas->SetOverrideSorting(true);
  m_canvas = canvas;
  std::vector<engine::Canvas*> all;
  go.GetComponentsInChildren(all, true);
  m_childCanvas.clear();
  for (engine::Canvas* c : all) {
    if (c != canvas) m_childCanvas.emplace_back(c);
  }
  if (go.GetComponent<engine::GraphicRaycaster>() == nullptr)
    go.AddComponent<engine::GraphicRaycaster>();
}

// Entries are destroyed and then dropped, so no pointer to a destroyed item stays in the list.
void UIBase::ClearList(std::vector<engine::GameObject*>& list) {
  for (engine::GameObject* go : list) engine::Object::Destroy(go);
  list.clear();
}

void UIBase::Deserialize(const nlohmann::ordered_json& fields,
                         const engine::FieldContext& context) {
  engine::ReadEnumField(fields, "UIStack", UIStack, kUIStackCount, context);
  engine::ReadEnumField(fields, "UIType", UIType, 5, context);
  engine::ReadField(fields, "zDeep", zDeep, context);
  engine::ReadField(fields, "noSound", noSound, context);
  std::string pending;
  redPointUI = engine::ReadObjectRefField(fields, "redPointUI", context, pending);
  if (!pending.empty()) redPointUI = engine::ResolveObjectRef(GetGameObject(), redPointUI, pending);
  // Both reads share this string; emptying it keeps the first path from being resolved for
  // redPoint.
  pending.clear();
  redPoint = engine::ReadObjectRefField(fields, "redPoint", context, pending);
  if (!pending.empty()) redPoint = engine::ResolveObjectRef(GetGameObject(), redPoint, pending);
}

}  // namespace vornel
