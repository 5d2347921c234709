#pragma once

#include "battle/IBattleScreens.h"
#include "ui/core/UIBase.h"

namespace vornel {

// The second chance: a 10 s countdown with the revivals left, a button that shows a
// rewarded ad (the wave flow revives the player when it was watched) and a button to leave.
// The countdown stops while an ad is shown; when it runs out the battle is lost.
//   Frame/Panel/Count, Frame/Panel/Times, Frame/Panel/AdBtn, Frame/Panel/LeaveBtn
class ADRestartUI : public UIBase, public IRestartScreen {
 public:
  static constexpr int CountFrom = 10;

  void Awake() override;
  void OnOpen() override;
  void Update() override;

  void SetStop(bool stop) override { m_stop = stop; }
  bool IsStopped() const override { return m_stop; }
  int Count() const { return m_count; }

  void OnClickAd();
  // Closes and ends the battle as lost.
  void OnClickLeave();

 private:
  void ShowCount();
  void Lose();

  int m_count = CountFrom;
  float m_time = 0.0f;
  bool m_stop = false;
  bool m_over = false;
};

}  // namespace vornel
