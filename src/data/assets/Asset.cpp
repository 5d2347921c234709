/*
 * Turns raw entry bytes into an asset object: JSON is parsed at creation, while text and other
 * bytes are moved in as they are.
 */
#include "data/assets/Asset.h"
#include "engine/assets/JsonLimits.h"

#include <stdexcept>

namespace vornel {

std::shared_ptr<Asset> Asset::Create(std::string name, std::string path, std::string type,
                                     std::string bytes) {
  if (type == "json") {
    nlohmann::ordered_json json;
    // Nesting is checked on the raw text, so a document that is too deep never reaches the parser.
    if (const auto tooDeep = engine::JsonLimits::CheckDepth(bytes)) {
      throw std::runtime_error(path + "." + type + ": " + *tooDeep);
    }
    try {
      json = nlohmann::ordered_json::parse(bytes);
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(path + "." + type + ": " + e.what());
    }
    return std::make_shared<JsonAsset>(std::move(name), std::move(path), std::move(type),
                                       std::move(bytes), std::move(json));
  }
  // The match is exact, so "TXT" would become a BytesAsset.
  if (type == "txt" || type == "csv") {
    return std::make_shared<TextAsset>(std::move(name), std::move(path), std::move(type),
                                       std::move(bytes));
  }
  return std::make_shared<BytesAsset>(std::move(name), std::move(path), std::move(type),
                                      std::move(bytes));
}

std::string JsonAsset::Kind() const {
  // After Destroy the document is null, not an object, so the kind is then "".
  if (!m_json.is_object()) return {};
  auto it = m_json.find("type");
  if (it == m_json.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

}  // namespace vornel
