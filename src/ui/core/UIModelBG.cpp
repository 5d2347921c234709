#include "ui/core/UIModelBG.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/core/UIBase.h"
#include "ui/core/UIManager.h"

namespace vornel {

void UIModelBG::InitBG(UIBase* ui, bool clickClose) {
  m_ui = ui;
  m_clickClose = clickClose;
  if (engine::RectTransform* rt = GetGameObject().GetRectTransform()) {
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
  }
}

void UIModelBG::Start() {
  auto* image = GetComponent<engine::Image>();
  if (image == nullptr) return;
  engine::Tweens::Fade(
      *image, [image] { return image->GetColor().a; }, [image](float a) { image->SetAlpha(a); },
      kDimAlpha, kFadeInSeconds);
}

void UIModelBG::OnClick() {
  if (!m_clickClose) return;
  UIBase* ui = m_ui.Get();
  // A screen already closing (fading out) is no longer registered: a second tap must not
  // close a fresh copy opened under the same name.
  if (ui == nullptr || ui->IsDestroying() || !UIManager::Instance().IsOpen(*ui)) return;
  ui->Close();
}

void UIModelBG::OnPointerClick(engine::PointerEventData& data) {
  (void)data;
  OnClick();
}

}  // namespace vornel
