#pragma once

#include "ui/core/BoundUI.h"

namespace vornel {

// The settings: music, sound, colour assist, camera shake and auto attack switches, each kept
// as a preference; the language choice; and, after three taps on the title, the developer console.
class LobbySettingUI : public BoundUI {
 public:
  static constexpr int kDebugTaps = 3;

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;
  // Counts taps; the third opens the developer console and starts counting again.
  void DebugCount();

 private:
  void ShowSwitches();
  bool m_reacting = false;
  int m_debugCount = 0;
};

}  // namespace vornel
