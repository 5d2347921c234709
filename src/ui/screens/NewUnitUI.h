#pragma once

#include <vector>

#include "battle/IBattleScreens.h"
#include "ui/core/UIBase.h"

namespace vornel {

// The new-enemy notice: the enemy's name and description and one item per passive skill
// (icon, name, description). Its button lets the wave flow go on.
//   Frame/Panel/Name, Frame/Panel/Desc, Frame/Panel/List (items), Frame/Panel/OkBtn
class NewUnitUI : public UIBase, public INewUnitScreen {
 public:
  static constexpr const char* ItemPath = "System/UI/Items/PassiveSkillItem";

  void Awake() override;
  void SetUp(const RoleCfg& role) override;
  // Clears the world's InNewRoleCheck and closes.
  void OnClickOk();
  void OnClose() override;

  const std::vector<engine::GameObject*>& Items() const { return m_items; }

 private:
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel
