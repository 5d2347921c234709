#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/text/LanguageType.h"

namespace vornel {

// The device's language, named as the platform names system languages: "ChineseSimplified",
// "ChineseTraditional", "Chinese", "Japanese", "English".
struct SystemLanguage {
  // A POSIX locale ("zh_CN.UTF-8", "zh_TW", "ja_JP", "de_DE@euro", "C") to a language name.
  // zh_CN/zh_SG/zh_Hans → ChineseSimplified, zh_TW/zh_HK/zh_MO/zh_Hant → ChineseTraditional,
  // bare zh → Chinese, ja → Japanese, anything else English.
  static std::string FromLocale(std::string_view locale);

  // The desktop's language: the first set of LC_ALL, LC_MESSAGES, LANG (the order the C
  // library applies them), read through `getenv`; English when none is set.
  using EnvLookup = std::function<const char*(const char*)>;
  static std::string FromEnvironment(const EnvLookup& getenv);
  static std::string Device();

  // "ChineseSimplified"/"Chinese" → cn, "ChineseTraditional" → tcn, "Japanese" → jp, else en.
  static LanguageType ToLanguageType(std::string_view systemLanguage);
};

}  // namespace vornel
