#pragma once

#include <vector>

#include "battle/IGameOverScreen.h"
#include "core/MsgHandler.h"
#include "ui/core/UIBase.h"

namespace vornel {

class MsgData;

// The result screen: the run's gold and up to five fragment items, then the win or the loss
// view with its buttons (back to the lobby, next chapter, retry with its stamina cost) and,
// after a win with an ad ready, an ad for the chapter's bonus gold.
//   Frame/Panel/Gold, Frame/Panel/Items, Frame/Panel/Win, Lose, AllClear (views),
//   Frame/Panel/Ad (with Gold and AdBtn), Frame/Panel/BackBtn, NextBtn, RetryBtn (with Cost),
//   Frame/Panel/Assisted (shown for a run played with an easing assist)
class GameOverUI : public UIBase, public IGameOverScreen {
 public:
  static constexpr const char* ItemPath = "System/UI/Items/RewardItem";
  static constexpr int MaxItems = 5;

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;
  // A screen destroyed without closing stops listening too.
  void OnDestroy() override;
  // Settles the run (ChapterExit), then shows the win or the loss view.
  void OnGameOver(bool win) override;

  void OnClickBack();
  void OnClickNext();
  void OnClickRetry();
  void OnClickAd();
  // SYSTEM_ADS_WATCHED.
  void OnAdWatched(MsgData& msg);

  const std::vector<engine::GameObject*>& Items() const { return m_items; }

 private:
  MsgHandler Watched() { return MsgHandler(this, &GameOverUI::OnAdWatched); }
  void HideAll();
  void ShowItems();
  int ChapterGold() const;

  std::vector<engine::GameObject*> m_items;
  bool m_listening = false;
};

}  // namespace vornel
