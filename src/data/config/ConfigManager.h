#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Manager.h"
#include "data/config/ConfigList.h"
#include "data/config/ConfigParser.h"

namespace vornel {

// The registry of content tables. A table is loaded on the first look-up of its record type,
// from the text asset "Config/" + type name, and then kept unchanged: every caller shares the
// same read-only records. A table that is missing or holds bad data throws ConfigError (table,
// line, column, cell) and stays unloaded; nothing half-read is ever kept.
class ConfigManager : public Manager<ConfigManager> {
  friend class Singleton<ConfigManager>;

 public:
  static constexpr std::string_view RESOURCE_BASE_PATH = "Config/";

  // Gives the text of an asset path ("Config/BuffCfg"), or nullopt when there is no such asset.
  using TextSource = std::function<std::optional<std::string>(const std::string& assetPath)>;

  // Replaces where table texts come from (tests, tools); an empty function restores the
  // default, which reads the asset bundles through ResourceManager.
  static void SetTextSource(TextSource source);
  // A source reading "<root>/<assetPath>.txt" from plain files (the layout of assets/).
  static TextSource FolderTextSource(std::filesystem::path root);
  // The text of any asset path through the current source; nullopt when it is missing.
  static std::optional<std::string> ReadText(const std::string& assetPath);

  // Loads the table of T unless it is loaded already. Throws ConfigError.
  template <typename T>
  static void CheckOrInitConfig();
  // All records in file order (loads first).
  template <typename T>
  static ConfigList<T> GetConfigList();
  // The record with that ID, or nullptr (loads first).
  template <typename T>
  static const T* GetConfigByID(int id);
  // Whether a record with that ID exists (loads first).
  template <typename T>
  static bool CheckConfigByID(int id);

  // Loads every table of the game, so a broken one stops the boot with its reason.
  static void CheckOrInitAllConfigs();
  static bool IsLoaded(std::string_view typeName);

 private:
  ConfigManager();

  std::string ReadTable(std::string_view typeName) const;

  // Type name -> records in file order; type name -> ID -> record (keyed types only). Held by
  // the instance rather than as statics so tests can drop every table with ResetInstance().
  std::unordered_map<std::string, std::vector<std::unique_ptr<BaseResData>>> s_cfgArrayDict;
  std::unordered_map<std::string, std::unordered_map<int, const BaseResData*>> s_cfgDict;
  TextSource m_textSource;
};

template <typename T>
void ConfigManager::CheckOrInitConfig() {
  ConfigManager& self = Instance();
  const std::string name(T::TableName());
  if (self.s_cfgArrayDict.contains(name)) return;
  ParsedTable<T> parsed = ConfigParser::ParseTable<T>(self.ReadTable(name));
  std::vector<std::unique_ptr<BaseResData>> records;
  records.reserve(parsed.records.size());
  std::unordered_map<int, const BaseResData*> byId;
  for (auto& record : parsed.records) {
    if (T::HasKey) byId.emplace(record->ID, record.get());
    records.push_back(std::move(record));
  }
  if (T::HasKey) self.s_cfgDict[name] = std::move(byId);
  self.s_cfgArrayDict.emplace(name, std::move(records));
}

template <typename T>
ConfigList<T> ConfigManager::GetConfigList() {
  CheckOrInitConfig<T>();
  return ConfigList<T>(&Instance().s_cfgArrayDict.at(std::string(T::TableName())));
}

template <typename T>
const T* ConfigManager::GetConfigByID(int id) {
  CheckOrInitConfig<T>();
  const auto table = Instance().s_cfgDict.find(std::string(T::TableName()));
  if (table == Instance().s_cfgDict.end()) return nullptr;
  const auto found = table->second.find(id);
  return found == table->second.end() ? nullptr : static_cast<const T*>(found->second);
}

template <typename T>
bool ConfigManager::CheckConfigByID(int id) {
  return GetConfigByID<T>(id) != nullptr;
}

}  // namespace vornel
