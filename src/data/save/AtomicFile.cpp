/*
 * Replaces whole files by way of a temporary file and a rename, reads them back, and clears out
 * temporary files that were left behind. A write goes through create, fill, flush, close and
 * rename in that order, so the target name refers to either the old content or the complete new
 * one. The first step that fails sets the error text, and the later steps are skipped except for
 * closing and removing the temporary file. IsTempName must stay in step with the name pattern
 * built in Write, because the cleanup relies on it to recognise files.
 */
#include "data/save/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace vornel {

namespace {

constexpr std::string_view kTempMark = ".tmp";
constexpr std::size_t kUniqueChars = 6;  // mkstemp's XXXXXX

std::string Errno(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Makes the rename itself durable; a failure here is not worth failing the save over.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string WriteAll(int fd, std::string_view content, const std::string& temp) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    // A signal interrupted the call before anything was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Errno("cannot write " + temp);
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    done += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

bool AtomicFile::IsTempName(std::string_view name) {
  // The bare name ".tmp" is refused, since no target name stands before the mark.
  if (name.ends_with(kTempMark)) return name.size() > kTempMark.size();
  const std::size_t mark = name.rfind(".tmp-");
  // For "a.tmp-AbC123" the mark is at 1 and the size is 12, so 11 characters remain: 4 + 1 + 6.
  return mark != std::string_view::npos && mark > 0 &&
         name.size() - mark == kTempMark.size() + 1 + kUniqueChars;
}

std::string AtomicFile::Write(const std::filesystem::path& path, std::string_view content,
                              const BeforeRename& beforeRename) {
  // The temporary file is put in the target's own folder, because a rename cannot cross file
  // systems.
  std::string pattern = path.string() + std::string(kTempMark) + "-XXXXXX";
  // mkostemp replaces the X's in place, so `pattern` holds the real file name from here on.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);  // created 0600
  if (fd < 0) return Errno("cannot create a temporary file beside " + path.string());
  const std::filesystem::path temp = pattern;
  std::string error = WriteAll(fd, content, pattern);
  // fdatasync flushes the content with the size and blocks needed to read it back (all a new
  // file has to keep before the rename); only its timestamps may wait.
  if (error.empty() && ::fdatasync(fd) != 0) error = Errno("cannot flush " + pattern);
  // The descriptor is closed even after a failure, but an earlier error keeps its message.
  if (::close(fd) != 0 && error.empty()) error = Errno("cannot close " + pattern);
  if (error.empty() && beforeRename && !beforeRename(temp))
    error = "write of " + path.string() + " interrupted before the rename";
  if (error.empty()) {
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) error = "cannot rename " + pattern + " to " + path.string() + ": " + ec.message();
  }
  if (!error.empty()) {
    std::error_code ignored;
    // A failed removal is ignored so that the caller gets the original reason.
    std::filesystem::remove(temp, ignored);
    return error;
  }
  SyncFolder(path.parent_path());
  return {};
}

std::vector<std::string> AtomicFile::RemoveLeftoverTemps(const std::filesystem::path& folder) {
  std::vector<std::string> removed;
  std::error_code ec;
  // A folder that cannot be opened yields no entries and so an empty result.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code kind;
    if (!IsTempName(name) || !entry.is_regular_file(kind)) continue;
    std::error_code gone;
    // A file that could not be removed is left out of the returned names.
    if (std::filesystem::remove(entry.path(), gone)) removed.push_back(name);
  }
  return removed;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Errno("cannot open " + path.string());
    return std::nullopt;
  }
  struct stat info {};
  // Opening a folder for reading succeeds on Linux, so it is detected here to give a clearer
  // message than the failing read would.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = path.string() + " is a folder, not a file";
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close, which could change errno.
      error = Errno("cannot read " + path.string());
      ::close(fd);
      return std::nullopt;
    }
    // Zero bytes means end of file; an empty file therefore returns an empty string, not nullopt.
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace vornel
