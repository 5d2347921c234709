#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "presentation/BattleInfoBase.h"
#include "engine/anim/Animator.h"
#include "engine/scene/RectTransform.h"
#include "presentation/ComponentRef.h"
#include "presentation/InfoType.h"
#include "ui/core/UIBase.h"


namespace vornel {

class MsgData;
class PoolSystem;
class Role;

// The battle information screen: the enemy's life bar and the short-lived texts (damage,
// misses, gold) floating over the fighters, each kind pooled from its template; the level-up
// and talent effects on the player.
class BattleInfoUI : public UIBase {
 public:
  // Takes the battle's pool system, opens one pool per kind, observes BATTLE_SHOW_INFO,
  // BATTLE_LEVEL_UP, BATTLE_GET_EVENT_SKILL and BATTLE_ON_DIALOGUE, and asks for an ad
  // when none is loaded.
  void OnOpen() override;
  // Clears the pools of every kind and stops observing.
  void OnClose() override;
  void OnDestroy() override;

  // A new item of `infoType` under the frame, set up at `bindTrans` with `msg`; null for a
  // kind outside the table or a template that cannot be made (logged, naming it).
  BattleInfoBase* AddInfo(InfoType infoType, engine::GameObject* bindTrans, const std::string& msg);
  void ObserverShowInfo(MsgData& msg);
  void LvUp(MsgData& msg);
  void GetEventSkill(MsgData& msg);
  void OnDialogue(MsgData& msg);

  const std::vector<engine::Handle<BattleInfoBase>>& InfoList() const { return m_infoList; }
  engine::RectTransform* InfoParent();

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  // The items' frame step: finished items go back to their pools (the last item takes the
  // freed slot), the rest are ticked.
  void Update() override;

 private:
  void Observe(bool on);
  void PlayOnPlayer(std::string_view path);
  const Role* PlayerRole() const;

  PoolSystem* m_poolSys = nullptr;
  ComponentRef<engine::RectTransform> infoParent;
  ComponentRef<engine::Animator> Animator;
  std::vector<engine::Handle<BattleInfoBase>> m_infoList;
  bool m_observing = false;
};

}  // namespace vornel
