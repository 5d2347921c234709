/*
 * Rolls and stores the named values of an equipment piece. The constructor draws a rarity, which
 * then sets how many bonus properties are drawn. Getters and setters share one string-keyed map,
 * so an enum value is turned into its name first.
 */
#include "data/save/EquipmentData.h"

#include <string>
#include <vector>

#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/services/Random.h"

namespace vornel {

EquipmentData::EquipmentData(const EquipmentCfg& cfg, int id) : ID(id), CfgID(cfg.ID) {
  keyValues["Init"] = 1;
  // Must come before FreshPlusProperty, which reads the rarity as its number of draws.
  SetProperty(eEquipmentProperty::rare, RareForRoll(engine::Random::Range(0, 100)));
  FreshPlusProperty();
}

// Tests run from the highest bound down: 90 gives 3, 60 gives 1, 59 gives 0.
int EquipmentData::RareForRoll(int r) {
  if (r > 96) return 4;
  if (r > 89) return 3;
  if (r > 79) return 2;
  if (r > 59) return 1;
  return 0;
}

std::string_view EquipmentData::PropertyName(eEquipmentProperty p) {
  switch (p) {
    case eEquipmentProperty::rare:
      return "rare";
    case eEquipmentProperty::value:
      return "value";
    case eEquipmentProperty::variation:
      return "variation";
    case eEquipmentProperty::valuePerLv:
      return "valuePerLv";
    case eEquipmentProperty::valuePerLvVariation:
      return "valuePerLvVariation";
  }
  return "";
}

int EquipmentData::GetProperty(eEquipmentProperty p) const {
  const int* value = keyValues.Find(std::string(PropertyName(p)));
  return value != nullptr ? *value : 0;
}

void EquipmentData::SetProperty(eEquipmentProperty p, int value) {
  keyValues[std::string(PropertyName(p))] = value;
}

void EquipmentData::FreshPlusProperty() {
  // Cleared before the lookup, so an unknown CfgID leaves no old bonuses.
  plusProperty.Clear();
  const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(CfgID);
  if (cfg == nullptr) return;
  std::vector<const EquipPlusPropertyCfg*> candidates;
  for (const EquipPlusPropertyCfg& row : ConfigManager::GetConfigList<EquipPlusPropertyCfg>()) {
    for (int type : row.Types) {
      if (type == cfg->Type) {
        candidates.push_back(&row);
        // A row that lists the type twice is still one candidate.
        break;
      }
    }
  }
  for (int i = 0; i < Rare() && !candidates.empty(); ++i) {
    const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
    const EquipPlusPropertyCfg* row = candidates[static_cast<std::size_t>(pick)];
    candidates.erase(candidates.begin() + pick);
    // Range leaves out its upper bound, hence the + 1: Min 5 and Max 8 draw from 5 to 8.
    plusProperty[row->Property] = engine::Random::Range(row->Min, row->Max + 1);
  }
}

}  // namespace vornel
