#pragma once

#include "battle/buffs/IRunBonus.h"
#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/ChapterCacheData.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace vornel {

class ChapterCfg;
class ChapterEventCfg;
class ChapterLevelCfg;
class WaveCfg;

// The run's own economy and progression (gold, experience, fragments, run level, passive
// skills), kept in the run record so an interrupted run can be resumed.
class LevelEventSystem : public corvid::common::container::Aspect,
                         public corvid::common::structures::IStart,
                         public IRunBonus {
 public:
  static constexpr int ChapterMaxLevel = 10;
  static constexpr int OfferSize = 3;
  static constexpr std::string_view LevelEventUI = "LevelEventUI";
  static constexpr std::string_view GetCoinSound = "UI/UI_GetCoin";
  static constexpr int GoldInfoKind = 7;  // the floating text kind of gold

  // Takes the run record of this battle (shared with the chapter system that saves it).
  // Called by the battle manager before any loading. A null record is refused (logged).
  void SetUp(std::shared_ptr<ChapterCacheData> data);

  void OnStart() override;

  // ---- Queries (each safe before SetUp: 0, false or nullptr) ----
  ChapterCacheData* Data() const { return m_data.get(); }
  int CurrentLevel() const { return m_data ? m_data->Level : 0; }
  // Level above 9: experience is no longer gained.
  bool IsMaxLevel() const { return CurrentLevel() >= ChapterMaxLevel; }
  // The ChapterLevelCfg row of the current level, or nullptr.
  const ChapterLevelCfg* LevelConfig() const;
  // Progress to the next level in per mille; 0 without a level row or with a row of 0 exp.
  int LevelPercTh() const;
  // Enough experience for the current level's row (false without one).
  bool CheckLevelUp() const;
  // The index of the current wave stored in the run record; 0 before SetUp.
  int CurrentWave() const { return m_data ? m_data->Wave : 0; }
  // The chapter of the run record, or nullptr (before SetUp, or for an unknown chapter).
  const ChapterCfg* CurrentChapter() const;
  int Info_Gold() const { return m_data ? m_data->Gold : 0; }
  int Info_EquipFrameCount() const;
  const std::vector<int>& PassiveList() const;
  // The chapter event stored for the current wave, or nullptr.
  const ChapterEventCfg* GetChapterEvent() const;
  // (hp, poise) to restore; (0, 0) for none.
  std::pair<int, int> GetCacheState() const;
  // Difficulty index for per-difficulty table values: 1 on hard, 0 on normal.
  int IsNormal() const { return isNormal; }

  // ---- Rewards ----
  // Gold, experience, the coin sound and fragments for the enemy of `wave`. In this order:
  // gold G + rand(0,3) + G x extraGold / 1000, exp + rand(0,5), DropCount draws of DropList.
  void OnWaveEnd(const WaveCfg& wave);
  void GetGold(int gold);
  // Only below the highest level; else the experience is discarded.
  void GetExp(int exp);
  void GetEquipmentFrame(int id, int count);

  // ---- Levels and skills ----
  // Spends the current level's experience, raises the level, draws the offer of the new
  // level's pool and opens the level-up screen with it.
  void ExpLevelUp();
  // The offer of level `level`'s pool: up to three skills not taken in this run, drawn
  // without repeats from the positions left. Fewer when fewer are left (logged).
  std::vector<int> GetPoolId(int level) const;
  // The player takes passive skill `id`: recorded in the run, given to the player's role, the
  // world's level-up wait ends.
  void AddLevelSkill(int id);
  // The offer of the last level-up (ids, in offer order).
  const std::vector<int>& CurrentOffer() const { return m_offer; }

  // ---- Run record ----
  // Sets the wave index and saves the run record.
  void SetWave(int wave);
  void SaveData();
  void DeleteCacheDataCache();
  void RevertCacheData();
  void SetCacheState(int hp, int poise);
  void SetChapterChoice(int choice);

  // IRunBonus.
  void AddExtraGold(int perMille) override { extraGold += perMille; }

  int extraGold = 0;  // per mille bonus on wave gold
  int isNormal = 0;

 private:
  void LevelUp();
  void Save() const;

  std::shared_ptr<ChapterCacheData> m_data;
  std::vector<int> m_offer;
};

}  // namespace vornel
