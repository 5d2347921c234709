#pragma once

#include "battle/units/PropertyTypes.h"

#include <string_view>

namespace vornel {

// Names and notification keys of properties. Every key is a static string, so posting a
// change never builds one.
struct PropertyTypeExtensions {
  // True for a value listed in PropertyTypes (None included).
  static bool IsDefined(PropertyTypes e);
  // Health_Point and Poise_Point: the two properties with a current value.
  static bool IsDynamic(PropertyTypes e) {
    return e == PropertyTypes::Health_Point || e == PropertyTypes::Poise_Point;
  }
  // The enumerator's name ("Health_Point"); "?" for a value that is not listed.
  static std::string_view Name(PropertyTypes e);
  // "<n>.d": a change of the current value (health "1.d", poise "5.d"). Empty for values
  // outside 0 .. PropertyTypesCount - 1.
  static std::string_view DynamicChangeMsg(PropertyTypes e);
  // "<n>.f": a change of the property's value (maximum poise "5.f"). Empty when out of range.
  static std::string_view FixedChangeMsg(PropertyTypes e);
};

}  // namespace vornel
