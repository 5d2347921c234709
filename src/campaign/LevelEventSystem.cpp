/*
 * Keeps the record of the current run up to date and tells the screens about each change. SetUp
 * has to supply the shared record first. OnWaveEnd then pays gold, experience and fragments into
 * it, ExpLevelUp spends experience on a level and opens the skill offer, and AddLevelSkill stores
 * the pick and ends the level-up state. These changes stay in memory until one of the methods that
 * call Save writes the record out.
 */
#include "campaign/LevelEventSystem.h"

#include "battle/BaseBattleLogic.h"
#include "battle/WorldSystem.h"
#include "battle/states/BattleHooks.h"
#include "battle/units/Role.h"
#include "campaign/ILevelEventScreen.h"
#include "core/IContainer.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameDataManager.h"
#include "engine/Log.h"
#include "engine/services/Random.h"
#include "ui/core/UIManager.h"

#include <algorithm>
#include <string>

namespace vornel {

namespace {

constexpr float CoinSoundGuard = 0.1f;

// With values 40, 60 index 1 gives 60; with the single value 40 it falls back to 40; an empty list
// gives 0.
int PerDifficulty(const std::vector<int>& values, int index) {
  if (index >= 0 && index < static_cast<int>(values.size())) {
    return values[static_cast<std::size_t>(index)];
  }
  return values.empty() ? 0 : values.front();
}

}  // namespace

void LevelEventSystem::SetUp(std::shared_ptr<ChapterCacheData> data) {
  if (!data) {
    engine::Log::Error("LevelEventSystem.SetUp: no run record given; keeping the previous one");
    return;
  }
  m_data = std::move(data);
  // Despite its name this is 0 on Normal and 1 on any other difficulty, because it serves as the
  // index into the per-difficulty lists.
  isNormal = m_data->dif != eChapterDif::Normal ? 1 : 0;
}

void LevelEventSystem::OnStart() {}

const ChapterCfg* LevelEventSystem::CurrentChapter() const {
  if (!m_data) return nullptr;
  return ConfigManager::GetConfigByID<ChapterCfg>(m_data->ChapterId);
}

const ChapterLevelCfg* LevelEventSystem::LevelConfig() const {
  if (!m_data) return nullptr;
  return ConfigManager::GetConfigByID<ChapterLevelCfg>(m_data->Level);
}

int LevelEventSystem::LevelPercTh() const {
  const ChapterLevelCfg* level = LevelConfig();
  if (level == nullptr || level->Exp <= 0) return 0;
  // Progress in thousandths, rounded down: 30 of 80 gives 375. The product is widened first so
  // that a large Exp cannot overflow int.
  return static_cast<int>(static_cast<long long>(m_data->Exp) * 1000 / level->Exp);
}

bool LevelEventSystem::CheckLevelUp() const {
  const ChapterLevelCfg* level = LevelConfig();
  // A level row is found only when a run record exists, so m_data needs no check of its own.
  return level != nullptr && m_data->Exp >= level->Exp;
}

int LevelEventSystem::Info_EquipFrameCount() const {
  if (!m_data) return 0;
  int total = 0;
  for (const auto& [id, count] : m_data->EquipmentFrames) total += count;
  return total;
}

const std::vector<int>& LevelEventSystem::PassiveList() const {
  static const std::vector<int> none;
  return m_data ? m_data->Passives : none;
}

const ChapterEventCfg* LevelEventSystem::GetChapterEvent() const {
  if (!m_data) return nullptr;
  const int* event = m_data->WaveDialogues.Find(m_data->Wave);
  if (event == nullptr) return nullptr;
  return ConfigManager::GetConfigByID<ChapterEventCfg>(*event);
}

std::pair<int, int> LevelEventSystem::GetCacheState() const {
  if (!m_data) return {0, 0};
  return {m_data->hp, m_data->poise};
}

void LevelEventSystem::OnWaveEnd(const WaveCfg& wave) {
  if (!m_data) return;
  const int g = PerDifficulty(wave.Gold, isNormal);
  const int variation = engine::Random::Range(0, 3);
  // extraGold is in thousandths of the base gold and does not apply to the random part: base 100,
  // variation 2 and extraGold 250 pay 100 + 2 + 25 = 127.
  GetGold(g + variation + static_cast<int>(static_cast<long long>(g) * extraGold / 1000));
  GetExp(wave.Exp + engine::Random::Range(0, 5));
  if (IBattleFx* fx = BattleHooks::Fx(Container())) fx->PlayOneShot(GetCoinSound, CoinSoundGuard);

  const int drops = PerDifficulty(wave.DropCount, isNormal);
  // An empty list has no index to draw. The wave's gold and experience have already been paid by
  // now.
  if (drops > 0 && wave.DropList.empty()) {
    engine::Log::Error("WaveCfg {}: DropCount {} with an empty DropList; no fragments", wave.ID,
                       drops);
    return;
  }
  std::vector<int> drawn;
  // A negative count is clamped because it would turn into a huge size when cast; the loop below
  // then draws nothing.
  drawn.reserve(static_cast<std::size_t>(std::max(drops, 0)));
  for (int i = 0; i < drops; ++i) {
    // Each draw uses the whole list, so the same fragment can come up more than once.
    const int pick = engine::Random::Range(0, static_cast<int>(wave.DropList.size()));
    drawn.push_back(wave.DropList[static_cast<std::size_t>(pick)]);
  }
  for (int id : drawn) GetEquipmentFrame(id, 1);
}

void LevelEventSystem::GetGold(int gold) {
  if (!m_data) return;
  // Added before the messages go out, so the coin display receives the new total.
  m_data->Gold += gold;
  MsgData* info = MsgData::Obtain();
  info->arg1 = GoldInfoKind;
  info->msg1 = "+" + std::to_string(gold);
  const auto* world = Container() ? Container()->GetAspect<WorldSystem>() : nullptr;
  if (world != nullptr && world->EnemyRole() != nullptr) {
    info->data = world->EnemyRole()->BindPoint(BindPoints::point_body);
  }
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_SHOW_INFO, info);
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_BATTLE_COIN, m_data->Gold);
}

void LevelEventSystem::GetExp(int exp) {
  // At the maximum level, experience is dropped and no message is sent.
  if (!m_data || IsMaxLevel()) return;
  m_data->Exp += exp;
  MsgManager::Instance().SendMessage(MsgDefine::INFO_GET_EXP, exp);
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_EXP, LevelPercTh());
}

void LevelEventSystem::GetEquipmentFrame(int id, int count) {
  if (!m_data) return;
  m_data->EquipmentFrames[id] += count;
  engine::Log::Info("获得装备碎片:{}  {}", id, count);
  // Sends the total over all fragment ids, not the count of this one: 2 of one and 3 of another
  // send 5.
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_BATTLE_QEUIP,
                                     Info_EquipFrameCount());
}

void LevelEventSystem::ExpLevelUp() {
  const ChapterLevelCfg* level = LevelConfig();
  if (level == nullptr) {
    engine::Log::Error("ChapterLevelCfg has no row for run level {}; no level-up", CurrentLevel());
    return;
  }
  // Surplus experience carries over: 130 against a requirement of 100 leaves 30. CheckLevelUp is
  // what compares the two; this method does not.
  m_data->Exp -= level->Exp;
  LevelUp();
  // Sent after the level has changed, so the progress is measured against the new level's row.
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_EXP, LevelPercTh());
}

void LevelEventSystem::LevelUp() {
  // Raised first, because the offer is drawn from the new level's talent pool.
  m_data->Level += 1;
  m_offer = GetPoolId(m_data->Level);
  std::vector<const PassiveSkillCfg*> skills;
  for (int id : m_offer) {
    if (const auto* skill = ConfigManager::GetConfigByID<PassiveSkillCfg>(id)) {
      skills.push_back(skill);
    } else {
      // An unknown skill is left out of what the screen shows, but its id stays in m_offer.
      engine::Log::Error("ChapterLevelCfg {}: offered skill {} is not in PassiveSkillCfg",
                         m_data->Level, id);
    }
  }
  UIBase* screen = UIManager::Instance().OpenUI(LevelEventUI);
  // The cast gives null when no screen opened or it does not take offers; the level-up message
  // still goes out.
  if (auto* offer = dynamic_cast<ILevelEventScreen*>(screen)) offer->SetUp(skills);
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_LEVEL_UP, m_data->Level);
}

std::vector<int> LevelEventSystem::GetPoolId(int level) const {
  std::vector<int> offer;
  const ChapterLevelCfg* row = ConfigManager::GetConfigByID<ChapterLevelCfg>(level);
  if (row == nullptr) {
    engine::Log::Error("ChapterLevelCfg has no row for run level {}; nothing offered", level);
    return offer;
  }
  // A copy, since taken and drawn skills are removed from it and the loaded table must stay
  // intact.
  std::vector<int> pool = row->TalentPool;
  const std::vector<int>& taken = PassiveList();
  for (std::size_t i = 0; i < pool.size();) {
    if (std::find(taken.begin(), taken.end(), pool[i]) != taken.end()) {
      // The index stays put after an erase because the next id slides into this position.
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (pool.size() < static_cast<std::size_t>(OfferSize)) engine::Log::Error("错误，技能池小于3");
  // Offer what there is: never draw from an emptied pool.
  while (offer.size() < static_cast<std::size_t>(OfferSize) && !pool.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
    const int id = pool[static_cast<std::size_t>(pick)];
    offer.push_back(id);
    pool.erase(std::find(pool.begin(), pool.end(), id));
  }
  engine::Log::Info("剩余技能池{}", pool.size());
  return offer;
}

void LevelEventSystem::AddLevelSkill(int id) {
  if (!m_data) return;
  // Stored in the record even when there is no world, and GetPoolId leaves it out of later offers.
  m_data->Passives.push_back(id);
  auto* world = Container() ? Container()->GetAspect<WorldSystem>() : nullptr;
  if (world != nullptr) {
    if (Role* player = world->PlayerRole()) player->AddPassiveSkill(id);
    world->InLevelUp = false;
  }
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_GET_EVENT_SKILL);
}

void LevelEventSystem::SetWave(int wave) {
  if (!m_data) return;
  m_data->Wave = wave;
  Save();
}

void LevelEventSystem::SaveData() {
  Save();
}

void LevelEventSystem::DeleteCacheDataCache() {
  // Removes only the stored file; the record in memory stays usable.
  GameDataManager::Instance().Delete<ChapterCacheData>();
}

void LevelEventSystem::RevertCacheData() {
  // Writes the current record out, just as SaveData does; nothing is read back.
  Save();
}

// Changes memory only; the values reach the file with the next Save.
void LevelEventSystem::SetCacheState(int hp, int poise) {
  if (!m_data) return;
  m_data->hp = hp;
  m_data->poise = poise;
}

void LevelEventSystem::SetChapterChoice(int choice) {
  (void)choice;  // the choice itself has no effect on the run
  Save();
}

void LevelEventSystem::Save() const {
  // A practice fight's record is its own and never stored.
  const auto* logic = Container() != nullptr ? Container()->GetAspect<BaseBattleLogic>() : nullptr;
  if (logic != nullptr && logic->IsPractice()) return;
  if (m_data) GameDataManager::Instance().Save(*m_data);
}

}  // namespace vornel
