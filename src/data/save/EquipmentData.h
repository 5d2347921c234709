#pragma once

#include "data/save/GemsData.h"
#include "data/save/SerializedDict.h"

namespace vornel {

// One piece of equipment. A piece with every field zero or empty is an empty slot.
struct EquipmentData {
  int ID = 0;     // unique among the player's pieces
  int CfgID = 0;  // EquipmentCfg id
  // Named values of the piece: "Init" and the eEquipmentProperty names ("rare", ...).
  SerializedString2Int keyValues;
  int Level = 0;
  SerializedGemsData dicGems;      // inlaid gems by gem id
  SerializedInt2Int plusProperty;  // extra property type -> value

  template <typename B>
  void Bind(B& b) {
    b("ID", ID);
    b("CfgID", CfgID);
    b("keyValues", keyValues);
    b("Level", Level);
    b("dicGems", dicGems);
    b("plusProperty", plusProperty);
  }

  bool operator==(const EquipmentData&) const = default;
};

}  // namespace vornel
