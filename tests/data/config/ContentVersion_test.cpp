#include <gtest/gtest.h>

#include <string>

#include "data/config/ConfigManager.h"
#include "data/config/ContentVersion.h"

namespace vornel {
namespace {

class ContentVersionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ConfigManager::SetTextSource({});
    ConfigManager::ResetInstance();
  }
  // The shipped tables, with `change` applied to the text of `table`.
  static void Use(const std::string& table, std::string (*change)(std::string)) {
    auto shipped = ConfigManager::FolderTextSource(std::string(VORNEL_SOURCE_DIR) + "/assets");
    ConfigManager::SetTextSource([shipped, table, change](const std::string& path) {
      auto text = shipped(path);
      if (text && path == "Config/" + table) text = change(*text);
      return text;
    });
  }
};

TEST_F(ContentVersionTest, TheSameTablesGiveTheSameVersionAndOneChangedCellAnother) {
  Use("WaveCfg", [](std::string text) { return text; });
  const std::string shipped = ContentVersion::Current();
  EXPECT_EQ(shipped.size(), 32u);
  EXPECT_EQ(ContentVersion::Current(), shipped);
  // One digit of the wave table.
  Use("WaveCfg", [](std::string text) {
    const auto at = text.find_first_of("123456789", text.find('\n'));
    text[at] = text[at] == '9' ? '8' : static_cast<char>(text[at] + 1);
    return text;
  });
  EXPECT_NE(ContentVersion::Current(), shipped);
  // Even an added empty line in another table.
  Use("BuffCfg", [](std::string text) { return text + "\n"; });
  EXPECT_NE(ContentVersion::Current(), shipped);
}

}  // namespace
}  // namespace vornel
