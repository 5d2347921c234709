#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UiDriver;

// A small text file of driver steps, one a line (blank lines and lines starting with '#' are
// skipped; a word with spaces may be written in double quotes):
//   tap PATH                 tap-while PATH [MS]      hold PATH MS
//   drag PATH DX DY          drag PATH to PATH2       type PATH TEXT...
//   key NAME [MS]            pad BUTTON [MS]          wait MS
//   wait-for PATH [MS]       wait-gone PATH [MS]      shot FILE
//   resize WIDTH HEIGHT
// The whole file is checked before anything runs; a bad line is reported with its number.
class UiScript {
 public:
  struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;  // numbers already checked
    std::string source;             // the line as written, for messages
  };

  // Reads and checks a script. Nothing and `error` ("FILE:LINE: ...") when it cannot be read
  // or a line is wrong.
  static std::optional<UiScript> Load(const std::filesystem::path& file, std::string& error);
  // The same from text; `name` stands for the file in messages.
  static std::optional<UiScript> Parse(std::string_view text, std::string name, std::string& error);

  // Runs the steps in order. False at the first step that cannot be done, with `error`
  // "FILE:LINE: STEP: reason".
  bool Run(UiDriver& driver, std::string& error) const;

  const std::vector<Step>& Steps() const { return m_steps; }
  const std::string& Name() const { return m_name; }

 private:
  bool RunStep(UiDriver& driver, const Step& step) const;

  std::string m_name;
  std::vector<Step> m_steps;
};

}  // namespace engine
