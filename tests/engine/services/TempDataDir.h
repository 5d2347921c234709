#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "engine/services/Paths.h"
#include "engine/services/Prefs.h"

namespace engine::testing {

// Points the data folder at a fresh temporary folder for one test and removes it afterwards,
// so no test ever touches the user's real data.
class TempDataDir {
 public:
  TempDataDir() {
    std::random_device device;
    m_dir = std::filesystem::temp_directory_path() /
            ("vornel-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(m_dir);
    Prefs::Reset();
    Paths::SetDataDir(m_dir);
  }
  ~TempDataDir() {
    Prefs::Reset();
    Paths::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& Dir() const { return m_dir; }

 private:
  std::filesystem::path m_dir;
};

}  // namespace engine::testing
