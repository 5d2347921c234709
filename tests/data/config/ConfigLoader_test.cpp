/*
 * Runs XML text through ConfigLoader and checks the keyed records that come out. Loading keeps
 * going past bad items, which are skipped and logged, while looking up an absent name or id later
 * logs and throws. One case fills CfgData from rows of cells instead of XML. The last case loads
 * by asset path, so it swaps the text source of ConfigManager, which is static state, and resets
 * the manager before and after.
 */
#include "data/config/ConfigLoader.h"

#include <gtest/gtest.h>

#include <map>

#include "data/config/ConfigCtr.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"

namespace vornel {
namespace {

constexpr const char* kXml = R"(<?xml version="1.0"?>
<root>
  <!-- ignored -->
  <item id="a" hp="10" name="Slime"/>
  <item id="b" hp="20"/>
  <item hp="30"/>
  <item id="a" hp="99"/>
</root>)";

TEST(ConfigLoader, ReadsRecordsFromXmlAttributes) {
  engine::LogCapture capture;
  auto data = ConfigLoader::LoadConfig(kXml, "Items.xml");
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(data->GetCfgData("a").GetData("hp"), "10");  // the first "a" is kept
  EXPECT_EQ(data->GetCfgData("a").GetData("name"), "Slime");
  EXPECT_EQ(data->GetCfgData("b").GetCfgId(), "b");
  EXPECT_TRUE(capture.ContainsFragment("line 6"));  // the element without an id
  EXPECT_TRUE(capture.ContainsFragment("line 7"));  // the repeated id
}

TEST(ConfigLoader, AbsentNamesAndIdsLogAndThrow) {
  auto data = ConfigLoader::LoadConfig(kXml);
  ASSERT_TRUE(data.has_value());
  engine::LogCapture capture;
  EXPECT_THROW(data->GetCfgData("a").GetData("mp"), std::out_of_range);
  EXPECT_TRUE(capture.Contains("不存在参数：mp"));
  EXPECT_THROW(data->GetCfgData("zz"), std::out_of_range);
  EXPECT_TRUE(capture.Contains("不存在参数:zz"));
  EXPECT_FALSE(data->ContainsCfg("zz"));
  data->Remove("zz");  // absent: nothing happens
  data->Remove("a");
  EXPECT_EQ(data->Keys(), (std::vector<std::string>{"b"}));
  ASSERT_EQ(data->Values().size(), 1u);
  EXPECT_EQ(data->Values()[0]->GetData("hp"), "20");
}

TEST(ConfigLoader, DuplicateFieldKeepsTheFirstValue) {
  engine::LogCapture capture;
  Config config;
  config.InitValue("hp", "1");
  config.InitValue("hp", "2");
  EXPECT_EQ(config.GetData("hp"), "1");
  EXPECT_TRUE(
      capture.Contains("存在相同id"
                       "hp"));
}

TEST(ConfigLoader, RowsPairValuesWithNamesByPosition) {
  CfgData<Config> data;
  // The first row gives the names. Column two has an empty name, so "skip" is dropped. Rows whose
  // id is blank or empty are left out, and the short row "y" is kept but has no "hp" at all,
  // rather than an empty one.
  data.LoadRows({{"id", "", "hp"}, {"x", "skip", "5"}, {" ", "1", "2"}, {"", "3", "4"}, {"y"}});
  EXPECT_EQ(data.Keys(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(data.GetCfgData("x").GetData("hp"), "5");
  EXPECT_FALSE(data.GetCfgData("x").HasData(""));
  EXPECT_FALSE(data.GetCfgData("y").HasData("hp"));
}

TEST(ConfigLoader, LoadXmlReadsTheAssetAndReportsBadDocuments) {
  ConfigManager::ResetInstance();
  const std::map<std::string, std::string> assets = {
      {"Data/Good", kXml},
      {"Data/Broken", "<root>\n  <item id='a'/>\n  <item id=oops/>\n</root>"},
      {"Data/NoRoot", "<other/>"}};
  // The source refers to the local map by reference, so it may be called only while this test is
  // running.
  ConfigManager::SetTextSource([&](const std::string& path) -> std::optional<std::string> {
    const auto found = assets.find(path);
    if (found == assets.end()) return std::nullopt;
    return found->second;
  });
  engine::LogCapture capture;
  const auto good = ConfigLoader::LoadXml("Data/Good");
  ASSERT_TRUE(good.has_value());
  EXPECT_TRUE(capture.Contains("读取配置路径Data/Good"));

  struct Counter : ConfigCtr {
    int elements = 0;
    void LoadFunc(const tinyxml2::XMLElement&) override { ++elements; }
  } counter;
  counter.LoadCfg(*good);
  // All four items count, including the one without an id and the repeated one, because LoadCfg
  // passes on raw elements and does not filter them by id.
  EXPECT_EQ(counter.elements, 4);  // the comment is not an element

  EXPECT_FALSE(ConfigLoader::LoadXml("Data/Missing").has_value());
  EXPECT_FALSE(ConfigLoader::LoadXml("Data/Broken").has_value());
  // The unquoted attribute value is on the third line of that document, and the message gives path
  // and line.
  EXPECT_TRUE(capture.ContainsFragment("Data/Broken:3:"));
  EXPECT_FALSE(ConfigLoader::LoadConfigData("Data/NoRoot").has_value());
  EXPECT_TRUE(capture.Contains("Data/NoRoot: no <root> element"));
  ConfigManager::ResetInstance();
}

}  // namespace
}  // namespace vornel
