/*
 * Turns one equipment piece, or a bare config row, into the numbers and texts that are shown or
 * charged. The constructor looks up the config row once, and the getters combine that row with the
 * piece's level and rarity when there is a piece. Rarity is the shared step: the frame, value,
 * upgrade price and rarity text all depend on its clamped result. No result is cached, so a level
 * raised on the piece shows in the next call.
 */
#include "progression/EquipmentDataReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/save/EquipmentData.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "progression/TrainingSystem.h"

namespace vornel {

EquipmentDataReader::EquipmentDataReader(const EquipmentData& data)
    : m_data(&data), m_cfg(ConfigManager::GetConfigByID<EquipmentCfg>(data.CfgID)) {}

EquipmentDataReader::EquipmentDataReader(int cfgId)
    : m_cfg(ConfigManager::GetConfigByID<EquipmentCfg>(cfgId)) {}

int EquipmentDataReader::Rarity() const {
  const int rare = m_data != nullptr ? m_data->Rare() : (m_cfg != nullptr ? m_cfg->Rare : 0);
  // The clamp keeps the result a valid index into the five-entry tables, whatever number the save
  // or the config row holds.
  return std::clamp(rare, 0, EquipmentData::MaxRarity);
}

std::string EquipmentDataReader::Name() const {
  return m_cfg != nullptr ? TextManager::GetText(m_cfg->Name) : std::string();
}

std::string EquipmentDataReader::Desc() const {
  return m_cfg != nullptr ? TextManager::GetText(m_cfg->Desc) : std::string();
}

std::string EquipmentDataReader::Icon() const {
  return m_cfg != nullptr ? m_cfg->Icon : std::string();
}

int EquipmentDataReader::BuildCount() const {
  return m_cfg != nullptr ? m_cfg->BuildCount : 0;
}

int EquipmentDataReader::PropertyType() const {
  return m_cfg != nullptr ? m_cfg->Property : 0;
}

int EquipmentDataReader::EquipType() const {
  return m_cfg != nullptr ? m_cfg->Type : 0;
}

std::string EquipmentDataReader::RareFrame() const {
  return rareFrame[static_cast<std::size_t>(Rarity())];
}

int EquipmentDataReader::Value() const {
  return GetValue(m_data != nullptr ? m_data->Level : PreviewLevel);
}

int EquipmentDataReader::GetValue(int lv) const {
  if (m_cfg == nullptr) return 0;
  const float multiplier =
      m_data != nullptr ? 1.0f + rareUps[static_cast<std::size_t>(Rarity())] : 1.0f;
  const int half = (lv - 1) / 2;  // toward zero: 0 for levels 0 and 1
  // Growth steps up every second level. Level 5 with UpRate 0.5 gives half 2 and growth 2.0; with
  // UpBaseValue 3 and Value 20, inner is 3 x 5 x 2 + 20 = 50. Level 6 has the same growth.
  const float growth = m_cfg->UpRate * static_cast<float>(half) + 1.0f;
  const float inner =
      m_cfg->UpBaseValue * static_cast<float>(lv) * growth + static_cast<float>(m_cfg->Value);
  // Rounded up from the single-precision product, as stored values and prices expect:
  // 1.2 x 50 is 60.000002 there and so gives 61.
  return static_cast<int>(std::ceil(multiplier * inner));
}

int EquipmentDataReader::SellPrice() const {
  if (m_cfg == nullptr) return 0;
  const int level = m_data != nullptr ? m_data->Level : 0;
  return m_cfg->Price * (level + 1);
}

std::optional<int> EquipmentDataReader::UpgradePrice() const {
  if (m_data == nullptr || m_cfg == nullptr) return std::nullopt;
  // Type comes from the config table, so it is range-checked before it is used as an index.
  if (m_cfg->Type < 0 || m_cfg->Type >= static_cast<int>(equipmentTypeIdList.size())) {
    engine::Log::Error("未找到训练id{}", m_cfg->Type);
    return std::nullopt;
  }
  // Type 1 at level 3 reads row 2101 + 3 = 2104; types 1 to 3 share one price list.
  const int row = equipmentTypeIdList[static_cast<std::size_t>(m_cfg->Type)] + m_data->Level;
  const TraningCfg* training = ConfigManager::GetConfigByID<TraningCfg>(row);
  if (training == nullptr) {
    engine::Log::Error("未找到训练id{}", row);
    return std::nullopt;
  }
  // Multiplied in this order and divided once; 64 bits so a large table price cannot wrap.
  const std::int64_t price = static_cast<std::int64_t>(priceOff) * training->Price *
                             rarePrice[static_cast<std::size_t>(Rarity())] / 10000;
  // Two percentages explain the division by 10000: a row Price of 99 at rarity 1 gives 80 x 99 x
  // 115 / 10000 = 91.08, cut to 91.
  return static_cast<int>(price);
}

int EquipmentDataReader::PropertyTextId() const {
  return 160000 + 10 * PropertyType();
}

int EquipmentDataReader::RareTextId() const {
  return 170000 + 10 * Rarity();
}

bool EquipmentDataReader::CanUpgrade(const TrainingSystem& training) const {
  const int level = m_data != nullptr ? m_data->Level : 0;
  return training.EquipmentCanUp(EquipType(), level);
}

bool EquipmentDataReader::IsMaxLevel() const {
  return m_data != nullptr && m_data->Level >= MaxLevel;
}

}  // namespace vornel
