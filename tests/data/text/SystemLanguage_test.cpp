/*
 * Checks the path from the process environment to a game language in three stages. FromEnvironment
 * picks the locale variable that counts, FromLocale turns a locale string into a system language
 * name, and ToLanguageType turns that name into a LanguageType. English is the fallback in all
 * three.
 */
#include "data/text/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vornel {
namespace {

TEST(SystemLanguage, LocalesMapToSystemLanguageNames) {
  // An encoding suffix does not change the result, and both _ and - may separate the parts. The
  // language code is compared whole: "jav_ID" begins with "ja" and still gives English.
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"zh-Hant-TW", "ChineseTraditional"},
      {"zh", "Chinese"},
      {"ja_JP.UTF-8", "Japanese"},
      {"ja", "Japanese"},
      {"de_DE@euro", "English"},
      {"en_US.UTF-8", "English"},
      {"C", "English"},
      {"POSIX", "English"},
      {"", "English"},
      {"jav_ID", "English"},
  };
  for (const auto& [locale, expected] : cases) {
    EXPECT_EQ(SystemLanguage::FromLocale(locale), expected) << locale;
  }
}

TEST(SystemLanguage, EnvironmentPrecedenceIsLcAllThenLcMessagesThenLang) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* expected;
  };
  // An empty variable counts as unset, so the second row passes over LC_ALL and takes zh_TW from
  // LC_MESSAGES.
  const Case cases[] = {
      {{{"LC_ALL", "ja_JP"}, {"LC_MESSAGES", "zh_TW"}, {"LANG", "zh_CN"}}, "Japanese"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "zh_TW"}, {"LANG", "zh_CN"}}, "ChineseTraditional"},
      {{{"LANG", "zh_CN.UTF-8"}}, "ChineseSimplified"},
      {{{"LANG", "de_DE.UTF-8"}}, "English"},
      {{}, "English"},
  };
  for (const auto& c : cases) {
    // Gives null for an unset name, as getenv does; otherwise the pointer leads into c.env, which
    // outlives the call.
    const auto lookup = [&](const char* name) -> const char* {
      const auto found = c.env.find(name);
      return found == c.env.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(SystemLanguage::FromEnvironment(lookup), c.expected);
  }
}

TEST(SystemLanguage, NamesChooseTheLanguage) {
  EXPECT_EQ(SystemLanguage::ToLanguageType("ChineseSimplified"), LanguageType::cn);
  EXPECT_EQ(SystemLanguage::ToLanguageType("Chinese"), LanguageType::cn);
  EXPECT_EQ(SystemLanguage::ToLanguageType("ChineseTraditional"), LanguageType::tcn);
  EXPECT_EQ(SystemLanguage::ToLanguageType("Japanese"), LanguageType::jp);
  EXPECT_EQ(SystemLanguage::ToLanguageType("German"), LanguageType::en);
  EXPECT_EQ(SystemLanguage::ToLanguageType("English"), LanguageType::en);
}

}  // namespace
}  // namespace vornel
