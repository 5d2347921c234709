#pragma once

#include <map>
#include <vector>

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/BackPackSaveData.h"
#include "data/save/EquipmentSaveData.h"

namespace vornel {

// Worn equipment (six slots), the backpack of unworn pieces (100 at most), fragments per
// equipment config and item counts; and the two property sums of the worn pieces that the
// battle adds to the player's role.
//
// Pointers to pieces stay valid until the next change of the backpack or the slots.
class EquipmentSystem : public corvid::common::container::Aspect,
                        public corvid::common::structures::IStart {
 public:
  static constexpr int BackpackCapacity = 100;
  static constexpr int GemSocketCount = 3;  // socket indices 0..2 of every piece
  static constexpr int SweepTicketId = 1000;
  static constexpr int UI_HasGet = 131044;
  static constexpr int UI_EquipFrame = 131046;
  static constexpr int UI_SucEquipmentUp = 180011;

  enum eEquipmentType { weapon = 0, helmet = 1, armor = 2, boots = 3, ring = 4, necklace = 5 };

  // Loads both records. A new player wears a fresh piece of the default weapon (100); pieces of
  // config ids no longer in the tables are migrated to (id / 100) x 100 with rarity id % 100;
  // gems stored under their gem id instead of a socket are moved into free sockets. Then the
  // sums are rebuilt and both records saved.
  void OnStart() override;

  // ---- Slots and backpack ----
  // The worn piece, or null when the slot is empty or its config id names no EquipmentCfg.
  EquipmentData* GetEqiupment(int slot);
  const EquipmentData* GetEqiupment(int slot) const;
  bool IsEmpty(int slot) const { return GetEqiupment(slot) == nullptr; }
  std::array<EquipmentData, EquipmentSaveData::kSlotCount>& GetHasBeenEquipments() {
    return equipmentData.Equipments;
  }
  SerializedInt2EquipmentData& GetEquipments() { return backPackData.Equipments; }
  // Backpack pieces whose config Type is `type`, in backpack order.
  std::vector<EquipmentData*> GetEquipments(int type);
  bool HasSpace() const;
  bool HasEquipment(int id) const { return backPackData.Equipments.ContainsKey(id); }
  // A piece by ID, in the backpack or worn; null when the player has none.
  EquipmentData* FindEquipment(int id);

  // Wears backpack piece `id` in `slot`, taking off what the slot held first (refused, with its
  // warning, when the backpack has no room for it).
  void EquipmentSet(int slot, int id);
  // Takes the slot's piece off into the backpack. NOT_ENOUGH_BACKPACK_SPACE when full. True
  // when a piece was moved.
  bool EquipmentUnload(int slot);
  // Sells a backpack piece for its SellPrice; its gems go back to the gem bag first.
  void EquipmentSell(int id);
  // Removes a backpack piece; sends CALLBACK_FRESH_BACKPACK; saves the backpack.
  void EquipmentRemove(int id);
  // One level up for its UpgradePrice in gold (NOT_ENOUGH_GOLD when short). Checks neither the
  // level cap nor the training gate: the screens do.
  void EquipmentPlus(EquipmentData& data);

  // ---- Creation ----
  // Adds fragments; saves; with showInfo the gain notice.
  void EquipmentFrameGet(int id, int count, bool showInfo);
  int GetFrameNum(int id) const;
  SerializedInt2Int& GetEquipmentFrames() { return backPackData.EquipmentFrames; }
  // Builds a piece from BuildCount fragments: null with NOT_ENOUGH_EQUIPMENTFRAMES or
  // NOT_ENOUGH_BACKPACK_SPACE (nothing spent), or with a log line for an unknown config.
  EquipmentData* EquipmentBuild(int id);
  // A new piece into the backpack (a full backpack only logs; callers check HasSpace first).
  EquipmentData* EquipmentGet(int id);

  // ---- Items ----
  void AddItem(int id, int count);
  int GetItemNum(int id) const;
  // Whether `count` of the item are held; with isRemove they are also taken.
  bool CheckRemoveItem(int id, int count, bool isRemove);

  // ---- Gems ----
  // Puts `gem` into free socket `index` of piece `id` (backpack first, then worn pieces).
  void GemsInlay(int id, const GemsData& gem, int index);
  // Takes the gem out of socket `index` of piece `id`.
  void GemsUnload(int id, int index);

  // ---- Property sums of the worn pieces ----
  // Main values, bonuses (flat or per mille by their EquipPlusPropertyCfg row) and the gems'
  // GemsCfg Attribute [property, amount per level] x gem level.
  void FreshEquipmentProperty();
  int GetProperty(int type) const;
  int GetPercProperty(int type) const;
  void AddProperty(int id, int value) { Propertys[id] += value; }
  void AddPercProperty(int id, int value) { PercPropertys[id] += value; }

  void Save();

  // Gems found at start-up in a piece with no free socket left; the gem system takes them
  // back into the bag when it starts.
  std::vector<GemsData> TakeStrayGems();

  EquipmentSaveData equipmentData;
  BackPackSaveData backPackData;
  std::map<int, int> Propertys;      // property -> flat sum
  std::map<int, int> PercPropertys;  // property -> per-mille sum

 private:
  int NextPieceId() const;
  void MigrateOldConfig(EquipmentData& piece);
  void ReadGemSockets(EquipmentData& piece);
  void AddPieceProperties(const EquipmentData& piece);
  void SaveBackPack();

  std::vector<GemsData> m_strayGems;
};

}  // namespace vornel
