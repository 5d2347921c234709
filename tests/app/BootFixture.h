#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameRunner.h"
#include "data/assets/BundleBuilder.h"
#include "data/assets/ResConst.h"

namespace vornel::test {

// The repository's assets packed into bundles once per test process, in a temporary folder
// the loader reads while a test runs.
class GameBundles {
 public:
  static const std::filesystem::path& Folder() {
    static const GameBundles bundles;
    return bundles.m_out;
  }
  // Points the loader at the bundles (undone by Release).
  static void Use() { ResConst::SetDataPath(Folder().string() + "/"); }
  static void Release() { ResConst::SetDataPath(""); }

  ~GameBundles() {
    std::error_code ec;
    std::filesystem::remove_all(m_out, ec);
  }

 private:
  GameBundles() {
    m_out = std::filesystem::temp_directory_path() /
            ("vornel_boot_bundles_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_out);
    BundleBuilder().Build(std::string(VORNEL_SOURCE_DIR) + "/assets", m_out.string());
  }

  std::filesystem::path m_out;
};

}  // namespace vornel::test
