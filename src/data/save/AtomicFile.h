#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

// Whole-file writes that never leave a torn file behind: the new content goes to a temporary
// file of its own beside the target ("<file>.tmp-XXXXXX", unique per write, so two writers of
// one file never share it), is flushed to disk, and is renamed over the target. Of two
// writers racing on one file, each one's rename moves its own complete content; the file ends
// holding the last one renamed.
class AtomicFile {
 public:
  // Called after the temporary file is complete and flushed, before the rename; returning
  // false aborts the write there (tests use it to stand for a crash at that point).
  using BeforeRename = std::function<bool(const std::filesystem::path& temp)>;

  // Returns an empty string on success, else the reason (the old file is then unchanged).
  static std::string Write(const std::filesystem::path& path, std::string_view content,
                           const BeforeRename& beforeRename = {});

  // Whether `name` is a temporary file name of a write ("Vornel.x.tmp-AbC123"; also the
  // older fixed "Vornel.x.tmp").
  static bool IsTempName(std::string_view name);
  // Removes the temporary files left in `folder` by writers that were killed mid-write; only
  // call it while no other writer can be at work there. Returns the names removed.
  static std::vector<std::string> RemoveLeftoverTemps(const std::filesystem::path& folder);

  // The whole file; nullopt with the reason in `error` when it cannot be read (a folder in
  // the file's place is named as such).
  static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace vornel
