/*
 * Maps asset paths to bundle names and finds the folder the bundles are read from. DataPath works
 * the folder out anew on each call, trying the process override, then the environment variable,
 * then the executable's folder, so a changed override takes effect at the next call.
 */
#include "data/assets/ResConst.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vornel {

namespace {

std::string& DataPathOverride() {
  static std::string path;
  return path;
}

std::string WithSlash(std::string path) {
  // An empty path stays empty, since a lone slash would mean the file system root.
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

std::string ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable link the working directory stands in for the executable's folder.
  if (ec) return std::filesystem::current_path(ec).string();
  return exe.parent_path().string();
}

}  // namespace

std::string ResConst::GetBundleName(std::string_view assetPath) {
  if (assetPath == manifastName) return std::string(manifastName);
  std::string name(ASSETS_LOAD_PREFIX);
  name.reserve(name.size() + assetPath.size() + ExtName.size());
  for (char c : assetPath) {
    char mapped = c == '/' ? '.' : c;
    // The cast matters because tolower is undefined for negative char values. "UI/Main" becomes
    // "assets.resources.ui.main" here.
    name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(mapped))));
  }
  // Ordinal comparison, after lower-casing: "X.AB" already counts as ending in ".ab".
  if (!std::string_view(name).ends_with(ExtName)) name.append(ExtName);
  return name;
}

std::string ResConst::GetAssetName(std::string_view assetPath) {
  auto slash = assetPath.rfind('/');
  if (slash == std::string_view::npos) return std::string(assetPath);
  return std::string(assetPath.substr(slash + 1));
}

std::string ResConst::DataPath() {
  if (!DataPathOverride().empty()) return WithSlash(DataPathOverride());
  if (const char* env = std::getenv("VORNEL_BUNDLE_DIR"); env != nullptr && *env != '\0') {
    return WithSlash(env);
  }
  return WithSlash(ExecutableDir() + "/" + std::string(AssetDir));
}

void ResConst::SetDataPath(std::string path) {
  DataPathOverride() = std::move(path);
}

std::string ResConst::GetRelativePath() {
  return "file://" + DataPath();
}

}  // namespace vornel
