#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The game's debug log. Documented log lines are written exactly as given, with no
// decoration the tests would have to strip. All calls are main-thread only.
class Log {
 public:
  static spdlog::logger& Get();

  // Sets the level by name: trace, debug, info, warn, error, critical, off.
  // Returns false and changes nothing for an unknown name.
  static bool SetLevel(const std::string& name);

  template <typename... Args>
  static void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().debug(fmt, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().info(fmt, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().warn(fmt, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().error(fmt, std::forward<Args>(args)...);
  }
};

// Collects every log line written while it lives (tests only). Nesting is allowed.
class LogCapture {
 public:
  struct Line {
    spdlog::level::level_enum level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const;
  // True when some captured line equals text exactly.
  bool Contains(const std::string& text) const;
  // True when some captured line contains the fragment.
  bool ContainsFragment(const std::string& fragment) const;
  size_t Count(const std::string& text) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> m_sink;
  spdlog::level::level_enum m_previousLevel;
};

}  // namespace engine
