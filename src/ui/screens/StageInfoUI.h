#pragma once

#include <vector>

#include "data/save/eChapterDif.h"
#include "ui/core/BoundUI.h"

namespace vornel {

class ChapterCfg;
class MsgData;

// The stage screen of one chapter: Normal and Hard, what the chapter can drop, the first-clear
// rewards while the difficulty is not passed, the stamina cost, the stamina held and the sweep
// tickets; the start and sweep buttons.
class StageInfoUI : public BoundUI {
 public:
  static constexpr int kWaveCount = 25;
  static constexpr const char* kRewardItem = "System/UI/Items/RewardItem";
  static constexpr const char* kCoinIcon = "Common/icon_coin";

  // Remembers the chapter (null is logged) and shows the difficulty it was last passed in:
  // Hard when passed on Hard, else Normal.
  void SetChapterInfo(const ChapterCfg* chapter);
  // Shows one difficulty: drops, first-clear block, cost, stamina and tickets.
  void SetInfo(eChapterDif dif);
  void OnClickStart();
  void OnClickSweep();

  const ChapterCfg* Chapter() const { return m_chapter; }
  eChapterDif Difficulty() const { return m_dif; }
  // The frame sprite of a rarity 0-4 and the drop icon.
  static std::string RarityFrame(int rarity);
  static std::string RarityIcon(int rarity);

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void FreshCosts();
  void OnGetItem(MsgData& msg);
  engine::GameObject* AddReward(engine::GameObject* parent, const std::string& frame,
                                const std::string& icon, int count);

  const ChapterCfg* m_chapter = nullptr;
  eChapterDif m_dif = eChapterDif::Normal;
  std::vector<engine::GameObject*> m_drops;
  std::vector<engine::GameObject*> m_first;
};

}  // namespace vornel
