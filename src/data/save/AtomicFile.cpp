#include "data/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vornel {

namespace {

std::string Errno(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Makes the rename itself durable; a failure here is not worth failing the save over.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  return temp;
}

std::string AtomicFile::Write(const std::filesystem::path& path, std::string_view content,
                              const BeforeRename& beforeRename) {
  const std::filesystem::path temp = TempPathFor(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Errno(("cannot create " + temp.string()).c_str());
  std::string error;
  std::size_t done = 0;
  while (error.empty() && done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      error = Errno(("cannot write " + temp.string()).c_str());
    else
      done += static_cast<std::size_t>(n);
  }
  if (error.empty() && ::fsync(fd) != 0) error = Errno(("cannot flush " + temp.string()).c_str());
  if (::close(fd) != 0 && error.empty()) error = Errno(("cannot close " + temp.string()).c_str());
  if (error.empty() && beforeRename && !beforeRename(temp))
    error = "write of " + path.string() + " interrupted before the rename";
  if (error.empty()) {
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) error = "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
  }
  if (!error.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return error;
  }
  SyncFolder(path.parent_path());
  return {};
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  return text.str();
}

}  // namespace vornel
