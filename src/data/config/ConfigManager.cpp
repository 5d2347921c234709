#include "data/config/ConfigManager.h"

#include <fstream>
#include <sstream>

#include "data/config/ConfigTables.h"

namespace vornel {

namespace {

// Until the bundle loader is wired in, the game has no table source of its own.
std::optional<std::string> DefaultTextSource(const std::string& assetPath) {
  (void)assetPath;
  return std::nullopt;
}

}  // namespace

ConfigManager::ConfigManager() : m_textSource(DefaultTextSource) {}

void ConfigManager::SetTextSource(TextSource source) {
  Instance().m_textSource = source ? std::move(source) : TextSource(DefaultTextSource);
}

ConfigManager::TextSource ConfigManager::FolderTextSource(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& assetPath) -> std::optional<std::string> {
    const std::filesystem::path relative(assetPath);
    // Asset paths are relative and stay inside the folder.
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
      if (part == "..") return std::nullopt;
    }
    std::ifstream in(root / (assetPath + ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
  };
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

bool ConfigManager::IsLoaded(std::string_view typeName) {
  return Instance().s_cfgArrayDict.contains(std::string(typeName));
}

}  // namespace vornel
