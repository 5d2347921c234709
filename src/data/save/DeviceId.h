#pragma once

#include <string>

namespace vornel {

// This device's identifier as written into new save records. It is derived from the machine id
// through a one-way hash scoped to this game, so the raw machine id never reaches a file.
class DeviceId {
 public:
  // Computed once per process; "unknown-device" when the machine has no readable id.
  static const std::string& Get();
  // The identifier for a given machine id text (exposed for tests).
  static std::string FromMachineId(const std::string& machineId);
};

}  // namespace vornel
