#pragma once

#include <optional>

#include "battle/input/LatencyCalibration.h"
#include "ui/core/BoundUI.h"

namespace vornel {

class TouchButton;

// Timing and assists: the latency calibration (a beat with a flash and a click; the player
// taps the pad along with it ten times and the median offset becomes the input offset, kept
// as a preference; reset puts it back to 0), the game speed, the perfect-block window and the
// early/late label. Every choice is stored at once.
//   Frame/Panel/Calibration/Flash, Pad (TouchButton), Status, StartBtn, ResetBtn;
//   Frame/Panel/Speed/Btn, Window/Btn (cycle buttons), Feedback/Switch; Frame/Panel/CloseBtn
class TimingSettingUI : public BoundUI {
 public:
  static constexpr float FlashSeconds = 0.1f;
  static constexpr const char* ClickSound = "UI/UI_StopAudio";

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

  // Starts a calibration now (the start button).
  void StartCalibration();
  bool Calibrating() const { return m_calibration.has_value(); }

 protected:
  void Update() override;

 private:
  void OnPadTouch(bool press, double time);
  void Finish();
  void CycleSpeed();
  void CycleWindow();

  std::optional<LatencyCalibration> m_calibration;
  int m_lastBeat = -1;
  double m_flashUntil = -1.0;
  bool m_reacting = false;
};

}  // namespace vornel
