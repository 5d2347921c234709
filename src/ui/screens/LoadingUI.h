#pragma once

#include "data/assets/ILoadingScreen.h"
#include "ui/core/BoundUI.h"

namespace vornel {

// The loading screen over every scene change: a bar that eases toward the loader's progress
// and its percentage; it fades out when the change is done.
class LoadingUI : public BoundUI, public ILoadingScreen {
 public:
  static constexpr float kFadeTime = 0.25f;

  // Stores realProgress (0..100) / 100 as the bar's target.
  void UpdateProgress(float realProgress);
  // Hides the background, fades the cover out over 0.25 s, then closes the screen.
  void FadeClose();

  float Target() const { return m_target; }
  float BarValue() const { return m_value; }
  bool IsClosing() const { return m_closing; }

  // As the loader sees it.
  void SetProgress(float fraction) override { UpdateProgress(fraction * 100.0f); }
  void Close() override { FadeClose(); }

  void OnOpen() override;

 protected:
  // After the frame's updates: the bar moves toward the target by 2 x frame time.
  void LateUpdate() override;

 private:
  void ShowValue();

  float m_target = 0.0f;
  float m_value = 0.0f;
  bool m_closing = false;
};

}  // namespace vornel
