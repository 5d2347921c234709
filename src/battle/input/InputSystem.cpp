/*
 * Turns key events and touches into time-stamped requests, then applies them on the logic frame
 * they belong to. Each rendered frame first records how many logic frames have run, then reads
 * keys and runs auto-attack; FrameAt uses those records to map a moment to a frame. The public
 * touch methods check the lock and the roles and queue a request, and OnUpdateLogic later hands it
 * to Attack, Block or BlockEnd, which check the roles again because the fight may have moved on.
 * State links the two sides: an attack request arms auto-attack and a block request disarms it.
 */
#include "battle/input/InputSystem.h"

#include "app/PlayerManager.h"
#include "battle/BattleManager.h"
#include "battle/WorldSystem.h"
#include "battle/skills/SkillCaster.h"
#include "battle/skills/SkillSystem.h"
#include "battle/units/Role.h"
#include "core/IContainer.h"
#include "data/config/BattleConfigs.h"
#include "engine/platform/Bindings.h"
#include "engine/platform/Input.h"
#include "engine/services/Time.h"

#include <algorithm>

namespace vornel {

namespace {

bool AutoAttackOn() {
  return !PlayerManager::HasInstance() || PlayerManager::Instance().AutoAttack;
}

// An event with a negative time carries no stamp and is dated to the previous rendered frame: at
// 10.000 s with a 0.016 s delta that is 9.984 s.
double EventTime(const engine::InputEvent& e) {
  return e.time >= 0.0 ? e.time : engine::Time::UnscaledTime() - engine::Time::UnscaledDeltaTime();
}

}  // namespace

void InputSystem::DefineBindings() {
  using P = engine::PadButton;
  engine::Bindings::Define(AttackAction, {AttackKeys[0], AttackKeys[1]}, {P::X, P::RightShoulder});
  engine::Bindings::Define(BlockAction, {BlockKeys[0], BlockKeys[1]}, {P::Y, P::LeftShoulder});
}

void InputSystem::OnStart() {
  DefineBindings();
  m_requests.reserve(16);
  if (Container() == nullptr) return;
  m_worldSys = Container()->GetAspect<WorldSystem>();
  m_skillSys = Container()->GetAspect<SkillSystem>();
}

int InputSystem::LogicFrames() const {
  return BattleManager::Instance().LogicFrameCount();
}

void InputSystem::OnUpdate(float deltaTime) {
  // The stamp must be stored before ReadKeys, since the key events are dated through this history.
  m_history[m_historyNext] = FrameStamp{engine::Time::UnscaledTime(), LogicFrames()};
  m_historyNext = (m_historyNext + 1) % HistorySize;
  m_historyCount = std::min(m_historyCount + 1, HistorySize);
  ReadKeys();
  if (cache < 0.0f) {
    if (State == 1 && AutoAttackOn()) OnClickAttack();
    // The countdown restarts whether or not an attack was made, and drops any overshoot, so
    // repeats are at least the interval apart.
    cache = AutoAttackInterval;
  } else {
    cache -= deltaTime;
  }
}

// Suppose 10 logic frames had run at 1.00 s and 12 at 1.03 s. A tap at 1.02 s matches the first
// stamp and belongs to frame 11, although 13 is next now. The result is capped at the next frame,
// and a request without a time gets that frame directly.
int InputSystem::FrameAt(std::optional<double> time) const {
  const int next = LogicFrames() + 1;
  if (!time || m_historyCount == 0) return next;
  // The newest rendered frame at or before the moment: the logic frames run by then.
  for (std::size_t i = 0; i < m_historyCount; ++i) {
    // Adding HistorySize before subtracting keeps the unsigned index from wrapping below zero; i =
    // 0 is the newest stamp.
    const FrameStamp& stamp = m_history[(m_historyNext + HistorySize - 1 - i) % HistorySize];
    if (stamp.time <= *time) return std::min(stamp.logicFrames + 1, next);
  }
  // Older than the notes go back: as early as they know.
  const FrameStamp& oldest =
      m_history[(m_historyNext + HistorySize - m_historyCount) % HistorySize];
  return oldest.logicFrames + 1;
}

void InputSystem::Queue(Kind kind, std::optional<double> time) {
  m_requests.push_back(Request{kind, FrameAt(time)});
}

void InputSystem::OnUpdateLogic(int deltaTime) {
  if (m_requests.empty()) return;
  const int frame = LogicFrames();
  // By index: applying a request may not add one, but stay safe if it does.
  for (std::size_t i = 0; i < m_requests.size(); ++i) {
    // A copy, because a push during the loop could reallocate the vector and leave a reference
    // dangling.
    const Request request = m_requests[i];
    if (request.frame > frame) continue;
    switch (request.kind) {
      case Kind::Attack:
        Attack();
        break;
      case Kind::Block:
        // A block meant for frame 11 but applied at frame 13 with 33 ms steps is credited 66 ms.
        Block((frame - request.frame) * deltaTime);
        break;
      case Kind::BlockEnd:
        BlockEnd();
        break;
    }
  }
  // Due requests go whether or not the role accepted them; those of later frames stay queued.
  std::erase_if(m_requests, [frame](const Request& r) { return r.frame <= frame; });
}

void InputSystem::Pause(bool on) {
  Lock = on;
  if (on) m_requests.clear();
}

void InputSystem::OnClickAttack(std::optional<double> time) {
  if (Lock || m_worldSys == nullptr) return;
  const Role* enemy = m_worldSys->EnemyRole();
  if (enemy == nullptr || !enemy->IsAlive || m_worldSys->PlayerRole() == nullptr) return;
  Queue(Kind::Attack, time);
  State = 1;
}

void InputSystem::OnLongTouchBlock(std::optional<double> time) {
  if (Lock || m_worldSys == nullptr) return;
  const Role* player = m_worldSys->PlayerRole();
  if (player == nullptr || !player->IsAlive) return;
  Queue(Kind::Block, time);
  State = 0;
}

// State is left alone, so lowering the block does not resume auto-attack; that takes a new attack
// request.
void InputSystem::OnLongTouchEnd(std::optional<double> time) {
  if (Lock || m_worldSys == nullptr) return;
  const Role* player = m_worldSys->PlayerRole();
  if (player == nullptr || !player->IsAlive) return;
  Queue(Kind::BlockEnd, time);
}

// The world system needs no null check here, because requests are queued only once it was found.
void InputSystem::Attack() {
  Role* enemy = m_worldSys->EnemyRole();
  Role* player = m_worldSys->PlayerRole();
  if (enemy == nullptr || !enemy->IsAlive || player == nullptr) return;
  if (!player->AttackSkillList.empty())
    player->UseSkill(player->AttackSkillList.front(), enemy->UID);
}

void InputSystem::Block(int creditMs) {
  Role* player = m_worldSys->PlayerRole();
  if (player == nullptr || !player->IsAlive || player->Config() == nullptr) return;
  const int skill = player->Config()->BlockSkill;
  // A refused block earns no credit, and neither does one that is on time.
  if (!player->UseSkill(skill, player->UID) || creditMs <= 0) return;
  // Raised since the frame it belongs to: its held time counts from there.
  SkillCaster* caster = player->Caster();
  if (caster->Current().skillID == skill && caster->Current().isExpend) {
    caster->Current().timer += creditMs;
  } else {
    caster->CastTime += creditMs;  // still queued: added when it starts
  }
}

void InputSystem::BlockEnd() {
  Role* player = m_worldSys->PlayerRole();
  if (player != nullptr && player->IsAlive) player->EndCharge();
}

void InputSystem::ReadKeys() {
  using engine::Bindings;
  for (const engine::InputEvent& e : engine::Input::Events()) {
    if (Bindings::IsDown(AttackAction, e)) OnClickAttack(EventTime(e));
    if (Bindings::IsDown(BlockAction, e)) {
      // The block rises with the first key or button held and falls with the last let go.
      if (m_blockKeysHeld++ == 0) {
        m_blockKeyDown = true;
        m_blockKeyRaised = false;
        m_blockKeyTime = EventTime(e);
      }
    } else if (Bindings::IsUp(BlockAction, e) && m_blockKeysHeld > 0 && --m_blockKeysHeld == 0) {
      // A key let go before the block rose sends no end request, since there is nothing to lower.
      if (m_blockKeyDown && m_blockKeyRaised) OnLongTouchEnd(EventTime(e));
      m_blockKeyDown = false;
      m_blockKeyRaised = false;
    }
  }
  // A held key is a held button: the block rises once it has been held long enough.
  if (m_blockKeyDown && !m_blockKeyRaised &&
      engine::Time::UnscaledTime() - m_blockKeyTime >= KeyHoldTime) {
    m_blockKeyRaised = true;
    // The block is dated to the moment the hold became long enough, not to this frame: pressed at
    // 5.00 s and seen at 5.13 s, it counts from 5.10 s.
    OnLongTouchBlock(m_blockKeyTime + KeyHoldTime);
  }
}

}  // namespace vornel
