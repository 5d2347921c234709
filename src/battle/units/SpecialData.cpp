/*
 * Recovers poise on the logic clock and turns committed health and poise changes into a DeadAction
 * or a break message. UpdateLogic requests points through ChangeDynamicProperty, while the two
 * handlers react to the owner's change notifications and read the value with GetDynamicProperty,
 * not from the payload. Subscribe has to come after the unit system has started, because the
 * observers are registered with its dispatcher.
 */
#include "battle/units/SpecialData.h"

#include "battle/actions/DeadAction.h"
#include "battle/skills/SkillSystem.h"
#include "battle/units/PropertyTypeExtensions.h"
#include "battle/units/Role.h"
#include "battle/units/UnitExtensions.h"
#include "battle/units/UnitSystem.h"
#include "core/IContainer.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"

namespace vornel {

using corvid::AI::NotificationHandler;

SpecialData::~SpecialData() {
  // Observers must never outlive their receiver.
  if (m_subscribed) Unsubscribe();
}

void SpecialData::UpdateLogic(int deltaTime) {
  const int max = m_owner->Properties().GetProperty(PropertyTypes::Poise_Point);
  // The frame that uses up the delay adds nothing to the accumulator: with 10 ms left and a 33 ms
  // frame the timer goes to -23, and filling starts on the next frame.
  if (m_poiseRecoverTimer > 0) {
    m_poiseRecoverTimer -= deltaTime;
    return;
  }
  m_poiseRecoverCache += deltaTime;
  const long long scaled = static_cast<long long>(max) * PoiseRecoverSpeed;
  // Below 100 the speed would be 0 and the interval would divide by it. Maximum poise 24 gives 96
  // and stops here; 130 gives 520, speed 5 and an interval of 200 ms.
  if (scaled < 100) return;
  const long long speed = scaled / 100;  // points per second
  const int interval = static_cast<int>(1000 / speed);
  // One point per frame at most; the surplus stays in the accumulator. With interval 0
  // (maximum poise of 25025 or more) a point is still the most a frame gives.
  if (m_poiseRecoverCache >= interval) {
    m_owner->Properties().ChangeDynamicProperty(PropertyTypes::Poise_Point, 1);
    m_poiseRecoverCache -= interval;
  }
}

void SpecialData::Subscribe() {
  if (m_subscribed) return;
  if (m_owner->System() == nullptr || m_owner->System()->Dispatcher() == nullptr) {
    engine::Log::Error(
        "SpecialData: role {} is in no started battle; its death and break "
        "cannot be observed",
        m_owner->UID);
    // The flag stays false, so a later call can still subscribe once the battle has started.
    return;
  }
  UnitExtensions::AddLocalObserver(
      *m_owner, PropertyTypeExtensions::DynamicChangeMsg(PropertyTypes::Health_Point),
      NotificationHandler(this, &SpecialData::OnHealthChange));
  UnitExtensions::AddLocalObserver(
      *m_owner, PropertyTypeExtensions::DynamicChangeMsg(PropertyTypes::Poise_Point),
      NotificationHandler(this, &SpecialData::OnPoiseChange));
  m_subscribed = true;
}

void SpecialData::Unsubscribe() {
  if (!m_subscribed) return;
  // Cleared before the dispatcher check, so the object counts as unsubscribed even with no
  // dispatcher left to remove from.
  m_subscribed = false;
  if (m_owner->System() == nullptr || m_owner->System()->Dispatcher() == nullptr) return;
  UnitExtensions::RemoveLocalObserver(
      *m_owner, PropertyTypeExtensions::DynamicChangeMsg(PropertyTypes::Health_Point),
      NotificationHandler(this, &SpecialData::OnHealthChange));
  UnitExtensions::RemoveLocalObserver(
      *m_owner, PropertyTypeExtensions::DynamicChangeMsg(PropertyTypes::Poise_Point),
      NotificationHandler(this, &SpecialData::OnPoiseChange));
}

void SpecialData::OnHealthChange(int sender, ObjectRef payload) {
  (void)sender;
  (void)payload;
  if (m_owner->Properties().GetDynamicProperty(PropertyTypes::Health_Point) > 0) return;
  engine::Log::Info("目标死亡");
  // Unit system, container and skill system may each be null, so every link is tested before the
  // next is followed.
  UnitSystem* units = m_owner->System();
  auto* container = units != nullptr ? units->Container() : nullptr;
  SkillSystem* skills = container != nullptr ? container->GetAspect<SkillSystem>() : nullptr;
  if (skills == nullptr) {
    engine::Log::Error("SpecialData: role {} died in a battle without a skill system",
                       m_owner->UID);
    return;
  }
  auto* dead = skills->DequeueAction<marrowKite::battle::DeadAction>();
  dead->sourceUID = m_owner->UID;
  skills->SubmitAction(m_owner->UID, dead);
}

void SpecialData::OnPoiseChange(int sender, ObjectRef payload) {
  (void)sender;
  (void)payload;
  if (m_owner->Properties().GetDynamicProperty(PropertyTypes::Poise_Point) > 0) return;
  UnitExtensions::DispatchMessage(*m_owner, m_owner->UID, MsgDefine::MSG_ROLE_BREAK);
}

}  // namespace vornel
