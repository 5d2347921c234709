#pragma once

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "data/assets/BundleBuilder.h"
#include "data/assets/ResConst.h"
#include "data/assets/ResourceManager.h"

namespace vornel::test {

// A throw-away source tree and bundle folder under the system temp folder; the bundle folder is
// what the ResourceManager reads while the tree lives.
class AssetTestTree {
 public:
  explicit AssetTestTree(const std::string& tag) {
    m_root = std::filesystem::temp_directory_path() /
             ("vornel_assets_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(Src());
  }
  ~AssetTestTree() {
    ResConst::SetDataPath("");
    ResourceManager::ResetInstance();
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  std::filesystem::path Src() const { return m_root / "src"; }
  std::filesystem::path Out() const { return m_root / "out"; }

  void Write(const std::string& relative, const std::string& content) const {
    auto path = Src() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  BundleBuilder::Report Build(const BundleBuilder& builder = {}) const {
    return builder.Build(Src().string(), Out().string());
  }

  // Builds, points the loader at the output and gives a fresh, initialised ResourceManager.
  ResourceManager& BuildAndLoad() {
    Build();
    ResConst::SetDataPath(Out().string());
    ResourceManager::ResetInstance();
    ResourceManager::Instance().Initialize();
    return ResourceManager::Instance();
  }

 private:
  std::filesystem::path m_root;
};

}  // namespace vornel::test
