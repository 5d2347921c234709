/*
 * Turns XML text into a node list and, for the config functions, into a table of Config records.
 * LoadXml fetches the text and hands it to ParseXml; LoadConfig starts at ParseXml with text it is
 * given. A failure at any of these stages comes back as nullopt, so no table is built from a list
 * that could not be read.
 */
#include "data/config/ConfigLoader.h"

#include <memory>

#include "data/config/ConfigManager.h"
#include "engine/Log.h"

namespace vornel {

std::optional<XmlNodeList> ConfigLoader::LoadXml(const std::string& path) {
  engine::Log::Info("读取配置路径{}", path);
  const std::optional<std::string> text = ConfigManager::ReadText(path);
  if (!text) return std::nullopt;
  return ParseXml(*text, path);
}

std::optional<XmlNodeList> ConfigLoader::ParseXml(std::string_view text,
                                                  const std::string& source) {
  auto document = std::make_shared<tinyxml2::XMLDocument>();
  if (document->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    engine::Log::Error("{}:{}: {}", source, document->ErrorLineNum(), document->ErrorStr());
    return std::nullopt;
  }
  const tinyxml2::XMLElement* root = document->FirstChildElement("root");
  if (!root) {
    engine::Log::Error("{}: no <root> element", source);
    return std::nullopt;
  }
  XmlNodeList list;
  for (const tinyxml2::XMLNode* node = root->FirstChild(); node; node = node->NextSibling()) {
    list.nodes.push_back(node);
  }
  // The document owns the nodes, so the list must hold it or its pointers would dangle. Moving the
  // shared_ptr leaves the nodes where they are.
  list.document = std::move(document);
  return list;
}

std::optional<CfgData<Config>> ConfigLoader::LoadConfigData(const std::string& path) {
  const std::optional<XmlNodeList> list = LoadXml(path);
  if (!list) return std::nullopt;
  // Creates an empty table inside the optional, so it can be filled in place.
  std::optional<CfgData<Config>> data(std::in_place);
  data->LoadXml(*list);
  return data;
}

std::optional<CfgData<Config>> ConfigLoader::LoadConfig(std::string_view assetText,
                                                        const std::string& source) {
  const std::optional<XmlNodeList> list = ParseXml(assetText, source);
  if (!list) return std::nullopt;
  std::optional<CfgData<Config>> data(std::in_place);
  data->LoadXml(*list);
  return data;
}

}  // namespace vornel
