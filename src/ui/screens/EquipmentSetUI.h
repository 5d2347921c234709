#pragma once

#include <vector>

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;

// One slot: the backpack pieces that fit it, the piece worn there, and a panel for the chosen
// piece with its upgrade and its equip or unload button.
class EquipmentSetUI : public BoundUI {
 public:
  static constexpr const char* kGridItem = "System/UI/Items/GridItem";
  static constexpr int kSelectText = 130006;  // UI_SelectEquip

  void SetUp(int slot);
  // Chooses a piece for the panel (0: none).
  void Choose(int pieceId);
  int Slot() const { return m_slot; }
  int Chosen() const { return m_chosen; }

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void ShowPanel();
  void OnFreshList(MsgData&) { Refresh(); }
  void OnUnlockSlot(MsgData&) { Choose(0); }

  int m_slot = 0;
  int m_chosen = 0;
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel
