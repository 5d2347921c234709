#pragma once

#include <queue>
#include <string>

#include "core/Manager.h"

namespace vornel {

// A queue of tip texts. The game shows its tips through UIManager::ShowTip; nothing feeds
// this queue today, it is kept for screens that want to show tips one after another.
class TipsManager : public Manager<TipsManager> {
  friend class Singleton<TipsManager>;

 public:
  std::queue<std::string> tipsQueue;
  bool isShow = false;

  void AddQueue(std::string txt);
  // The oldest queued text (removed), or the empty text when the queue is empty.
  std::string GetTipsQueue();
  void ClearQueue();

 private:
  TipsManager() = default;
};

}  // namespace vornel
