#pragma once

#include <string_view>

namespace vornel {

// Result of the analytics package's dependency check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The enumerator's name ("UnavailableMissing"); "Unknown" for values outside the list.
std::string_view DependencyStatusName(DependencyStatus status);

}  // namespace vornel
