#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/Manager.h"
#include "data/text/LanguageType.h"

namespace vornel {

// The current language and the texts of the text table (TextCfg) in it.
class TextManager : public Manager<TextManager> {
  friend class Singleton<TextManager>;

 public:
  static constexpr const char* kLanguagePrefKey = "LanType";
  static constexpr const char* kCnFont = "Fonts/font_cn";
  static constexpr const char* kEuFont = "Fonts/font_eu";

  // Loads the text table (a broken or missing table throws ConfigError).
  void InitializeManager(engine::Behaviour* host) override;

  // Chooses the language: the stored "LanType" preference when present (written back),
  // otherwise the device language (stored, and logged as "设置当前语言类型" + name). Then
  // refreshes every bound label.
  void InitTextManager();

  // The text of `id` in the current language, as stored; "缺少文本:" + id when the table has
  // no such id. A language outside 1-5 reads the en column.
  static std::string GetText(int id);
  // GetText with every backslash + 'n' turned into a line break.
  static std::string GetMitiLineText(int id);
  // Backslash + 'n' sequences of `text` turned into line breaks.
  static std::string ExpandLineBreaks(std::string text);

  static LanguageType GetLanguageType();
  // Sets the language, stores it in "LanType" and refreshes every bound label.
  static void SetLanguageType(LanguageType language);

  // Font for labels in a language: font_cn for cn, font_eu for every other.
  static const char* FontFor(LanguageType language);

  // Label refresh hooks (bound labels register here). Returns a handle for removal.
  static int AddRefreshListener(std::function<void()> refresh);
  static void RemoveRefreshListener(int handle);

  // Where the device language comes from (tests); empty restores SystemLanguage::Device.
  static void SetSystemLanguageSource(std::function<std::string()> source);

 private:
  TextManager() = default;
  void RefreshLabels();

  LanguageType m_languageType = LanguageType::cn;
  std::map<int, std::function<void()>> m_refreshListeners;
  int m_nextListener = 1;
  std::function<std::string()> m_systemLanguage;
};

}  // namespace vornel
