/*
 * Owns the one logger the engine writes through and lets tests record what passes it. The logger
 * is built on first use and prints to stderr. A capture hooks an extra sink into that same logger
 * for its lifetime, so recorded text is the bare message without the time and level prefix.
 */
#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace engine {

spdlog::logger& Log::Get() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto made = std::make_shared<spdlog::logger>("vornel", sink);
    made->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    made->set_level(spdlog::level::info);
    return made;
  }();
  return *logger;
}

// Matching is case-sensitive: "INFO" comes back as off and is refused.
bool Log::SetLevel(const std::string& name) {
  auto level = spdlog::level::from_str(name);
  // from_str maps unknown names to off; only accept "off" when it was asked for.
  if (level == spdlog::level::off && name != "off") return false;
  Get().set_level(level);
  return true;
}

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<Line> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The payload only views the logger's buffer, so the text is copied to outlive the call.
    lines.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
  }
  void flush_() override {}
};

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()) {
  auto& logger = Log::Get();
  m_previousLevel = logger.level();
  logger.sinks().push_back(m_sink);
  // Lowering to trace lets debug lines reach the sink; stderr shows them too meanwhile.
  logger.set_level(spdlog::level::trace);
}

LogCapture::~LogCapture() {
  auto& sinks = Log::Get().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), m_sink), sinks.end());
  // Nested captures must end in reverse order: the inner one puts back trace, the outer one the
  // level from before both.
  Log::Get().set_level(m_previousLevel);
}

const std::vector<LogCapture::Line>& LogCapture::Lines() const {
  return m_sink->lines;
}

bool LogCapture::Contains(const std::string& text) const {
  return Count(text) > 0;
}

bool LogCapture::ContainsFragment(const std::string& fragment) const {
  return std::any_of(m_sink->lines.begin(), m_sink->lines.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

size_t LogCapture::Count(const std::string& text) const {
  return static_cast<size_t>(std::count_if(m_sink->lines.begin(), m_sink->lines.end(),
                                           [&](const Line& l) { return l.text == text; }));
}

void LogCapture::Clear() {
  m_sink->lines.clear();
}

}  // namespace engine
