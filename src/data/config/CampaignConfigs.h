#pragma once

// Records of the campaign tables: chapters, chapter events, run levels, waves, dialogue
// and map blocks.
// Fields are in column order; column 0 is `ID`. Records are shared and read-only once loaded.

#include <span>
#include <string>
#include <vector>

#include "data/config/ColumnBinding.h"
#include "data/config/ConfigEnums.h"

namespace vornel {

class ChapterCfg : public ConfigRecord<ChapterCfg> {
 public:
  int Name = 0;   // text id
  int Desc = 0;   // text id
  int Group = 0;  // chapter-screen page, from 1
  int Gold = 0;   // the result screen's ad bonus
  std::string Icon;
  int Map = 0;                       // map scene level
  std::vector<int> MapBlocks;        // MapBlockCfg ids
  std::vector<int> FirstCoins;       // first-clear gold: [0] Normal, [1] Hard
  std::vector<int> FirstEquipType;   // first Normal clear: EquipmentCfg ids
  std::vector<int> FirstEquipCount;  // parallel to FirstEquipType
  std::vector<int> FirstDifEquip;    // first Hard clear: EquipmentCfg ids
  std::vector<int> FirstDifCount;    // parallel to FirstDifEquip
  int SweepTickets = 1;              // sweep tickets (item 1000) one sweep takes, from 1

  static std::span<const ColumnDef<ChapterCfg>> Columns();
};

class ChapterChoiceCfg : public ConfigRecord<ChapterChoiceCfg> {
 public:
  int Desc = 0;        // text id
  int ResultDesc = 0;  // text id
  std::string Icon;
  int Type = 0;
  int Value = 0;

  static std::span<const ColumnDef<ChapterChoiceCfg>> Columns();
};

class ChapterEventCfg : public ConfigRecord<ChapterEventCfg> {
 public:
  int Name = 0;  // text id
  std::string Icon;
  int Desc = 0;              // text id
  std::vector<int> Choices;  // ChapterChoiceCfg ids

  static std::span<const ColumnDef<ChapterEventCfg>> Columns();
};

class ChapterLevelCfg : public ConfigRecord<ChapterLevelCfg> {
 public:
  int Exp = 0;                  // experience from this level to the next
  std::vector<int> TalentPool;  // PassiveSkillCfg ids offered on reaching this level

  static std::span<const ColumnDef<ChapterLevelCfg>> Columns();
};

class WaveCfg : public ConfigRecord<WaveCfg> {
 public:
  int Chapter = 0;
  int Monster = 0;                // MonsterCfg id
  WaveTypes Type = WaveTypes{0};  // model variant, death effect, elite markers
  std::vector<int> Gold;          // [0] Normal, [1] Hard
  int Exp = 0;
  std::vector<int> DropList;   // EquipmentCfg ids
  std::vector<int> DropCount;  // [0] Normal, [1] Hard
  std::vector<int> EventPool;
  int StartD = 0;           // DialogueGroupCfg id; 0: none
  int DeadD = 0;            // DialogueGroupCfg id; 0: none
  int EndD = 0;             // DialogueGroupCfg id; 0: none
  std::vector<int> OtherD;  // DialogueGroupCfg ids armed during the wave

  static std::span<const ColumnDef<WaveCfg>> Columns();
};

class DialogueCfg : public ConfigRecord<DialogueCfg> {
 public:
  int Camp = 0;  // 0 player, 1 enemy, else no name
  int Desc = 0;  // text id
  int Func = 0;  // DialogueFunc after the line
  std::vector<int> Value;
  std::vector<std::string> Strs;
  int FuncF = 0;  // DialogueFunc before the line
  std::vector<int> ValueF;
  std::vector<std::string> StrsF;

  static std::span<const ColumnDef<DialogueCfg>> Columns();
};

class DialogueGroupCfg : public ConfigRecord<DialogueGroupCfg> {
 public:
  std::vector<int> List;    // DialogueCfg ids, in play order
  int Count = 0;            // play limit; 0 or less: unlimited
  std::vector<int> Change;  // empty or [count, other group id]
  int TriggerType = 0;      // eDialogueWaveTrigger
  int TriggerCount = 0;
  bool ChapterReset = false;  // play count reset at battle start

  static std::span<const ColumnDef<DialogueGroupCfg>> Columns();
};

class MapBlockCfg : public ConfigRecord<MapBlockCfg> {
 public:
  std::string Model;    // asset path
  float Length = 0.0f;  // length along the path

  static std::span<const ColumnDef<MapBlockCfg>> Columns();
};

}  // namespace vornel
