/*
 * Supplies table texts through a replaceable source and offers the operations that need no record
 * type. The typed loading in the header calls ReadTable, which turns an absent asset into a
 * ConfigError, while ReadText passes the nullopt on.
 */
#include "data/config/ConfigManager.h"

#include <fstream>
#include <sstream>

#include "data/assets/Asset.h"
#include "data/assets/ResConst.h"
#include "data/assets/ResourceManager.h"
#include "data/config/ConfigTables.h"

namespace vornel {

namespace {

// The game's own source: the text asset inside the bundle of `assetPath`, read synchronously;
// the bundle and its objects are unloaded again at once (the records keep what they need).
std::optional<std::string> DefaultTextSource(const std::string& assetPath) {
  ResourceManager& resources = ResourceManager::Instance();
  if (!resources.LoadAssetBundleSync(assetPath)) return std::nullopt;
  std::optional<std::string> text;
  if (auto asset =
          resources.LoadAssetSync<TextAsset>(assetPath, ResConst::GetAssetName(assetPath))) {
    // The text is stored in a string of its own before the bundle is unloaded below, and the asset
    // handle is gone by then too.
    text = asset->Text();
  }
  ResourceManager::UnloadAssetBundle(assetPath, true);
  return text;
}

}  // namespace

ConfigManager::ConfigManager() : m_textSource(DefaultTextSource) {}

void ConfigManager::SetTextSource(TextSource source) {
  // Only later reads use the new source; tables already loaded keep their records.
  Instance().m_textSource = source ? std::move(source) : TextSource(DefaultTextSource);
}

ConfigManager::TextSource ConfigManager::FolderTextSource(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& assetPath) -> std::optional<std::string> {
    const std::filesystem::path relative(assetPath);
    // Asset paths are relative and stay inside the folder.
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    // Compares whole path parts: "Config/../x" is refused, while a name such as "a..b" passes.
    for (const auto& part : relative) {
      if (part == "..") return std::nullopt;
    }
    // Binary mode keeps line ends as they are in the file, so a CR reaches the parser and the
    // checker.
    std::ifstream in(root / (assetPath + ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
  };
}

std::optional<std::string> ConfigManager::ReadText(const std::string& assetPath) {
  return Instance().m_textSource(assetPath);
}

std::string ConfigManager::ReadTable(std::string_view typeName) const {
  const std::string assetPath = std::string(RESOURCE_BASE_PATH) + std::string(typeName);
  std::optional<std::string> text = m_textSource(assetPath);
  if (!text) {
    throw ConfigError(std::string(typeName), 0, "", "",
                      "table asset \"" + assetPath + "\" not found");
  }
  return std::move(*text);
}

void ConfigManager::CheckOrInitAllConfigs() {
  ForEachConfigType([]<typename T>() { CheckOrInitConfig<T>(); });
}

// A pure look-up that never triggers a load.
bool ConfigManager::IsLoaded(std::string_view typeName) {
  return Instance().s_cfgArrayDict.contains(std::string(typeName));
}

}  // namespace vornel
