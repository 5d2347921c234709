#pragma once

#include <string>

namespace vornel {

// A record of a generic key/value table: a string id and named string values.
class ICfgData {
 public:
  virtual ~ICfgData() = default;
  virtual void InitCfgId(const std::string& id) = 0;
  virtual void InitValue(const std::string& fieldName, const std::string& value) = 0;
  virtual const std::string& GetCfgId() const = 0;
};

}  // namespace vornel
