#pragma once

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;
struct EquipmentData;

// One piece: its values, bonuses and gem sockets. A worn piece can be upgraded (up to level 40,
// within the training of its slot) and taken off; a backpack piece can be sold or worn.
class EquipmentInfoUI : public BoundUI {
 public:
  static constexpr int kSocketCount = 3;

  // Shows the piece with `pieceId`, as worn or from the backpack.
  void SetUp(int pieceId, bool isEquip);
  int PieceId() const { return m_pieceId; }

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

  void OnClickUpgrade();
  void OnClickUnload();
  void OnClickSell();
  void OnClickEquip();

 private:
  EquipmentData* Piece() const;
  int SlotOf(const EquipmentData& piece) const;
  void ShowSockets();
  void ShowBonuses(const EquipmentData& piece);
  void OnFreshGems(MsgData&) { ShowSockets(); }

  int m_pieceId = 0;
  bool m_isEquip = false;
};

}  // namespace vornel
