#pragma once

#include <vector>

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;

// The gem bag, opened from a socket of a piece: the free gems as one exclusive group of
// toggles, the add button that inlays the chosen one and the remove button that takes the
// socket's gem out.
class GemsBagUI : public BoundUI {
 public:
  static constexpr const char* kGemToggle = "System/UI/Items/GemToggle";

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void OnFreshGems(MsgData&) { Refresh(); }
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel
