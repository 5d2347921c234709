/*
 * Holds the current language and serves table texts in it. InitializeManager loads the table and
 * should run before InitTextManager, whose refresh can make labels ask for texts. Both
 * InitTextManager and SetLanguageType store the language and then call the registered listeners.
 */
#include "data/text/TextManager.h"

#include <vector>

#include "data/config/ConfigManager.h"
#include "data/config/TextCfg.h"
#include "data/text/SystemLanguage.h"
#include "engine/Log.h"
#include "engine/services/Prefs.h"

namespace vornel {

void TextManager::InitializeManager(engine::Behaviour* host) {
  (void)host;
  ConfigManager::CheckOrInitConfig<TextCfg>();
}

void TextManager::InitTextManager() {
  if (engine::Prefs::HasKey(kLanguagePrefKey)) {
    // The number is not range-checked: a stored 9 is kept, and GetText then falls to the en
    // column.
    m_languageType = static_cast<LanguageType>(engine::Prefs::GetInt(kLanguagePrefKey));
    engine::Prefs::SetInt(kLanguagePrefKey, static_cast<int>(m_languageType));
  } else {
    const std::string system = m_systemLanguage ? m_systemLanguage() : SystemLanguage::Device();
    m_languageType = SystemLanguage::ToLanguageType(system);
    engine::Prefs::SetInt(kLanguagePrefKey, static_cast<int>(m_languageType));
    engine::Log::Info("设置当前语言类型{}", LanguageTypeName(m_languageType));
  }
  RefreshLabels();
}

std::string TextManager::GetText(int id) {
  const TextCfg* row = ConfigManager::GetConfigByID<TextCfg>(id);
  if (!row) return "缺少文本:" + std::to_string(id);
  switch (Instance().m_languageType) {
    case LanguageType::cn:
      return row->cn;
    case LanguageType::tcn:
      return row->tcn;
    case LanguageType::gcn:
      return row->gcn;
    case LanguageType::jp:
      return row->jp;
    default:
      return row->en;
  }
}

std::string TextManager::ExpandLineBreaks(std::string text) {
  size_t at = 0;
  while ((at = text.find("\\n", at)) != std::string::npos) {
    text.replace(at, 2, "\n");
    // Steps past the inserted break. With a, backslash, n, b the match is at 1, two characters
    // become one, and the search resumes at 2, on b.
    ++at;
  }
  return text;
}

std::string TextManager::GetMitiLineText(int id) {
  return ExpandLineBreaks(GetText(id));
}

LanguageType TextManager::GetLanguageType() {
  return Instance().m_languageType;
}

void TextManager::SetLanguageType(LanguageType language) {
  TextManager& self = Instance();
  // Set before the refresh, so listeners that call GetText read the new language.
  self.m_languageType = language;
  engine::Prefs::SetInt(kLanguagePrefKey, static_cast<int>(language));
  self.RefreshLabels();
}

const char* TextManager::FontFor(LanguageType language) {
  return language == LanguageType::cn ? kCnFont : kEuFont;
}

int TextManager::AddRefreshListener(std::function<void()> refresh) {
  TextManager& self = Instance();
  // Handles only count up from 1 and are not reused, so removing an old handle cannot drop a newer
  // listener.
  const int handle = self.m_nextListener++;
  self.m_refreshListeners.emplace(handle, std::move(refresh));
  return handle;
}

void TextManager::RemoveRefreshListener(int handle) {
  Instance().m_refreshListeners.erase(handle);
}

void TextManager::SetSystemLanguageSource(std::function<std::string()> source) {
  Instance().m_systemLanguage = std::move(source);
}

void TextManager::RefreshLabels() {
  // A label may unbind itself while refreshing; walk a snapshot of the handles.
  std::vector<int> handles;
  for (const auto& [handle, refresh] : m_refreshListeners) handles.push_back(handle);
  for (int handle : handles) {
    // Looked up again because an earlier callback may have removed this handle. Listeners added
    // during the pass wait for the next refresh, and an empty function is skipped because calling
    // it would throw.
    const auto found = m_refreshListeners.find(handle);
    if (found != m_refreshListeners.end() && found->second) found->second();
  }
}

}  // namespace vornel
