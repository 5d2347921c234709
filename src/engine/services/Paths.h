#pragma once

#include <filesystem>

namespace engine {

// The persistent data folder: saves and preferences live here.
// Default: $XDG_DATA_HOME/vornel when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/vornel. `--data-dir` (parsed by the executables) calls SetDataDir.
class Paths {
 public:
  // The folder; it is not created here (see EnsureDataDir).
  static const std::filesystem::path& DataDir();
  // Overrides the folder for the rest of the process (or until Reset). An empty path restores
  // the default.
  static void SetDataDir(const std::filesystem::path& dir);
  // Creates the folder when missing. Returns false (and logs the folder and the reason) when it
  // cannot be created.
  static bool EnsureDataDir();
  // Forgets any override; the default is recomputed from the environment on the next read.
  static void Reset();

  // The default folder computed from the given environment values (null when unset).
  static std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home);
};

}  // namespace engine
