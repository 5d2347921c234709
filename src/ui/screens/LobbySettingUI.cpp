/*
 * Connects the settings switches to the managers that hold the preferences. Awake attaches the
 * callbacks, OnOpen copies the current preferences into the switches, and m_reacting lets player
 * changes through only while the screen is open. The remaining buttons open further screens or
 * count taps.
 */
#include "ui/screens/LobbySettingUI.h"

#include "app/PlayerManager.h"
#include "data/audio/AudioManager.h"
#include "data/audio/ColorAssistManager.h"
#include "engine/ui/Toggle.h"
#include "ui/core/UIManager.h"

namespace vornel {

void LobbySettingUI::Awake() {
  BoundUI::Awake();
  Show("debugBtn", false);
  OnToggle("musicToggle", [this](bool on) {
    // The switch means "music on" while the manager stores "muted", so the value is inverted here
    // and again in ShowSwitches. The sound switch works the same way.
    if (m_reacting) AudioManager::Instance().SetIsMusicMute(!on);
  });
  OnToggle("soundToggle", [this](bool on) {
    if (m_reacting) AudioManager::Instance().SetIsAudioMute(!on);
  });
  OnToggle("colorAssistToggle", [this](bool on) {
    if (m_reacting) ColorAssistManager::Instance().SetIsColorAssistOn(on);
  });
  OnToggle("shakeToggle", [this](bool on) {
    if (m_reacting) PlayerManager::Instance().SetShakeCam(on);
  });
  OnToggle("autoAttackToggle", [this](bool on) {
    if (m_reacting) PlayerManager::Instance().SetAutoAttack(on);
  });
  OnClick("timingBtn", [] { UIManager::Instance().OpenUI("TimingSettingUI"); });
  OnClick("languageBtn", [] { UIManager::Instance().OpenUI("TranLanUI"); });
  OnClick("controlsBtn", [] { UIManager::Instance().OpenUI("ControlsUI"); });
  OnClick("debugCountBtn", [this] { DebugCount(); });
  OnClick("closeBtn", [this] { Close(); });
}

void LobbySettingUI::OnOpen() {
  // The switches are set before m_reacting turns on, so filling them in cannot write the
  // preferences back.
  ShowSwitches();
  m_reacting = true;
}

void LobbySettingUI::OnClose() {
  m_reacting = false;
}

void LobbySettingUI::ShowSwitches() {
  const auto set = [this](std::string_view field, bool on) {
    if (auto* toggle = Ref<engine::Toggle>(field)) toggle->SetIsOn(on, false);
  };
  set("musicToggle", !AudioManager::Instance().IsMusicMute());
  set("soundToggle", !AudioManager::Instance().IsAudioMute());
  set("colorAssistToggle", ColorAssistManager::Instance().IsColorAssistOn());
  set("shakeToggle", PlayerManager::Instance().ShakeCam);
  set("autoAttackToggle", PlayerManager::Instance().AutoAttack);
}

void LobbySettingUI::DebugCount() {
  // Taps one and two return here; the third resets the count. Closing the screen does not reset
  // it, so taps add up across visits.
  if (++m_debugCount < kDebugTaps) return;
  m_debugCount = 0;
  UIManager::Instance().OpenUI("DebugUI");
}

}  // namespace vornel
