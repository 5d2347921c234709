/*
 * Builds the player's progression systems as aspects of one container and drives them each frame.
 * InitializeManager must run before the aspects can be reached; OnUpdate then saves changes and
 * feeds a one-second timer that leads to the daily reset.
 */
#include "app/PlayerManager.h"

#include "campaign/ChapterSystem.h"
#include "core/DestroyExtensions.h"
#include "core/StartExtensions.h"
#include "data/save/SaveDataSystem.h"
#include "engine/Log.h"
#include "engine/services/Prefs.h"
#include "engine/services/Time.h"
#include "progression/CharacterSystem.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "progression/MissionSystem.h"
#include "progression/PlayerDataSystem.h"
#include "progression/PopInfoSystem.h"
#include "progression/ShopSystem.h"
#include "progression/TrainingSystem.h"
#include "progression/WalletSystem.h"

namespace vornel {

// The container lives for the whole run; tearing the manager down (tests, shutdown) still lets
// its aspects unsubscribe, so no handler outlives its receiver.
PlayerManager::~PlayerManager() {
  if (m_container) corvid::common::structures::DestroyExtensions::OnDestroy(*m_container);
}

void PlayerManager::InitializeManager(engine::Behaviour* host) {
  (void)host;
  // A second set-up replaces the whole player world: the old aspects unsubscribe first and
  // nothing stays subscribed to the old ones.
  if (m_container) corvid::common::structures::DestroyExtensions::OnDestroy(*m_container);
  // Cleared before OnStart below, where the new aspects subscribe again.
  DailyResetAction = MulticastMsgHandler();
  count = 0.0f;
  m_container = std::make_unique<corvid::common::container::Container>();
  // The container owns the system; this plain pointer is kept for the save on each frame and is
  // renewed with the container.
  m_saveDataSystem = m_container->AddAspect<vornel::SaveDataSystem>();
  m_container->AddAspect<PlayerDataSystem>();
  m_container->AddAspect<ShopSystem>();
  m_container->AddAspect<WalletSystem>();
  m_container->AddAspect<CharacterSystem>();
  m_container->AddAspect<EquipmentSystem>();
  m_container->AddAspect<ChapterSystem>();
  m_container->AddAspect<TrainingSystem>();
  m_container->AddAspect<MissionSystem>();
  m_container->AddAspect<GemsSystem>();
  m_container->AddAspect<PopInfoSystem>();

  // Started only after all are added, so an aspect can find any other one while starting.
  corvid::common::structures::StartExtensions::OnStart(*m_container);

  CurrentTime = engine::Clock::LocalNow();
  ShakeCam = engine::Prefs::GetInt(ShakeCamPath) == 0;
  AutoAttack = engine::Prefs::GetInt(AutoAttackPath) == 0;
}

void PlayerManager::OnUpdate() {
  // Stands before the timer's early return, so a dirty record does not wait for the full second.
  if (m_saveDataSystem != nullptr) m_saveDataSystem->SaveIfDirty();
  count += engine::Time::DeltaTime();
  if (count <= 1.0f) return;
  // Subtracting keeps the remainder: 1.01 leaves 0.01. A frame of 3.5 seconds makes one check and
  // leaves 2.5 for the following frames.
  count -= 1.0f;
  DailyCheck();
}

void PlayerManager::DailyCheck() {
  WalletSystem* wallet = GetAspect<WalletSystem>();
  if (wallet == nullptr) return;
  // Compares dates without the time of day, so 23:59 and 00:01 the next day count as a change.
  if (CurrentTime.Date() <= wallet->GetLastDateTime().Date()) return;
  engine::Log::Info("今日变更");
  DailyResetAction.Invoke();
  // Stored after the handlers have run, so they still see the previous reset date; if one throws,
  // the reset stays due.
  wallet->SetLastDateTime(CurrentTime);
}

void PlayerManager::SetShakeCam(bool on) {
  ShakeCam = on;
  engine::Prefs::SetInt(ShakeCamPath, on ? 0 : 1);
}

void PlayerManager::SetAutoAttack(bool on) {
  AutoAttack = on;
  engine::Prefs::SetInt(AutoAttackPath, on ? 0 : 1);
}

}  // namespace vornel
