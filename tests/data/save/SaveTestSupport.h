#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/save/GameDataManager.h"
#include "data/save/SaveCodec.h"
#include "data/save/SaveKey.h"
#include "engine/services/Clock.h"
#include "engine/services/TempDataDir.h"

namespace vornel::testing {

// A fresh data folder, a fixed clock (2026-03-04 05:06:07 UTC, local = UTC + 2 h) and a fresh
// GameDataManager for each test.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::Set(engine::Clock::FromUtc({2026, 3, 4, 5, 6, 7, 890}), std::chrono::hours{2});
    GameDataManager::ResetInstance();
  }
  void TearDown() override {
    GameDataManager::ResetInstance();
    engine::Clock::Reset();
  }

  std::filesystem::path SavesFolder() const { return m_data.Dir() / "saves"; }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // The JSON inside a save file, decoded with the build key.
  static SaveJson DiskJson(const std::filesystem::path& path) {
    const SaveCodec::Result plain = SaveCodec::Decode(ReadText(path), SaveCipherKey());
    EXPECT_TRUE(plain.ok()) << plain.error;
    std::string error;
    auto json = SaveCodec::ParseJson(plain.text, error);
    EXPECT_TRUE(json.has_value()) << error;
    return json.value_or(SaveJson{});
  }
  // Files in the save folder whose names start with prefix.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(SavesFolder(), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(prefix)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::testing::TempDataDir m_data;
};

}  // namespace vornel::testing
