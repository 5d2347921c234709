#pragma once

#include "ui/core/UIBase.h"

namespace vornel {

// The pause menu: music, sound, camera shake and auto attack switches, giving up (after a
// confirmation) and closing. Opening pauses the battle and its music; closing resumes them
// unless the battle was given up.
//   Frame/Panel/Music, Sound, Shake, Auto (Toggles), Frame/Panel/GiveUpBtn, Frame/Panel/CloseBtn
class BattleSettingUI : public UIBase {
 public:
  static constexpr const char* StopSound = "UI/UI_StopAudio";

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;

  void OnMusic(bool on);
  void OnSound(bool on);
  void OnShake(bool on);
  void OnAuto(bool on);
  // Asks whether to give up; yes ends the battle as lost.
  void OnClickGiveUp();
  void OnClickClose();

  bool GaveUp() const { return m_gaveUp; }

 private:
  void SetToggle(const char* path, bool on);
  bool m_opened = false;
  bool m_gaveUp = false;
};

}  // namespace vornel
