#pragma once

#include <array>
#include <optional>
#include <string>

namespace vornel {

class EquipmentCfg;
class TrainingSystem;
struct EquipmentData;

// Every shown or priced number of a piece, or of a bare config for previews of unbuilt pieces.
// Holds no copy: the piece must outlive the reader.
class EquipmentDataReader {
 public:
  static constexpr std::array<int, 5> rarePrice = {100, 115, 130, 145, 160};  // percent
  static constexpr int priceOff = 80;                                         // percent
  static constexpr std::array<const char*, 5> rareFrame = {
      "Common/equipment_level_bottom01", "Common/equipment_level_bottom02",
      "Common/equipment_level_bottom03", "Common/equipment_level_bottom04",
      "Common/equipment_level_bottom05"};
  // Slot -> first training row of its upgrade price list.
  static constexpr std::array<int, 6> equipmentTypeIdList = {2001, 2101, 2101, 2101, 2201, 2201};
  // Rarity -> value bonus, single precision as the prices were balanced with it.
  static constexpr std::array<float, 5> rareUps = {0.0f, 0.1f, 0.2f, 0.4f, 0.8f};
  static constexpr int MaxLevel = 40;
  static constexpr int PreviewLevel = 40;  // a bare config previews its top level

  explicit EquipmentDataReader(const EquipmentData& data);
  explicit EquipmentDataReader(int cfgId);
  virtual ~EquipmentDataReader() = default;

  const EquipmentData* Data() const { return m_data; }
  // Null when the config id names no EquipmentCfg row; every number below is then 0.
  const EquipmentCfg* Cfg() const { return m_cfg; }

  virtual std::string Name() const;
  virtual std::string Desc() const;
  virtual std::string Icon() const;
  virtual int BuildCount() const;
  virtual int PropertyType() const;
  virtual int EquipType() const;
  virtual std::string RareFrame() const;
  // The main property: ceiling of (1 + rareUps[rarity]) x (UpBaseValue x L x (UpRate x
  // ((L - 1) / 2) + 1) + Value) in single precision. A bare config: L = 40, no rarity bonus.
  virtual int Value() const;
  // Value at level `lv`; the rarity bonus only with a piece.
  virtual int GetValue(int lv) const;
  // Price x (Level + 1).
  virtual int SellPrice() const;
  // 80 x training row Price x rarePrice[rarity] / 10000, truncated; the row is the slot's first
  // row + Level. Nullopt (logged "未找到训练id" + id) without a piece or a row.
  virtual std::optional<int> UpgradePrice() const;
  virtual int PropertyTextId() const;
  virtual int RareTextId() const;

  // The piece's level stays below the training level of its slot group.
  bool CanUpgrade(const TrainingSystem& training) const;
  bool IsMaxLevel() const;

  int Rarity() const;  // the piece's rarity (clamped to 0..4), or the config's Rare

 private:
  const EquipmentData* m_data = nullptr;
  const EquipmentCfg* m_cfg = nullptr;
};

}  // namespace vornel
