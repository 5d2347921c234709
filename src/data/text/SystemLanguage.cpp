/*
 * Turns locale settings into a LanguageType by way of a platform language name. Device hands
 * std::getenv to FromEnvironment, which passes the first usable variable to FromLocale;
 * ToLanguageType then maps the resulting name. That mapping yields cn, tcn, jp or en, but not gcn.
 */
#include "data/text/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace vornel {

std::string LanguageTypeName(LanguageType language) {
  switch (language) {
    case LanguageType::cn:
      return "cn";
    case LanguageType::en:
      return "en";
    case LanguageType::tcn:
      return "tcn";
    case LanguageType::gcn:
      return "gcn";
    case LanguageType::jp:
      return "jp";
  }
  // Reached by a number cast to the enum without matching an enumerator, such as a stored
  // preference of 9.
  return std::to_string(static_cast<int>(language));
}

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower needs a value in unsigned char range; a negative char would be undefined
  // behaviour.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write '-' for '_'.
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  const size_t cut = base.find_first_of("_-");
  const std::string language = Lower(base.substr(0, cut));
  // "zh-Hant_TW" splits at the first separator only, giving "zh" and "hant_tw", which the prefix
  // test below accepts as traditional.
  const std::string rest = cut == std::string_view::npos ? "" : Lower(base.substr(cut + 1));
  if (language == "ja") return "Japanese";
  if (language != "zh") return "English";
  if (rest.empty()) return "Chinese";
  if (rest == "tw" || rest == "hk" || rest == "mo" || rest.starts_with("hant")) {
    return "ChineseTraditional";
  }
  return "ChineseSimplified";
}

std::string SystemLanguage::FromEnvironment(const EnvLookup& getenv) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    // A variable set to an empty string counts as unset.
    if (value && *value) return FromLocale(value);
  }
  return "English";
}

std::string SystemLanguage::Device() {
  return FromEnvironment([](const char* name) { return std::getenv(name); });
}

LanguageType SystemLanguage::ToLanguageType(std::string_view systemLanguage) {
  if (systemLanguage == "ChineseSimplified" || systemLanguage == "Chinese") return LanguageType::cn;
  if (systemLanguage == "ChineseTraditional") return LanguageType::tcn;
  if (systemLanguage == "Japanese") return LanguageType::jp;
  return LanguageType::en;
}

}  // namespace vornel
