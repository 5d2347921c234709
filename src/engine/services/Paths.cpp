#include "engine/services/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

std::optional<std::filesystem::path>& Current() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}

}  // namespace

std::filesystem::path Paths::DefaultDataDir(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
  if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
    std::filesystem::path xdg(xdgDataHome);
    if (xdg.is_absolute()) return xdg / "vornel";
  }
  if (home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "vornel";
  }
  // No home at all (a bare service account): fall back to the working folder.
  return std::filesystem::path(".vornel");
}

const std::filesystem::path& Paths::DataDir() {
  auto& dir = Current();
  if (!dir) dir = DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  return *dir;
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
  if (dir.empty()) {
    Current().reset();
  } else {
    Current() = dir;
  }
}

bool Paths::EnsureDataDir() {
  std::error_code ec;
  const auto& dir = DataDir();
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("cannot create data folder {}: {}", dir.string(), ec.message());
    return false;
  }
  return true;
}

void Paths::Reset() {
  Current().reset();
}

}  // namespace engine
