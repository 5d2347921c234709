#pragma once

#include <map>
#include <string>

#include "data/config/ICfgData.h"

namespace vornel {

// A generic key/value record: an id and a map field name -> value.
class Config : public ICfgData {
 public:
  void InitCfgId(const std::string& id) override { _id = id; }
  // Adds the pair; a second value for a field already present is not added and logs
  // "存在相同id" + field name.
  void InitValue(const std::string& fieldName, const std::string& value) override;
  const std::string& GetCfgId() const override { return _id; }

  // The value of a field. An absent field logs "不存在参数：" + name and throws
  // std::out_of_range.
  const std::string& GetData(const std::string& fieldName) const;
  bool HasData(const std::string& fieldName) const { return m_values.contains(fieldName); }

 private:
  std::string _id;
  std::map<std::string, std::string> m_values;
};

}  // namespace vornel
