#pragma once

#include <vector>

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;

// The training tab: one line per training group with its level, what the next level gives and
// its price; a locked group (chapter not reached) and a full one refuse with a tip.
class TrainingUI : public BoundUI {
 public:
  static constexpr const char* kTrainingItem = "System/UI/Items/TrainingItem";

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void OnFreshList(MsgData&) { Refresh(); }
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel
