/*
 * Lets the player page through the characters and use or buy the one shown. ShowCharacter does all
 * the drawing, and m_shown remembers its id for paging, for the two action buttons and for
 * Refresh. Using or closing also sends the message that opens the equipment tab. The model
 * observer is added in OnOpen and removed in OnClose, so the two must stay paired.
 */
#include "ui/screens/RoleUI.h"

#include <string>

#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "progression/CharacterSystem.h"
#include "progression/ShopSystem.h"

namespace vornel {

namespace {
CharacterSystem* Characters() {
  return PlayerManager::Instance().GetAspect<CharacterSystem>();
}

// The first and last row ids of the character table.
std::pair<int, int> CharacterRange() {
  int first = 0;
  int last = 0;
  for (const CharacterCfg& cfg : ConfigManager::GetConfigList<CharacterCfg>()) {
    // Zero stands for "not set yet", so an empty table gives {0, 0}. The rows are taken in table
    // order, and the last one read supplies the upper end.
    if (first == 0) first = cfg.ID;
    last = cfg.ID;
  }
  return {first, last};
}
}  // namespace

void RoleUI::OnOpen() {
  OnClick("leftBtn", [this] { Step(-1); });
  OnClick("rightBtn", [this] { Step(1); });
  OnClick("useBtn", [this] {
    if (CharacterSystem* characters = Characters()) characters->CharacterSet(m_shown);
    // The equipment tab comes up in this tab's place (the lobby closes this screen with it).
    MsgManager::Instance().SendMessage(MsgDefine::OPEN_UI_EQUIPMENT);
    Close();
  });
  OnClick("buyBtn", [this] {
    const CharacterCfg* cfg = ConfigManager::GetConfigByID<CharacterCfg>(m_shown);
    ShopSystem* shop = PlayerManager::Instance().GetAspect<ShopSystem>();
    // UnlockValue is the id of the shop row that sells this character.
    if (cfg != nullptr && shop != nullptr) shop->ShopItemBuy(cfg->UnlockValue);
    // The redraw follows whether or not the purchase went through, and the buttons then show who
    // owns what.
    Refresh();
  });
  OnClick("closeBtn", [this] {
    MsgManager::Instance().SendMessage(MsgDefine::OPEN_UI_EQUIPMENT);
    Close();
  });
  MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_ROLE_MODEL,
                                     MsgHandler(this, &RoleUI::OnFreshModel));
  const CharacterSystem* characters = Characters();
  // Opens on the character in use, or on the first of the table when there is no CharacterSystem.
  ShowCharacter(characters != nullptr ? characters->CurrentCharacterId() : CharacterRange().first);
}

void RoleUI::OnClose() {
  MsgManager::Instance().RemoveObserver(MsgDefine::CALLBACK_FRESH_ROLE_MODEL,
                                        MsgHandler(this, &RoleUI::OnFreshModel));
}

void RoleUI::Refresh() {
  ShowCharacter(m_shown);
}

// Paging wraps at both ends: with ids 1 to 4, a step right from 4 gives 5 and so 1, and a step
// left from 1 gives 0 and so 4.
void RoleUI::Step(int direction) {
  const auto [first, last] = CharacterRange();
  int next = m_shown + direction;
  if (next < first) next = last;
  if (next > last) next = first;
  ShowCharacter(next);
}

void RoleUI::ShowCharacter(int id) {
  // Stored before the lookup, so when an id has no row the screen keeps its old content but the
  // next step goes on past the gap.
  m_shown = id;
  const CharacterCfg* cfg = ConfigManager::GetConfigByID<CharacterCfg>(id);
  if (cfg == nullptr) {
    engine::Log::Error("空的人物配置表{}", id);
    return;
  }
  engine::Log::Info("当前选择角色{}", id);
  // The role row supplies name and description when it exists; otherwise the character's own texts
  // are used.
  const RoleCfg* role = ConfigManager::GetConfigByID<RoleCfg>(cfg->RoleID);
  SetText("name", TextManager::GetText(role != nullptr ? role->Name : cfg->Name));
  SetText("desc", TextManager::GetText(role != nullptr ? role->Desc : cfg->Desc));
  SetImage(Ref<engine::Image>("picture"), role != nullptr ? role->Icon : std::string());
  // Only the first passive skill is shown. An empty list or an unknown id leads to the "noSkill"
  // part instead.
  const PassiveSkillCfg* skill =
      role != nullptr && !role->PassiveSkill.empty()
          ? ConfigManager::GetConfigByID<PassiveSkillCfg>(role->PassiveSkill.front())
          : nullptr;
  Show("skill", skill != nullptr);
  Show("noSkill", skill == nullptr);
  if (skill != nullptr) {
    SetText("skillName", TextManager::GetText(skill->Name));
    SetText("skillDesc", TextManager::GetText(skill->Desc));
  }
  const CharacterSystem* characters = Characters();
  const bool inUse = characters != nullptr && characters->CurrentCharacterId() == id;
  // Without a CharacterSystem the character counts as not owned, so the buy button shows. An owned
  // character shows either the use button or the in-use mark, not both.
  const bool owned = characters != nullptr && characters->HasCharacter(id);
  Show("inUse", inUse);
  Show("useBtn", owned && !inUse);
  Show("buyBtn", !owned);
  if (!owned) {
    const ShopCfg* entry = ConfigManager::GetConfigByID<ShopCfg>(cfg->UnlockValue);
    const ShopSystem* shop = PlayerManager::Instance().GetAspect<ShopSystem>();
    // The price is added after a space, and the label stands without one when the shop row or
    // ShopSystem is not found.
    const std::string price = entry != nullptr && shop != nullptr ? " " + std::to_string(shop->GetPrice(*entry)) : "";
    if (engine::GameObject* buy = Ref("buyBtn")) SetItemText(buy, "Label", TextManager::GetText(131057) + price);
  }
}

}  // namespace vornel
