#pragma once

#include <vector>

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;

// The backpack tab: equipment that can be built now (a tap builds it), equipment still short
// of fragments (greyed), and the pieces owned; a group shows only when it has entries.
class BackpackUI : public BoundUI {
 public:
  static constexpr const char* kGridItem = "System/UI/Items/GridItem";

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void OnFreshBackpack(MsgData&) { Refresh(); }
  // Places a group's items under its title; returns the group's height.
  float LayoutGroup(const char* field, const std::vector<engine::GameObject*>& items, float top);
  std::vector<engine::GameObject*> m_build;
  std::vector<engine::GameObject*> m_locked;
  std::vector<engine::GameObject*> m_owned;
};

}  // namespace vornel
