#pragma once

#include "battle/units/PropertyTypes.h"

namespace vornel {

// A property bonus as the tables and equipment carry it: a base amount and a per-mille
// amount of one property.
struct PropertyData {
  PropertyTypes PropertyType = PropertyTypes::None;
  int BaseValue = 0;
  int PercValue = 0;
};

}  // namespace vornel
