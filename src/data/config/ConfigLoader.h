#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/config/CfgData.h"
#include "data/config/Config.h"
#include "data/config/XmlNodeList.h"

namespace vornel {

// Reads generic key/value tables from XML text assets (through ConfigManager's text source).
class ConfigLoader {
 public:
  // Logs "读取配置路径" + path, reads the asset and returns the child nodes of its <root>
  // element. nullopt when the asset is missing; malformed XML or a missing <root> is logged
  // with the path and line and also gives nullopt.
  static std::optional<XmlNodeList> LoadXml(const std::string& path);
  // The same for XML text at hand; `source` names it in messages.
  static std::optional<XmlNodeList> ParseXml(std::string_view text, const std::string& source);

  static std::optional<CfgData<Config>> LoadConfigData(const std::string& path);
  static std::optional<CfgData<Config>> LoadConfig(std::string_view assetText,
                                                   const std::string& source = "config");
};

}  // namespace vornel
