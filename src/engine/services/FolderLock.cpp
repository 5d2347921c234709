/*
 * Makes one attempt, in the constructor, to lock a folder's lock file and records the outcome; the
 * descriptor stays open only if the lock was won.
 */
#include "engine/services/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder may still hold a lock file from an earlier run.
  if (m_fd < 0) m_fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) {
    m_reason = "cannot open " + file.string() + ": " + std::strerror(errno);
    return;
  }
  int result = 0;
  do {
    // LOCK_NB makes a lock held elsewhere fail with EWOULDBLOCK at once; only an interruption by a
    // signal is retried.
    result = ::flock(m_fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    m_state = State::Held;
    return;
  }
  // Saved first because close may overwrite errno, which decides between InUse and Unavailable.
  const int error = errno;
  ::close(m_fd);
  m_fd = -1;
  if (error == EWOULDBLOCK) {
    m_state = State::InUse;
    m_reason = folder.string() + " is in use by another Vornel";
  } else {
    m_reason = "cannot lock " + file.string() + ": " + std::strerror(error);
  }
}

FolderLock::~FolderLock() {
  if (m_fd >= 0) ::close(m_fd);  // closing drops the lock
}

}  // namespace engine
