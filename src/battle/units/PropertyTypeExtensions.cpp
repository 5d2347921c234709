/*
 * Answers name and notification key lookups for properties from one table indexed by the enum's
 * number. The table is built on the first lookup and then only read. Names are filled in by hand
 * and keys are generated for every index, so a number in range but without a name still has both
 * keys.
 */
#include "battle/units/PropertyTypeExtensions.h"

#include <array>
#include <string>

namespace vornel {

namespace {

struct Names {
  // An entry left empty marks an index that is not listed; IsDefined relies on this, so a new
  // property needs a set line below.
  std::array<std::string_view, PropertyTypesCount> name{};
  // These strings own the text that the returned views point to, so they must not change once
  // built.
  std::array<std::string, PropertyTypesCount> dynamicKey;
  std::array<std::string, PropertyTypesCount> fixedKey;

  Names() {
    const auto set = [this](PropertyTypes e, std::string_view text) {
      name[static_cast<std::size_t>(e)] = text;
    };
    set(PropertyTypes::None, "None");
    set(PropertyTypes::Health_Point, "Health_Point");
    set(PropertyTypes::Attack_Point, "Attack_Point");
    set(PropertyTypes::Defense_Point, "Defense_Point");
    set(PropertyTypes::Magical_Defense_Point, "Magical_Defense_Point");
    set(PropertyTypes::Poise_Point, "Poise_Point");
    set(PropertyTypes::Critical_Level, "Critical_Level");
    set(PropertyTypes::Critical_Resistance_Level, "Critical_Resistance_Level");
    set(PropertyTypes::Critical_Damage, "Critical_Damage");
    set(PropertyTypes::Accuracy_Level, "Accuracy_Level");
    set(PropertyTypes::Dodge_Level, "Dodge_Level");
    set(PropertyTypes::Block_Level, "Block_Level");
    set(PropertyTypes::Weapon_Level, "Weapon_Level");
    set(PropertyTypes::Armor_Level, "Armor_Level");
    set(PropertyTypes::Orname_Level, "Orname_Level");
    set(PropertyTypes::Phisical_Damage_Plus, "Phisical_Damage_Plus");
    set(PropertyTypes::Magical_Damage_Plus, "Magical_Damage_Plus");
    set(PropertyTypes::Attack_Speed_Plus, "Attack_Speed_Plus");
    set(PropertyTypes::Critical_Rate, "Critical_Rate");
    set(PropertyTypes::Critical_ResRate, "Critical_ResRate");
    set(PropertyTypes::Dodge_Rate, "Dodge_Rate");
    set(PropertyTypes::Accuracy_Rate, "Accuracy_Rate");
    set(PropertyTypes::Phisical_Resis, "Phisical_Resis");
    set(PropertyTypes::Magical_Resis, "Magical_Resis");
    set(PropertyTypes::Block_Perfect_Delay, "Block_Perfect_Delay");
    set(PropertyTypes::Stun_Time_Delay, "Stun_Time_Delay");
    for (int i = 0; i < PropertyTypesCount; ++i) {
      dynamicKey[i] = std::to_string(i) + ".d";
      fixedKey[i] = std::to_string(i) + ".f";
    }
  }
};

// The static local lives until the program ends, which keeps handed-out views valid.
const Names& Table() {
  static const Names names;
  return names;
}

// Must pass before any indexing: a negative value cast to size_t would become a huge index.
bool InRange(PropertyTypes e) {
  const auto v = static_cast<int>(e);
  return v >= 0 && v < PropertyTypesCount;
}

}  // namespace

bool PropertyTypeExtensions::IsDefined(PropertyTypes e) {
  // The range test comes first, so the name lookup is skipped for a bad value.
  return InRange(e) && !Table().name[static_cast<std::size_t>(e)].empty();
}

std::string_view PropertyTypeExtensions::Name(PropertyTypes e) {
  return IsDefined(e) ? Table().name[static_cast<std::size_t>(e)] : std::string_view("?");
}

std::string_view PropertyTypeExtensions::DynamicChangeMsg(PropertyTypes e) {
  // Needs only the range, not a name; value 5 gives "5.d".
  return InRange(e) ? std::string_view(Table().dynamicKey[static_cast<std::size_t>(e)])
                    : std::string_view();
}

std::string_view PropertyTypeExtensions::FixedChangeMsg(PropertyTypes e) {
  return InRange(e) ? std::string_view(Table().fixedKey[static_cast<std::size_t>(e)])
                    : std::string_view();
}

}  // namespace vornel
