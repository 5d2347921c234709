/*
 * Subscribes to the player's hit and perfect-block messages and answers each with its own rumble.
 * The preference is read at every message, so switching it takes effect without subscribing again.
 */
#include "battle/input/RumbleSystem.h"

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "engine/platform/Input.h"
#include "engine/services/Prefs.h"

namespace vornel {

bool RumbleSystem::Enabled() {
  return engine::Prefs::GetInt(RumbleOffPath) == 0;
}

void RumbleSystem::SetEnabled(bool on) {
  engine::Prefs::SetInt(RumbleOffPath, on ? 0 : 1);
}

RumbleSystem::~RumbleSystem() {
  // The message bus may already be gone at shutdown, and Instance must not be called then; the
  // flag also keeps this from repeating what OnDestroy did.
  if (m_observing && MsgManager::HasInstance()) Observe(false);
}

void RumbleSystem::OnStart() {
  if (!m_observing) Observe(true);
}

void RumbleSystem::OnDestroy() {
  if (m_observing && MsgManager::HasInstance()) Observe(false);
}

void RumbleSystem::Observe(bool on) {
  MsgManager& bus = MsgManager::Instance();
  const MsgHandler hit(this, &RumbleSystem::OnHitTaken);
  const MsgHandler perfect(this, &RumbleSystem::OnPerfectBlock);
  if (on) {
    bus.AddObserver(MsgDefine::BATTLE_ON_PLAYER_HIT, hit);
    bus.AddObserver(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK, perfect);
  } else {
    bus.RemoveObserver(MsgDefine::BATTLE_ON_PLAYER_HIT, hit);
    bus.RemoveObserver(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK, perfect);
  }
  // Recording the state here keeps a second OnStart from adding the observers twice.
  m_observing = on;
}

void RumbleSystem::OnHitTaken(MsgData&) {
  if (Enabled()) engine::Input::Rumble(0.75f, 0.35f, HitMs);
}

void RumbleSystem::OnPerfectBlock(MsgData&) {
  if (Enabled()) engine::Input::Rumble(0.2f, 0.9f, PerfectBlockMs);
}

}  // namespace vornel
