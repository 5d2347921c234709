#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/RectTransform.h"
#include "presentation/ComponentRef.h"
#include "presentation/FightHints.h"
#include "presentation/TouchButton.h"
#include "ui/core/UIBase.h"


namespace vornel {

class InputSystem;
class MsgData;

// The battle's two buttons. Holding block raises the block (after the button's hold time)
// and releasing lowers it; attack attacks on a tap and once when a hold is recognised. The
// controls slide away while a dialogue shows. In the player's first fight it also gives the
// fight tips (FightHints).
class BattleControllUI : public UIBase {
 public:
  // Takes the battle's input system, binds the buttons and observes BATTLE_ON_DIALOGUE;
  // starts the fight tips when this is the player's first fight.
  void OnOpen() override;
  // Stops observing.
  void OnClose() override;
  void OnDestroy() override;
  void OnDialogue(MsgData& msg);

  TouchButton* BlockButton() { return blockBtn.Get(GetGameObject()); }
  TouchButton* AttackButton() { return attackBtn.Get(GetGameObject()); }
  InputSystem* Input() const { return m_inputSys; }
  const FightHints& Hints() const { return m_hints; }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  void Observe(bool on);
  void Bind();

  ComponentRef<TouchButton> blockBtn;
  ComponentRef<TouchButton> attackBtn;
  ComponentRef<engine::Animator> Animator;
  InputSystem* m_inputSys = nullptr;
  bool m_bound = false;
  bool m_observing = false;
  FightHints m_hints;
};

}  // namespace vornel
