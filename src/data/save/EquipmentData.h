#pragma once

#include <string_view>

#include "data/save/GemsData.h"
#include "data/save/SerializedDict.h"

namespace vornel {

class EquipmentCfg;

// Named per-piece values; the keys of EquipmentData::keyValues are the member names.
enum class eEquipmentProperty : int {
  rare = 9,
  value = 10,
  variation = 11,
  valuePerLv = 12,
  valuePerLvVariation = 13,
};

// One piece of equipment. A piece with every field zero or empty is an empty slot.
struct EquipmentData {
  static constexpr int MaxRarity = 4;

  int ID = 0;     // unique among the player's pieces
  int CfgID = 0;  // EquipmentCfg id
  // Named values of the piece: "Init" and the eEquipmentProperty names ("rare", ...).
  SerializedString2Int keyValues;
  int Level = 0;
  // Inlaid gems by socket index (0-based). Files that keyed a socket by its gem's id are read
  // back by EquipmentSystem, which moves such a gem into a free socket.
  SerializedGemsData dicGems;
  SerializedInt2Int plusProperty;  // extra property type -> value

  EquipmentData() = default;
  // A new piece of `cfg` with identity `id`: level 0, a rolled rarity (60/20/10/7/3 %) and as
  // many bonus properties as its rarity, drawn without repeats. Uses the shared random source.
  EquipmentData(const EquipmentCfg& cfg, int id);

  // keyValues[name of p], 0 when absent.
  int GetProperty(eEquipmentProperty p) const;
  void SetProperty(eEquipmentProperty p, int value);
  int Rare() const { return GetProperty(eEquipmentProperty::rare); }

  // Rolls the bonus properties again for the current rarity: for each point of rarity one
  // EquipPlusPropertyCfg row for the piece's slot, never the same row twice, with an amount
  // uniform in [Min, Max]. Stops early when the rows run out; a missing config gives none.
  void FreshPlusProperty();

  // Rarity for a draw r in [0, 100): 4 above 96, 3 above 89, 2 above 79, 1 above 59, else 0.
  static int RareForRoll(int r);
  static std::string_view PropertyName(eEquipmentProperty p);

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
