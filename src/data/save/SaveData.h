#pragma once

#include <string>

#include "data/save/DeviceId.h"

namespace vornel {

// Base of every save record. `key` is the device's identifier when the record was created and
// `DataId` the format id, set to kFormatId on every save; neither is checked on load.
struct SaveData {
  static constexpr int kFormatId = 1;

  std::string key = DeviceId::Get();
  int DataId = 0;

  template <typename B>
  void Bind(B& b) {
    b("key", key);
    b("DataId", DataId);
  }

  bool operator==(const SaveData&) const = default;
};

}  // namespace vornel
