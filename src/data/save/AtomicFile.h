#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vornel {

// Whole-file writes that never leave a torn file behind: the new content goes to a temporary
// file beside the target, is flushed to disk, and is renamed over the target.
class AtomicFile {
 public:
  // Called after the temporary file is complete and flushed, before the rename; returning
  // false aborts the write there (tests use it to stand for a crash at that point).
  using BeforeRename = std::function<bool(const std::filesystem::path& temp)>;

  // Returns an empty string on success, else the reason (the old file is then unchanged).
  static std::string Write(const std::filesystem::path& path, std::string_view content,
                           const BeforeRename& beforeRename = {});

  // The temporary file used for path.
  static std::filesystem::path TempPathFor(const std::filesystem::path& path);

  // The whole file; nullopt with the reason in `error` when it cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace vornel
