/*
 * Drives the pause menu. Opening copies the current settings into the toggles and pauses the
 * battle; from then on a toggle change is written straight to the audio or player manager.
 * m_opened separates these two stages, and m_gaveUp tells OnClose whether the fight may resume.
 */
#include "ui/screens/BattleSettingUI.h"

#include "app/PlayerManager.h"
#include "battle/BattleManager.h"
#include "battle/WorldSystem.h"
#include "battle/input/InputSystem.h"
#include "data/audio/AudioManager.h"
#include "data/text/TextManager.h"
#include "engine/ui/Toggle.h"
#include "ui/core/UIManager.h"
#include "ui/screens/CommonConfirmUI.h"
#include "ui/screens/ScreenParts.h"

namespace vornel {

namespace {
constexpr int kGiveUpTitle = 180048;
constexpr int kGiveUpText = 180049;
}  // namespace

void BattleSettingUI::Awake() {
  UIBase::Awake();
  // Pairs each toggle's path with its handler, so that one listener body serves all four.
  const struct {
    const char* path;
    void (BattleSettingUI::*handler)(bool);
  } toggles[] = {{"Frame/Panel/Music", &BattleSettingUI::OnMusic},
                 {"Frame/Panel/Sound", &BattleSettingUI::OnSound},
                 {"Frame/Panel/Shake", &BattleSettingUI::OnShake},
                 {"Frame/Panel/Auto", &BattleSettingUI::OnAuto}};
  engine::Handle<BattleSettingUI> self(this);
  for (const auto& t : toggles) {
    if (auto* toggle = ScreenParts::Get<engine::Toggle>(*this, t.path)) {
      // The handler pointer is copied because the table ends with Awake. Changes that arrive
      // before OnOpen has finished are dropped by the m_opened check.
      toggle->onValueChanged.AddListener([self, handler = t.handler](bool on) {
        if (BattleSettingUI* ui = self.Get(); ui != nullptr && ui->m_opened) (ui->*handler)(on);
      });
    }
  }
  ScreenParts::Bind(*this, "Frame/Panel/GiveUpBtn", [this] { OnClickGiveUp(); });
  ScreenParts::Bind(*this, "Frame/Panel/CloseBtn", [this] { OnClickClose(); });
}

void BattleSettingUI::SetToggle(const char* path, bool on) {
  if (auto* toggle = ScreenParts::Get<engine::Toggle>(*this, path)) toggle->SetIsOn(on, false);
}

void BattleSettingUI::OnOpen() {
  // Cleared again on each opening, so that filling in the toggles below is not taken for a choice
  // by the player.
  m_opened = false;
  m_gaveUp = false;
  AudioManager& audio = AudioManager::Instance();
  // The toggles mean "on" while the audio manager stores "mute", hence the negation here and in
  // OnMusic and OnSound.
  SetToggle("Frame/Panel/Music", !audio.IsMusicMute());
  SetToggle("Frame/Panel/Sound", !audio.IsAudioMute());
  SetToggle("Frame/Panel/Shake", PlayerManager::Instance().ShakeCam);
  SetToggle("Frame/Panel/Auto", PlayerManager::Instance().AutoAttack);
  if (auto* world = BattleManager::Instance().GetSystem<WorldSystem>()) world->PauseBattle(true, true);
  audio.PauseMusic();
  audio.PlayOnce(StopSound);
  m_opened = true;
}

void BattleSettingUI::OnClose() {
  // After giving up the battle is over and must not be unpaused.
  if (m_gaveUp) return;
  if (auto* world = BattleManager::Instance().GetSystem<WorldSystem>()) {
    // Only a fight still going on comes back; a run that ended meanwhile stays ended.
    if (!world->IsGameOver) world->PauseBattle(false, true);
  }
}

void BattleSettingUI::OnMusic(bool on) {
  AudioManager::Instance().SetIsMusicMute(!on);
}

void BattleSettingUI::OnSound(bool on) {
  AudioManager::Instance().SetIsAudioMute(!on);
}

void BattleSettingUI::OnShake(bool on) {
  PlayerManager::Instance().SetShakeCam(on);
}

void BattleSettingUI::OnAuto(bool on) {
  PlayerManager::Instance().SetAutoAttack(on);
  if (auto* input = BattleManager::Instance().GetSystem<InputSystem>()) input->State = 0;
}

void BattleSettingUI::OnClickGiveUp() {
  auto* confirm = UIManager::Instance().OpenUI<CommonConfirmUI>();
  if (confirm == nullptr) return;
  // The dialog may outlive this menu; the handle then yields null and confirming leaves the battle
  // alone.
  engine::Handle<BattleSettingUI> self(this);
  confirm->Setup2ButtonDialog(
      TextManager::GetText(kGiveUpTitle), TextManager::GetMitiLineText(kGiveUpText),
      [self] {
        BattleSettingUI* ui = self.Get();
        if (ui == nullptr) return true;
        // Set before Close, because OnClose reads it and would otherwise resume the battle that
        // GameOver is about to end.
        ui->m_gaveUp = true;
        ui->Close();
        if (auto* world = BattleManager::Instance().GetSystem<WorldSystem>()) world->GameOver(false);
        return true;
      },
      nullptr);
}

void BattleSettingUI::OnClickClose() {
  // OnClose resumes the battle but not the music, so that happens here. Giving up does not pass
  // through this method.
  AudioManager::Instance().ContinueMusic();
  Close();
}

}  // namespace vornel
