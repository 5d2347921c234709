/*
 * Fills the new-enemy notice from a role row and releases the wave flow when the button is
 * clicked. SetUp can be called again for another enemy, since it clears the earlier skill items
 * first.
 */
#include "ui/screens/NewUnitUI.h"

#include "battle/BattleManager.h"
#include "battle/WorldSystem.h"
#include "data/assets/ResourceManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "ui/screens/ScreenParts.h"

namespace vornel {

void NewUnitUI::Awake() {
  UIBase::Awake();
  ScreenParts::Bind(*this, "Frame/Panel/OkBtn", [this] { OnClickOk(); });
}

void NewUnitUI::SetUp(const RoleCfg& role) {
  ClearList(m_items);
  ScreenParts::SetText(*this, "Frame/Panel/Name", TextManager::GetText(role.Name));
  ScreenParts::SetText(*this, "Frame/Panel/Desc", TextManager::GetMitiLineText(role.Desc));
  engine::GameObject* list = ScreenParts::Find(*this, "Frame/Panel/List");
  if (list == nullptr) return;
  for (int id : role.PassiveSkill) {
    // A zero id is an unused slot and is passed over without an error, unlike an id that the table
    // lacks.
    if (id == 0) continue;
    const auto* skill = ConfigManager::GetConfigByID<PassiveSkillCfg>(id);
    if (skill == nullptr) {
      engine::Log::Error("RoleCfg {}: PassiveSkill {} is not in PassiveSkillCfg", role.ID, id);
      continue;
    }
    engine::GameObject* item = ResourceManager::AllocObjectSync(ItemPath, list);
    if (item == nullptr) return;
    // The count before the push is the item's position, so skipped skills leave no gap.
    ScreenParts::StackItem(*item, static_cast<int>(m_items.size()), 20.f);
    m_items.push_back(item);
    ScreenParts::SetItemSprite(*item, "Icon/Sprite", skill->Icon);
    ScreenParts::SetItemText(*item, "Name", TextManager::GetText(skill->Name));
    ScreenParts::SetItemText(*item, "Desc", TextManager::GetMitiLineText(skill->Desc));
  }
}

// The flag is cleared here and not in OnClose, so closing the notice by itself does not clear it.
void NewUnitUI::OnClickOk() {
  if (auto* world = BattleManager::Instance().GetSystem<WorldSystem>()) world->InNewRoleCheck = false;
  Close();
}

void NewUnitUI::OnClose() {
  ClearList(m_items);
}

}  // namespace vornel
