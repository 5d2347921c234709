#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive lock on a data folder, so two game processes never write one set of saves: the
// lock file "<folder>/vornel.lock" held with flock for as long as the object lives (the
// kernel drops it when the process dies, so a crash never leaves the folder locked).
class FolderLock {
 public:
  enum class State {
    Held,         // this process holds the folder
    InUse,        // another process holds it
    Unavailable,  // no lock file can be opened there (a read-only folder); nobody can write
  };

  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State GetState() const { return m_state; }
  // Why the lock is not held (empty when it is).
  const std::string& Reason() const { return m_reason; }

  static constexpr const char* kFileName = "vornel.lock";

 private:
  int m_fd = -1;
  State m_state = State::Unavailable;
  std::string m_reason;
};

}  // namespace engine
