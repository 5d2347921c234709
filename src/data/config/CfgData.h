#pragma once

#include <tinyxml2.h>

#include <concepts>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/config/ICfgData.h"
#include "data/config/XmlNodeList.h"
#include "engine/Log.h"

namespace vornel {

// A generic key/value table: id -> record, in the order the records were added.
template <typename T>
requires std::derived_from<T, ICfgData> && std::default_initializable<T>
class CfgData {
 public:
  // `keyName` is the XML attribute that holds each record's id.
  explicit CfgData(std::string keyName = "id") : KeyName(std::move(keyName)) {}

  const std::string KeyName;

  // One record per element: every attribute becomes a value, the `KeyName` attribute the id.
  // An element without that attribute, or whose id is taken already, is logged and skipped.
  void LoadXml(const XmlNodeList& list) {
    for (const tinyxml2::XMLNode* node : list.nodes) {
      const tinyxml2::XMLElement* element = node->ToElement();
      if (!element) continue;
      T record;
      for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        record.InitValue(a->Name(), a->Value());
      }
      const char* id = element->Attribute(KeyName.c_str());
      if (!id) {
        engine::Log::Error("<{}> on line {} has no \"{}\" attribute; skipped", element->Name(),
                           element->GetLineNum(), KeyName);
        continue;
      }
      record.InitCfgId(id);
      Add(std::move(record), element->GetLineNum());
    }
  }

  // Row 0 names the fields (cells with an empty name are not read); every later row whose first
  // cell is neither "" nor " " becomes a record with that cell as its id.
  void LoadRows(const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty()) return;
    const std::vector<std::string>& names = rows[0];
    for (size_t r = 1; r < rows.size(); ++r) {
      const std::vector<std::string>& row = rows[r];
      if (row.empty() || row[0].empty() || row[0] == " ") continue;
      T record;
      for (size_t i = 0; i < row.size() && i < names.size(); ++i) {
        if (!names[i].empty()) record.InitValue(names[i], row[i]);
      }
      record.InitCfgId(row[0]);
      Add(std::move(record), static_cast<int>(r) + 1);
    }
  }

  // The record of `id`. An absent id logs "不存在参数:" + id and throws std::out_of_range.
  const T& GetCfgData(const std::string& id) const {
    const auto found = m_records.find(id);
    if (found == m_records.end()) {
      engine::Log::Error("不存在参数:{}", id);
      throw std::out_of_range("no config with id \"" + id + "\"");
    }
    return found->second;
  }
  bool ContainsCfg(const std::string& id) const { return m_records.contains(id); }
  const std::vector<std::string>& Keys() const { return m_order; }
  std::vector<const T*> Values() const {
    std::vector<const T*> values;
    values.reserve(m_order.size());
    for (const std::string& id : m_order) values.push_back(&m_records.at(id));
    return values;
  }
  // Nothing happens for an absent id.
  void Remove(const std::string& id) {
    if (m_records.erase(id) == 0) return;
    std::erase(m_order, id);
  }

 private:
  void Add(T&& record, int line) {
    const std::string id = record.GetCfgId();
    if (m_records.contains(id)) {
      engine::Log::Error("line {}: id \"{}\" is already used; the first record is kept", line, id);
      return;
    }
    m_records.emplace(id, std::move(record));
    m_order.push_back(id);
  }

  std::unordered_map<std::string, T> m_records;
  std::vector<std::string> m_order;
};

}  // namespace vornel
