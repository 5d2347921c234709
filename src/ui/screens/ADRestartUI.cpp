#include "ui/screens/ADRestartUI.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/WorldSystem.h"
#include "campaign/LevelEventSystem.h"
#include "engine/anim/Animator.h"
#include "engine/services/Time.h"
#include "ui/screens/ScreenParts.h"

namespace vornel {

namespace {
constexpr float kSlack = 0.001f;
}

void ADRestartUI::Awake() {
  UIBase::Awake();
  ScreenParts::Bind(*this, "Frame/Panel/AdBtn", [this] { OnClickAd(); });
  ScreenParts::Bind(*this, "Frame/Panel/LeaveBtn", [this] { OnClickLeave(); });
}

void ADRestartUI::OnOpen() {
  m_count = CountFrom;
  m_time = 0.0f;
  m_stop = false;
  m_over = false;
  ShowCount();
  const auto* levels = BattleManager::Instance().GetSystem<LevelEventSystem>();
  const int times = levels != nullptr && levels->Data() != nullptr ? levels->Data()->RestartTime : 0;
  ScreenParts::SetText(*this, "Frame/Panel/Times", std::to_string(times));
}

void ADRestartUI::Update() {
  if (m_stop || m_over) return;
  m_time += engine::Time::DeltaTime();
  // A millisecond of slack: sixty float frame times of 1/60 s add up to just under one.
  while (m_time >= 1.0f - kSlack && !m_over) {
    m_time -= 1.0f;
    m_count -= 1;
    ShowCount();
    if (engine::GameObject* count = ScreenParts::Find(*this, "Frame/Panel/Count")) {
      if (auto* animator = count->GetComponent<engine::Animator>()) animator->SetTrigger("Active");
    }
    if (m_count < 0) Lose();
  }
}

void ADRestartUI::ShowCount() {
  ScreenParts::SetText(*this, "Frame/Panel/Count", std::to_string(m_count));
}

void ADRestartUI::OnClickAd() {
  // Stopped: an ad is on or the revival it paid for is under way; a second tap would start a
  // second revival over the first.
  if (m_over || m_stop) return;
  if (auto* world = BattleManager::Instance().GetSystem<WorldSystem>()) world->PlayerRestartAd();
}

void ADRestartUI::OnClickLeave() {
  if (m_over) return;
  Lose();
}

void ADRestartUI::Lose() {
  m_over = true;
  Close();
  if (auto* world = BattleManager::Instance().GetSystem<WorldSystem>()) world->GameOver(false);
}

}  // namespace vornel
