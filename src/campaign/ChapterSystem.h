#pragma once

#include <functional>
#include <memory>

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/ChapterSaveData.h"

namespace vornel {

class ChapterCfg;

// Chapter progress and the run in progress: which chapters may be started and at what stamina
// cost, the run record handed to the battle, the settling of a finished run, the sweep of a
// passed chapter, restarts, met enemies, kills and the first-run flags.
class ChapterSystem : public corvid::common::container::Aspect,
                      public corvid::common::structures::IStart {
 public:
  static constexpr int SweepTicketId = 1000;
  static constexpr int UI_NotPassed = 131051;  // sweep of a chapter not passed
  static constexpr int UI_HasGet = 131044;
  static constexpr int NewCost = 5;            // a chapter not passed yet in that difficulty
  static constexpr int PassedCost = 3;         // a chapter passed in that difficulty
  static constexpr int FullChapterCount = 11;  // IsFullChapter: more than this passed

  // Screens this system opens and closes, by name.
  static constexpr const char* ChapterGroupScreen = "ChapterGroupUI";
  static constexpr const char* ResultScreen = "GameOverUI";
  static constexpr const char* BattleHudScreen = "BattleStateUI";
  static constexpr const char* StartScreen = "StartUI";
  static constexpr const char* NewerScreen = "NewerWarrningUI";
  static constexpr const char* ItemBuyScreen = "ItemBuyUI";

  // How the screens are reached where a plain open by name is not enough.
  struct Hooks {
    // Shows the item purchase screen for an item and quantity. Default: the screen reopened
    // by name, left to show what it showed last.
    std::function<void(int itemId, int count)> openItemBuy;
  };
  static void SetHooks(Hooks hooks);

  // Loads ChapterSaveData (a new one is saved at once), then the run cache when a file exists.
  // A cache whose ChapterId names no chapter is forgotten and its file deleted, with a log line.
  void OnStart() override;

  ChapterSaveData& GetData() { return data; }
  const std::shared_ptr<ChapterCacheData>& GetCacheData() const { return cacheData; }

  // The player has not played the opening story yet.
  bool IsNewer() const { return data.IsNewer; }
  bool CheckNewer() const { return data.IsNewer; }
  // Opens the new-player notice.
  void NewerWarrning();
  // Starts chapter 1 on Normal, clears IsNewer, saves, closes the start screen.
  void GoNewer();

  // Starts a run. Refused, with nothing changed, for Hard before the chapter is passed on
  // Normal (WARRNING_PASS_NEED_FOR_HARD), without a weapon (WARRNING_NO_WEAPON) or without the
  // stamina (NOT_ENOUGH_STAMINA). Otherwise spends the stamina, writes a fresh run record and
  // starts the battle; when the battle cannot start the stamina is given back and the record
  // dropped. True when the battle started.
  bool ChapterStart(int id, eChapterDif dif);
  // The wallet holds the Normal cost of chapter `id`; NOT_ENOUGH_STAMINA when not.
  bool CheckChapterCanStart(int id);
  // The same for the cost of a given difficulty.
  bool CheckChapterCanStart(int id, eChapterDif dif);
  // The result screen's retry: checks the cost of the run's own difficulty before anything is
  // ended, then ends the battle, closes the result screen and HUD and starts the chapter again.
  void RestartChapter();
  // The result screen's next chapter: the Normal cost of the next chapter, then as above.
  void TryNextChapter();
  // Settles a finished run: first-clear rewards on a win, then the run's gold and fragments
  // (also on a loss), and the run record file deleted (the record stays in memory).
  void ChapterExit(bool isWin);
  // The sweep of a passed chapter for its SweepTickets tickets (item 1000) and the stamina
  // cost: the waves' gold and fragment draws (no ad bonus: that is the reward for playing).
  // Too few tickets open the purchase screen for the missing ones. False when refused.
  bool CheckCrossChapter(int id, eChapterDif dif, bool go);
  // Tickets one sweep of chapter `id` takes: its SweepTickets, 1 for an unknown chapter.
  static int SweepTicketCost(int id);

  // Stamina to start (or sweep) chapter `id` in `dif`: 5 when not passed there yet, else 3.
  int StaminaCost(int id, eChapterDif dif) const;
  bool IsHardPassed(int id) const;
  // Chapter N opens when N <= LastPassChapterId + 1.
  bool CanOpenChapter(int id) const { return id <= data.LastPassChapterId + 1; }
  // Group g opens when every chapter of group g - 1 is passed on Normal.
  bool IsGroupOpen(int group) const;

  int LastPassedChapter() const { return data.LastPassChapterId; }
  bool IsFullChapter() const { return data.LastPassChapterId > FullChapterCount; }
  // LastPassChapterId >= the run's chapter (false with no run).
  bool IsPassedChapter() const;

  int GuideStep() const { return data.GuideStep; }
  void NextGuideStep();

  // Revivals left in the run (0 with no run).
  int RestartTime() const { return cacheData ? cacheData->RestartTime : 0; }
  // Spends one revival and saves the run record.
  void OnRestart();

  bool CheckReached(int roleId) const;
  // Adds a role met as an enemy (when absent) and saves.
  void AddReachedRole(int roleId);
  // One more kill of that monster; saves.
  void OnSkill(int monsterId);
  // The gem config a chapter's first Hard clear pays (one gem, level 1); 0 with no gem rows.
  static int FirstHardClearGem(int chapterId);

  // Saves `data`.
  void Save();
  // Saves the run record (nothing with no run).
  void SaveCache();

  ChapterSaveData data;
  // Null when no run is in progress. Shared with the battle that resumes it.
  std::shared_ptr<ChapterCacheData> cacheData;

 private:
  void PayFirstClear(const ChapterCfg& chapter, eChapterDif dif);
  // Ends the battle, closes the result screen and HUD, starts (id, dif); back to the lobby
  // when that start fails, so the player is never left without a battle or a screen.
  void EndAndStart(int id, eChapterDif dif);
  void OpenItemBuy(int itemId, int count);
};

}  // namespace vornel
