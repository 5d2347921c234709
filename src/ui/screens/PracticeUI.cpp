/*
 * Lets the player cycle through enemies and their blows, then starts a practice fight with the
 * pair chosen. OnOpen collects the enemies, ListSkills rebuilds the blows for the current one, and
 * Refresh writes both names. The choices are kept as indexes into the two lists, so ListSkills
 * must run whenever the enemy changes.
 */
#include "ui/screens/PracticeUI.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/text/LanguageType.h"
#include "data/text/TextManager.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {

// A monster takes its name and attacks from the first of its roles; null means it has no usable
// role.
const RoleCfg* RoleOf(int monster) {
  const MonsterCfg* cfg = ConfigManager::GetConfigByID<MonsterCfg>(monster);
  if (cfg == nullptr || cfg->RoleID.empty()) return nullptr;
  return ConfigManager::GetConfigByID<RoleCfg>(cfg->RoleID.front());
}

// A blow's name for the button: the table's own name in Chinese, else the head of its
// English description (up to its first comma, colon or semicolon).
std::string BlowName(const SkillCfg& skill) {
  const LanguageType language = TextManager::GetLanguageType();
  if (language == LanguageType::cn || language == LanguageType::tcn || language == LanguageType::gcn ||
      skill.Desc.empty()) {
    return skill.Name;
  }
  // Without any of these marks find_first_of returns npos, and substr then keeps the whole
  // description.
  return skill.Desc.substr(0, skill.Desc.find_first_of(",:;"));
}

constexpr int kAllBlowsText = 187014;

}  // namespace

void PracticeUI::Awake() {
  BoundUI::Awake();
  OnClick("enemyBtn", [this] {
    if (m_enemies.empty()) return;
    // The modulo wraps the choice: of three enemies, index 2 is followed by 0. The empty check
    // above prevents a modulo by zero.
    m_enemy = (m_enemy + 1) % m_enemies.size();
    ListSkills();
    Refresh();
  });
  OnClick("skillBtn", [this] {
    if (m_skills.empty()) return;
    m_skill = (m_skill + 1) % m_skills.size();
    Refresh();
  });
  OnClick("startBtn", [this] { OnClickStart(); });
  OnClick("closeBtn", [this] { Close(); });
}

void PracticeUI::OnOpen() {
  m_enemies.clear();
  for (const WaveCfg& wave : ConfigManager::GetConfigList<WaveCfg>()) {
    // Monsters without a role are left out, and one that appears in several waves is listed once,
    // at its first place.
    if (RoleOf(wave.Monster) != nullptr &&
        std::find(m_enemies.begin(), m_enemies.end(), wave.Monster) == m_enemies.end()) {
      m_enemies.push_back(wave.Monster);
    }
  }
  m_enemy = 0;
  ListSkills();
  Refresh();
}

void PracticeUI::ListSkills() {
  // The list starts with 0, the choice of all blows, so it is never empty after this call, even
  // for an enemy without skills.
  m_skills.assign(1, 0);
  m_skill = 0;
  if (const RoleCfg* role = RoleOf(Enemy())) {
    for (int skill : role->AttackSkill) {
      if (ConfigManager::CheckConfigByID<SkillCfg>(skill)) m_skills.push_back(skill);
    }
  }
}

int PracticeUI::Enemy() const {
  return m_enemy < m_enemies.size() ? m_enemies[m_enemy] : 0;
}

int PracticeUI::Skill() const {
  return m_skill < m_skills.size() ? m_skills[m_skill] : 0;
}

void PracticeUI::Refresh() {
  const RoleCfg* role = RoleOf(Enemy());
  SetText("enemyName", role != nullptr ? TextManager::GetText(role->Name) : "-");
  const SkillCfg* skill = ConfigManager::GetConfigByID<SkillCfg>(Skill());
  SetText("skillName", skill != nullptr
                           ? BlowName(*skill) + "  " + std::to_string(skill->PrepareTime) + " ms"
                           : TextManager::GetText(kAllBlowsText));
}

void PracticeUI::OnClickStart() {
  // Enemy gives 0 when the list is empty, and then there is nothing to start.
  if (Enemy() == 0) return;
  // The screen stays open when the fight could not be started.
  if (BattleManager::Instance().StartPractice(Enemy(), Skill())) Close();
}

}  // namespace vornel
