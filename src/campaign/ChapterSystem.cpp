/*
 * Starts chapter runs against stamina, settles their rewards and pays out sweeps of chapters
 * already passed. The lasting record is data, and the current run is cacheData: ChapterStart
 * creates and saves it and hands it to BattleManager, and ChapterExit pays from it. ChapterExit
 * deletes only the saved copy, so RestartChapter and TryNextChapter can still read the finished
 * run from memory. Wallet, equipment and gems are siblings, tested for null before use.
 */
#include "campaign/ChapterSystem.h"

#include <algorithm>
#include <map>
#include <utility>

#include "battle/BattleManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/LoadManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/services/Random.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "progression/LoadRecord.h"
#include "progression/Siblings.h"
#include "progression/WalletSystem.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {

// Built on first use and shared by all chapter systems, so hooks can be set before one exists.
ChapterSystem::Hooks& ChapterHooks() {
  static ChapterSystem::Hooks hooks;
  return hooks;
}

int ChapterDifIndex(eChapterDif dif) {
  return dif == eChapterDif::Hard ? 1 : 0;
}

// A list too short for the difficulty counts as 0: {500} gives 500 at index 0 and 0 at index 1.
// The index must not be negative, as only the upper end is tested.
int ChapterValueAt(const std::vector<int>& values, int index) {
  return index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : 0;
}

// Adds counts[i] fragments of ids[i] to the run's fragment map, pair by pair.
void ChapterAddFragments(SerializedInt2Int& frames, const std::vector<int>& ids,
                         const std::vector<int>& counts) {
  // Stops at the shorter list, so three ids with two counts add two entries. An id listed twice
  // gets the sum of both counts.
  const std::size_t pairs = std::min(ids.size(), counts.size());
  for (std::size_t i = 0; i < pairs; ++i) frames[ids[i]] += counts[i];
}

}  // namespace

void ChapterSystem::SetHooks(Hooks hooks) {
  ChapterHooks() = std::move(hooks);
}

void ChapterSystem::OnStart() {
  GameDataManager& saves = GameDataManager::Instance();
  bool created = false;
  data = LoadRecord<ChapterSaveData>(created);
  // A newly created record is written straight away, so the next start finds one to load.
  if (created) saves.Save(data);

  cacheData = saves.Load<ChapterCacheData>();
  // A saved run can name a chapter the configs no longer hold. It is dropped in memory and on
  // disk, or the same warning would return at every start.
  if (cacheData && !ConfigManager::CheckConfigByID<ChapterCfg>(cacheData->ChapterId)) {
    engine::Log::Warn("run cache names chapter {} which does not exist; the run is dropped",
                      cacheData->ChapterId);
    cacheData.reset();
    saves.Delete<ChapterCacheData>();
  }
}

void ChapterSystem::Save() {
  GameDataManager::Instance().Save(data);
}

void ChapterSystem::SaveCache() {
  // Without a run nothing is written, so a deleted cache is not brought back.
  if (cacheData) GameDataManager::Instance().Save(*cacheData);
}

// ---- New player ----

void ChapterSystem::NewerWarrning() {
  UIManager::Instance().OpenUI(NewerScreen);
}

void ChapterSystem::GoNewer() {
  ChapterStart(1, eChapterDif::Normal);
  data.IsNewer = false;
  Save();
  UIManager::Instance().CloseUI(StartScreen);
}

// ---- Costs and locks ----

bool ChapterSystem::IsHardPassed(int id) const {
  return std::find(data.HardPass.begin(), data.HardPass.end(), id) != data.HardPass.end();
}

int ChapterSystem::StaminaCost(int id, eChapterDif dif) const {
  // Normal progress is one number, the highest chapter passed, while Hard clears are listed one by
  // one. With LastPassChapterId 3, Normal 3 costs PassedCost and Normal 4 NewCost; Hard 3 stays at
  // NewCost until it is in HardPass.
  const bool passed = dif == eChapterDif::Hard ? IsHardPassed(id) : data.LastPassChapterId >= id;
  return passed ? PassedCost : NewCost;
}

// A group opens once every chapter of the group before it is passed. If group 1 holds chapters 1
// to 5, group 2 is closed at LastPassChapterId 4 and open at 5. A group with no predecessor in the
// configs is open.
bool ChapterSystem::IsGroupOpen(int group) const {
  for (const ChapterCfg& chapter : ConfigManager::GetConfigList<ChapterCfg>()) {
    if (chapter.Group == group - 1 && chapter.ID > data.LastPassChapterId) return false;
  }
  return true;
}

bool ChapterSystem::IsPassedChapter() const {
  return cacheData && data.LastPassChapterId >= cacheData->ChapterId;
}

bool ChapterSystem::CheckChapterCanStart(int id) {
  return CheckChapterCanStart(id, eChapterDif::Normal);
}

// Checks stamina only and charges nothing; the Hard lock and the weapon are left to ChapterStart.
// A missing wallet counts as too little stamina.
bool ChapterSystem::CheckChapterCanStart(int id, eChapterDif dif) {
  const WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  if (wallet != nullptr && wallet->HasStamina(StaminaCost(id, dif))) return true;
  MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_STAMINA);
  return false;
}

// ---- Starting a run ----

bool ChapterSystem::ChapterStart(int id, eChapterDif dif) {
  MsgManager& bus = MsgManager::Instance();
  // The refusals come before the charge and before cacheData is replaced, so a refused start
  // leaves stamina and the previous run as they were.
  if (dif == eChapterDif::Hard && data.LastPassChapterId < id) {
    bus.SendMessage(MsgDefine::WARRNING_PASS_NEED_FOR_HARD);
    return false;
  }
  const EquipmentSystem* equipment = SiblingOf<EquipmentSystem>(*this);
  if (equipment == nullptr || equipment->IsEmpty(EquipmentSystem::weapon)) {
    bus.SendMessage(MsgDefine::WARRNING_NO_WEAPON);
    return false;
  }
  if (!ConfigManager::CheckConfigByID<ChapterCfg>(id)) engine::Log::Error("未找到章节配置:{}", id);
  WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  // Worked out once, so the refund after a failed start returns exactly the amount charged.
  const int cost = StaminaCost(id, dif);
  if (wallet == nullptr || !wallet->HasStamina(cost)) {
    bus.SendMessage(MsgDefine::NOT_ENOUGH_STAMINA);
    return false;
  }
  wallet->StaminaRemove(cost);
  cacheData = std::make_shared<ChapterCacheData>(id);
  cacheData->dif = dif;
  SaveCache();
  UIManager::Instance().CloseUI(ChapterGroupScreen);
  if (BattleManager::Instance().StartBattle(cacheData)) {
    bus.SendMessage(MsgDefine::BATTLE_RUN_START);
    return true;
  }
  // No battle: nothing may be charged for it.
  engine::Log::Error("chapter {} could not be started; {} stamina given back", id, cost);
  wallet->StaminaGet(cost, false);
  // The run was saved before the battle was tried, so both copies have to go, or the next OnStart
  // would load a run that never began.
  cacheData.reset();
  GameDataManager::Instance().Delete<ChapterCacheData>();
  return false;
}

void ChapterSystem::EndAndStart(int id, eChapterDif dif) {
  BattleManager::Instance().EndBattle();
  UIManager::Instance().CloseUI(ResultScreen);
  UIManager::Instance().CloseUI(BattleHudScreen);
  // The old battle and its screens are gone by now, so a refused start has nothing to return to
  // and the lobby is loaded instead.
  if (ChapterStart(id, dif)) return;
  engine::Log::Warn("chapter {} did not start after the battle ended; back to the lobby", id);
  LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID);
}

void ChapterSystem::RestartChapter() {
  if (!cacheData) return;
  // Copied out because ChapterStart puts a new run into cacheData.
  const int id = cacheData->ChapterId;
  const eChapterDif dif = cacheData->dif;
  // The cost of the difficulty being started: a hard retry with stamina between the two costs
  // is refused here, while the result screen is still open.
  if (!CheckChapterCanStart(id, dif)) return;
  EndAndStart(id, dif);
}

void ChapterSystem::TryNextChapter() {
  if (!cacheData) return;
  // The next chapter is started on Normal even after a Hard run, so the check uses the Normal cost
  // too.
  const int next = cacheData->ChapterId + 1;
  if (!CheckChapterCanStart(next)) return;
  EndAndStart(next, eChapterDif::Normal);
}

// ---- Settling a run ----

int ChapterSystem::FirstHardClearGem(int chapterId) {
  const auto gems = ConfigManager::GetConfigList<GemsCfg>();
  // The result 0 means no gem. The test also keeps the modulo from dividing by 0 and the index
  // from going below 0. With 5 gems, chapter 1 takes the first, chapter 5 the last and chapter 6
  // the first again.
  if (gems.empty() || chapterId < 1) return 0;
  return gems[static_cast<std::size_t>(chapterId - 1) % gems.size()].ID;
}

// Fragments are only added to the run here; ChapterExit hands them over later, so this has to run
// before its payout loop. The gem is created at once. Needs a current run.
void ChapterSystem::PayFirstClear(const ChapterCfg& chapter, eChapterDif dif) {
  if (dif == eChapterDif::Hard) {
    ChapterAddFragments(cacheData->EquipmentFrames, chapter.FirstDifEquip, chapter.FirstDifCount);
    // The boss of a first Hard clear leaves a gem: the one steady source of gems besides the
    // shop.
    GemsSystem* gems = SiblingOf<GemsSystem>(*this);
    const int gemCfg = FirstHardClearGem(chapter.ID);
    if (gems == nullptr || gemCfg == 0) return;
    if (const auto gem = gems->CreateGems(gemCfg, 1)) {
      // Not tested for null, as the id was taken from the same config list a moment ago.
      const GemsCfg* cfg = ConfigManager::GetConfigByID<GemsCfg>(gemCfg);
      MsgManager::Instance().SendMessage(
          MsgDefine::INFO_SEND_POPINFO,
          TextManager::GetText(UI_HasGet) + TextManager::GetText(cfg->Name), 1, gem->icon);
    }
  } else {
    ChapterAddFragments(cacheData->EquipmentFrames, chapter.FirstEquipType,
                        chapter.FirstEquipCount);
  }
}

void ChapterSystem::ChapterExit(bool isWin) {
  if (!cacheData) {
    engine::Log::Error("ChapterExit: no run to settle");
    return;
  }
  // Starts with what the run collected, and a first clear adds its bonus. With 120 collected and
  // FirstCoins {300, 500}, a first Normal win pays 420, a first Hard win 620, and a loss or a
  // repeated win 120.
  int gold = cacheData->Gold;
  const ChapterCfg* chapter = ConfigManager::GetConfigByID<ChapterCfg>(cacheData->ChapterId);
  if (isWin) {
    const int id = cacheData->ChapterId;
    if (cacheData->dif == eChapterDif::Hard) {
      if (!IsHardPassed(id)) {
        data.HardPass.push_back(id);
        // With no chapter config the win is still recorded; only the first-clear rewards are left
        // out.
        if (chapter != nullptr) {
          gold += ChapterValueAt(chapter->FirstCoins, 1);
          PayFirstClear(*chapter, eChapterDif::Hard);
        }
      }
    } else if (data.LastPassChapterId < id) {
      data.LastPassChapterId += 1;
      if (chapter != nullptr) {
        gold += ChapterValueAt(chapter->FirstCoins, 0);
        PayFirstClear(*chapter, eChapterDif::Normal);
      }
    }
    Save();
  }
  // Won or lost, the run pays what it collected.
  if (gold > 0) {
    if (WalletSystem* wallet = SiblingOf<WalletSystem>(*this)) wallet->GoldGet(gold, true);
  }
  if (EquipmentSystem* equipment = SiblingOf<EquipmentSystem>(*this)) {
    // By now this map holds the first-clear fragments along with those collected during the run.
    for (const auto& [id, count] : cacheData->EquipmentFrames) {
      equipment->EquipmentFrameGet(id, count, true);
    }
  }
  GameDataManager::Instance().Delete<ChapterCacheData>();
}

// ---- Sweep ----

void ChapterSystem::OpenItemBuy(int itemId, int count) {
  // An installed hook takes over completely, and the item screen is then left alone.
  if (ChapterHooks().openItemBuy) {
    ChapterHooks().openItemBuy(itemId, count);
    return;
  }
  UIManager::Instance().CloseUI(ItemBuyScreen);
  UIManager::Instance().OpenUI(ItemBuyScreen);
}

int ChapterSystem::SweepTicketCost(int id) {
  const ChapterCfg* chapter = ConfigManager::GetConfigByID<ChapterCfg>(id);
  if (chapter == nullptr) engine::Log::Error("未找到章节配置:{}", id);
  // A sweep costs at least one ticket, also when the config says 0 or the chapter is unknown.
  return chapter != nullptr ? std::max(1, chapter->SweepTickets) : 1;
}

bool ChapterSystem::CheckCrossChapter(int id, eChapterDif dif, bool go) {
  MsgManager& bus = MsgManager::Instance();
  const bool passed = dif == eChapterDif::Hard ? IsHardPassed(id) : data.LastPassChapterId >= id;
  if (!passed) {
    bus.SendMessage(MsgDefine::INFO_SEND_POPINFO, TextManager::GetText(UI_NotPassed), 0, "");
    return false;
  }
  EquipmentSystem* equipment = SiblingOf<EquipmentSystem>(*this);
  const int tickets = SweepTicketCost(id);
  if (equipment == nullptr || !equipment->CheckRemoveItem(SweepTicketId, tickets, false)) {
    const int held = equipment != nullptr ? equipment->GetItemNum(SweepTicketId) : 0;
    // Asks only for the shortfall: with 3 tickets needed and 1 held, the count is 2.
    OpenItemBuy(SweepTicketId, tickets - held);
    return false;
  }
  WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  const int cost = StaminaCost(id, dif);
  if (wallet == nullptr || !wallet->HasStamina(cost)) {
    bus.SendMessage(MsgDefine::NOT_ENOUGH_STAMINA);
    return false;
  }
  wallet->StaminaRemove(cost);
  if (!go) return true;

  const int d = ChapterDifIndex(dif);
  int gold = 0;
  SerializedInt2Int drawn;
  // A chapter without waves yields no gold and no fragments.
  if (const BattleManager::WaveList* waves = BattleManager::Instance().GetWaveListByChapterID(id)) {
    for (const WaveCfg* wave : *waves) {
      gold += ChapterValueAt(wave->Gold, d);
      const int draws = ChapterValueAt(wave->DropCount, d);
      for (int i = 0; i < draws && !wave->DropList.empty(); ++i) {
        // The pick is used directly as an index, so the upper bound has to be exclusive. Entries
        // stay in the list after a draw: with DropCount {2, 4} a Hard sweep draws four times, and
        // one id may come up more than once.
        const int pick = engine::Random::Range(0, static_cast<int>(wave->DropList.size()));
        drawn[wave->DropList[static_cast<std::size_t>(pick)]] += 1;
      }
    }
  }
  equipment->CheckRemoveItem(SweepTicketId, tickets, true);
  wallet->GoldGet(gold, true);
  // Equal draws were summed in the map, so each id is granted in one call with its total.
  for (const auto& [equip, count] : drawn) equipment->EquipmentFrameGet(equip, count, true);
  return true;
}

// ---- Small records ----

void ChapterSystem::NextGuideStep() {
  data.GuideStep += 1;
  Save();
}

void ChapterSystem::OnRestart() {
  if (!cacheData) return;
  cacheData->RestartTime -= 1;
  // Saved at once, so loading the run again does not give the used restart back.
  SaveCache();
}

bool ChapterSystem::CheckReached(int roleId) const {
  return std::find(data.ReachedRole.begin(), data.ReachedRole.end(), roleId) !=
         data.ReachedRole.end();
}

void ChapterSystem::AddReachedRole(int roleId) {
  // A role already listed is not added twice, so the list holds each id added here once.
  if (!CheckReached(roleId)) data.ReachedRole.push_back(roleId);
  Save();
}

void ChapterSystem::OnSkill(int monsterId) {
  // Adds one to this monster's entry and writes the whole record on every call.
  data.KillList[monsterId] += 1;
  Save();
}

}  // namespace vornel
