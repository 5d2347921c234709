/*
 * Presents a skill offer and turns the player's choice into skills added to the LevelEventSystem.
 * Awake wires the buttons of the three slots, and SetUp fills m_ids and decides what is visible. A
 * plain choice adds one skill and closes at once. The ad choice takes two stages: OnClickAd
 * remembers the skill id, and OnAdWatched adds the skills when the ad's message arrives, which
 * requires the observer registered in OnOpen.
 */
#include "ui/screens/LevelEventUI.h"

#include <string>

#include "battle/BattleManager.h"
#include "campaign/LevelEventSystem.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "platform/AdsManager.h"
#include "ui/screens/ScreenParts.h"

namespace vornel {

namespace {
// Slot(1, "MainBtn") gives "Frame/Panel/Skill_1/MainBtn".
std::string Slot(int slot, const char* part) {
  return "Frame/Panel/Skill_" + std::to_string(slot) + "/" + part;
}
}  // namespace

void LevelEventUI::Awake() {
  UIBase::Awake();
  for (int slot = 0; slot < Slots; ++slot) {
    // `slot` is captured by value, so the callbacks keep their own number after the loop ends.
    ScreenParts::Bind(*this, Slot(slot, "MainBtn"), [this, slot] { OnClickSkill(slot); });
    ScreenParts::Bind(*this, Slot(slot, "AdBtn"), [this, slot] { OnClickAd(slot); });
  }
}

void LevelEventUI::OnOpen() {
  MsgManager::Instance().AddObserver(MsgDefine::SYSTEM_ADS_WATCHED, Watched());
  m_listening = true;
}

// m_listening makes a second call harmless to the observer list, which matters because OnDestroy
// calls this again after a normal close. HasInstance avoids using the message manager once it no
// longer exists.
void LevelEventUI::OnClose() {
  if (m_listening && MsgManager::HasInstance())
    MsgManager::Instance().RemoveObserver(MsgDefine::SYSTEM_ADS_WATCHED, Watched());
  m_listening = false;
}

void LevelEventUI::OnDestroy() {
  OnClose();
  UIBase::OnDestroy();
}

void LevelEventUI::SetUp(const std::vector<const PassiveSkillCfg*>& skills) {
  if (skills.size() != static_cast<std::size_t>(Slots)) engine::Log::Error("错误的数据");
  // Ids from an earlier offer are cleared, so a slot left empty holds 0 and OnClickSkill ignores
  // it.
  m_ids.fill(0);
  m_adSlot = -1;
  m_adChosen = -1;
  const bool adReady = AdsManager::Instance().HasLoadedAd();
  for (int slot = 0; slot < Slots; ++slot) {
    const std::string root = "Frame/Panel/Skill_" + std::to_string(slot);
    const PassiveSkillCfg* skill =
        static_cast<std::size_t>(slot) < skills.size() ? skills[static_cast<std::size_t>(slot)]
                                                       : nullptr;
    ScreenParts::Show(*this, root, skill != nullptr);
    if (skill == nullptr) continue;
    m_ids[static_cast<std::size_t>(slot)] = skill->ID;
    ScreenParts::SetSprite(*this, Slot(slot, "Icon/Sprite"), skill->Icon);
    ScreenParts::SetText(*this, Slot(slot, "Name"), TextManager::GetText(skill->Name));
    ScreenParts::SetText(*this, Slot(slot, "Desc"), TextManager::GetMitiLineText(skill->Desc));
    // One ad button per offer, on the first skill with an improved version.
    const auto* plus = skill->ADplus != 0 && m_adSlot < 0 && adReady
                           ? ConfigManager::GetConfigByID<PassiveSkillCfg>(skill->ADplus)
                           : nullptr;
    // m_adSlot is set only after the improved skill's config is found. If slot 0 has no ADplus and
    // slot 1 has a valid one, slot 1 gets the button and slot 2 does not; if the lookup for slot 1
    // fails, slot 2 is still tried.
    ScreenParts::Show(*this, Slot(slot, "AdBtn"), plus != nullptr);
    if (plus == nullptr) continue;
    m_adSlot = slot;
    ScreenParts::SetText(*this, Slot(slot, "AdBtn/Desc"), TextManager::GetMitiLineText(plus->Desc));
  }
}

void LevelEventUI::OnClickSkill(int slot) {
  const int id = m_ids[static_cast<std::size_t>(slot)];
  if (id == 0) return;
  if (auto* levels = BattleManager::Instance().GetSystem<LevelEventSystem>())
    levels->AddLevelSkill(id);
  Close();
}

void LevelEventUI::OnClickAd(int slot) {
  if (slot != m_adSlot) return;
  // The result comes back as a message without a slot, so the id is kept here until then.
  m_adChosen = m_ids[static_cast<std::size_t>(slot)];
  AdsManager::Instance().ShowAd(MsgDefine::ADINFO_LEVEL_EVENT);
}

void LevelEventUI::OnAdWatched(MsgData& msg) {
  // Results of ads shown for other purposes carry a different msg1 and are ignored, as is a result
  // with no choice pending.
  if (msg.msg1 != MsgDefine::ADINFO_LEVEL_EVENT || m_adChosen <= 0) return;
  // An unfinished ad leaves the screen open and m_adChosen set, so the player can try again or
  // take a plain skill.
  if (!msg.boolArg) {
    MsgManager::Instance().SendMessage(MsgDefine::WARRNING_AD_NOT_OVER);
    return;
  }
  const int id = m_adChosen;
  // Cleared before the skills are added, so a repeated message cannot grant them twice.
  m_adChosen = -1;
  const auto* skill = ConfigManager::GetConfigByID<PassiveSkillCfg>(id);
  if (auto* levels = BattleManager::Instance().GetSystem<LevelEventSystem>()) {
    levels->AddLevelSkill(id);
    if (skill != nullptr && skill->ADplus != 0) levels->AddLevelSkill(skill->ADplus);
  }
  Close();
}

}  // namespace vornel
