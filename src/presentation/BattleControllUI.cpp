/*
 * Turns touches on the block and attack buttons into InputSystem calls and passes the dialogue
 * state to the screen's animator. The button listeners are added once and stay for the object's
 * life, while the message observer and the fight tips start on open and stop on close or
 * destruction.
 */
#include "presentation/BattleControllUI.h"

#include "battle/BattleManager.h"
#include "battle/input/InputSystem.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"

namespace vornel {

namespace {

// The input system of the battle running now (the screen may outlive its battle briefly).
// Each call carries the moment of the touch it answers (the button's record of it).
template <void (InputSystem::*Call)(std::optional<double>)>
auto Forward(TouchButton* button, TouchButton::Phase phase) {
  // The input system is looked up at each touch instead of captured, since these listeners outlast
  // a single battle; with no battle running, the touch is dropped.
  return [button, phase] {
    if (InputSystem* input = BattleManager::Instance().GetSystem<InputSystem>()) {
      (input->*Call)(button->LastTime(phase));
    }
  };
}

}  // namespace

void BattleControllUI::OnOpen() {
  m_inputSys = BattleManager::Instance().GetSystem<InputSystem>();
  if (m_inputSys == nullptr) engine::Log::Warn("BattleControllUI: opened outside a battle");
  Bind();
  Observe(true);
  if (FightHints::FirstFight()) m_hints.Start();
}

void BattleControllUI::Bind() {
  // Reopening the screen must not add the listeners again, or one tap would attack twice.
  if (m_bound) return;
  TouchButton* block = BlockButton();
  TouchButton* attack = AttackButton();
  // m_bound stays false on this path, so the next OnOpen tries the binding again.
  if (block == nullptr || attack == nullptr) {
    engine::Log::Error("BattleControllUI ({}): fields blockBtn and attackBtn must name TouchButtons",
                       abPath);
    return;
  }
  using Phase = TouchButton::Phase;
  block->onLongTouchStart.AddListener(
      Forward<&InputSystem::OnLongTouchBlock>(block, Phase::LongTouchStart));
  block->onLongTouchEnd.AddListener(Forward<&InputSystem::OnLongTouchEnd>(block, Phase::Release));
  attack->onClick.AddListener(Forward<&InputSystem::OnClickAttack>(attack, Phase::Release));
  attack->onLongTouchStart.AddListener(
      Forward<&InputSystem::OnClickAttack>(attack, Phase::LongTouchStart));
  m_bound = true;
}

void BattleControllUI::OnClose() {
  Observe(false);
  m_hints.Stop();
}

void BattleControllUI::OnDestroy() {
  // Covers a screen destroyed without being closed; after OnClose the Observe call finds nothing
  // left to do.
  Observe(false);
  m_hints.Stop();
}

void BattleControllUI::Observe(bool on) {
  // Repeated calls with the same state are ignored, which keeps adds and removes paired. The
  // HasInstance test keeps teardown from reaching for the message manager when there is none.
  if (on == m_observing || (!on && !MsgManager::HasInstance())) return;
  m_observing = on;
  const auto handler = MsgHandler(this, &BattleControllUI::OnDialogue);
  if (on) {
    MsgManager::Instance().AddObserver(MsgDefine::BATTLE_ON_DIALOGUE, handler);
  } else {
    MsgManager::Instance().RemoveObserver(MsgDefine::BATTLE_ON_DIALOGUE, handler);
  }
}

void BattleControllUI::OnDialogue(MsgData& msg) {
  // Animator here is the member reference, which hides the type's short name; the type therefore
  // needs its engine:: prefix.
  if (engine::Animator* animator = Animator.Get(GetGameObject())) animator->SetBool("Active", msg.boolArg);
}

void BattleControllUI::Deserialize(const nlohmann::ordered_json& fields,
                                   const engine::FieldContext& context) {
  UIBase::Deserialize(fields, context);
  blockBtn.Read(fields, "blockBtn", context);
  attackBtn.Read(fields, "attackBtn", context);
  Animator.Read(fields, "Animator", context);
}

}  // namespace vornel
