/*
 * Draws a progress value that trails the loader's reported one, then fades away. UpdateProgress
 * sets m_target, LateUpdate moves m_value toward it and redraws, and FadeClose ends in
 * UIBase::Close.
 */
#include "ui/screens/LoadingUI.h"

#include <cmath>
#include <string>

#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/core/UIManager.h"

namespace vornel {

void LoadingUI::OnOpen() {
  m_target = 0.0f;
  m_value = 0.0f;
  m_closing = false;
  ShowValue();
}

void LoadingUI::UpdateProgress(float realProgress) {
  m_target = realProgress / 100.0f;
}

void LoadingUI::LateUpdate() {
  // A 0.1 s frame covers 20% of the gap: 0 to 0.2 to 0.36 for a target of 1. The cap stops frames
  // over 0.5 s from overshooting.
  m_value += (m_target - m_value) * std::min(1.0f, 2.0f * engine::Time::DeltaTime());
  ShowValue();
}

void LoadingUI::ShowValue() {
  if (auto* bar = Ref<engine::Image>("bar")) bar->SetFillAmount(m_value);
  SetText("percent", std::to_string(static_cast<int>(std::floor(m_value * 100.0f))) + "%");
}

void LoadingUI::FadeClose() {
  if (m_closing) return;
  m_closing = true;
  Show("background", false);
  auto* cover = Ref<engine::Image>("cover");
  if (cover == nullptr) {
    UIBase::Close();
    return;
  }
  engine::Handle<LoadingUI> self(this);
  engine::Tweens::Fade(
      *cover, [cover] { return cover->GetColor().a; }, [cover](float a) { cover->SetAlpha(a); },
      0.0f, kFadeTime)
      .SetUnscaled()
      .OnComplete([self] {
        // The base Close is named because this class's Close would return to FadeClose, where
        // m_closing ends the call.
        if (LoadingUI* ui = self.Get()) ui->UIBase::Close();
      });
}

}  // namespace vornel
