/*
 * Turns script text into checked steps and plays them on a UiDriver. Load reads the file and hands
 * its text to Parse, which cuts it into lines; ParseLine splits each into a verb and arguments,
 * compares their count with kShapes and lets CheckNumbers test times, sizes and key names. The
 * first bad line rejects the whole script, so Run only meets steps whose arguments are known to
 * convert. RunStep relies on that and converts the same strings again without testing them. A new
 * verb needs an entry in kShapes, a branch in RunStep and, when its arguments can be wrong, one in
 * CheckNumbers.
 */
#include "engine/driver/UiScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/driver/KeyNames.h"
#include "engine/driver/UiDriver.h"
#include "engine/platform/KeyCodes.h"

namespace engine {

namespace {

// A carriage return is stripped at the end only: Load reads in binary mode, so a line of a CRLF
// file still ends in '\r' after Parse has split at '\n'.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits off the next word (a quoted one without its quotes). False on an unclosed quote.
bool NextWord(std::string_view& rest, std::string& word) {
  rest = Trim(rest);
  word.clear();
  // True with an empty word means that no words are left, but a pair of quotes with nothing
  // between them looks the same, so ParseLine also checks whether any text remains.
  if (rest.empty()) return true;
  if (rest.front() == '"') {
    const auto close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    word = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
    return true;
  }
  const auto end = rest.find_first_of(" \t");
  word = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return true;
}

// The whole string has to be an int. from_chars stops at the first character it cannot use, so
// "12ms" leaves ptr short of end and is refused, as are an empty string, a leading '+' and a value
// too large for int.
std::optional<int> Number(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The argument counts leave out the verb and include both ends; usage is shown when a line falls
// outside them.
struct Shape {
  std::string_view verb;
  std::size_t minArgs;
  std::size_t maxArgs;
  std::string_view usage;
};

constexpr Shape kShapes[] = {
    {"tap", 1, 1, "tap PATH"},
    {"tap-while", 1, 2, "tap-while PATH [MS]"},
    {"hold", 2, 2, "hold PATH MS"},
    {"drag", 3, 3, "drag PATH DX DY, or drag PATH to PATH2"},
    {"type", 2, 2, "type PATH TEXT"},
    {"key", 1, 2, "key NAME [MS]"},
    {"pad", 1, 2, "pad BUTTON [MS]"},
    {"wait", 1, 1, "wait MS"},
    {"wait-for", 1, 2, "wait-for PATH [MS]"},
    {"wait-gone", 1, 2, "wait-gone PATH [MS]"},
    {"shot", 1, 1, "shot FILE"},
    {"resize", 2, 2, "resize WIDTH HEIGHT"},
};

const Shape* ShapeOf(std::string_view verb) {
  for (const Shape& s : kShapes) {
    if (s.verb == verb) return &s;
  }
  return nullptr;
}

// Which arguments must be whole numbers of milliseconds or canvas units.
std::string CheckNumbers(const UiScript::Step& step) {
  auto need = [&](std::size_t i, const char* what, bool allowNegative) -> std::string {
    // ParseLine has already checked the count, so an argument missing here is an optional one and
    // passes.
    if (i >= step.args.size()) return {};
    const auto n = Number(step.args[i]);
    if (!n) return step.verb + " needs " + what + " as a whole number, got '" + step.args[i] + "'";
    if (!allowNegative && *n < 0)
      return step.verb + " needs " + what + " of 0 or more, got " + step.args[i];
    return {};
  };
  if (step.verb == "hold") return need(1, "a time in ms", false);
  if (step.verb == "wait") return need(0, "a time in ms", false);
  if (step.verb == "wait-for" || step.verb == "wait-gone" || step.verb == "tap-while")
    return need(1, "a time-out in ms", false);
  if (step.verb == "resize") {
    for (std::size_t i = 0; i < 2; ++i) {
      const auto n = Number(step.args[i]);
      if (!n || *n < 1)
        return "resize needs a width and a height of 1 or more, got '" + step.args[i] + "'";
    }
    return {};
  }
  // A drag has exactly three arguments by now, so args[1] exists. When it is "to", the third is a
  // path and there are no numbers to check.
  if (step.verb == "drag" && step.args[1] != "to") {
    std::string problem = need(1, "DX", true);
    return problem.empty() ? need(2, "DY", true) : problem;
  }
  if (step.verb == "key" && !KeyFromName(step.args[0]))
    return "unknown key '" + step.args[0] + "' (known: " + std::string(KnownKeyNames()) + ")";
  if (step.verb == "pad" && !KeyCodes::PadFromName(step.args[0]))
    return "unknown pad button '" + step.args[0] +
           "' (known: A, B, X, Y, Back, Guide, Start, LS, RS, LB, RB, LT, RT, Up, Down, Left, "
           "Right)";
  if (step.verb == "key" || step.verb == "pad") return need(1, "a time in ms", false);
  return {};
}

std::string ParseLine(std::string_view text, UiScript::Step& step) {
  std::string verb;
  if (!NextWord(text, verb)) return "a quote is not closed";
  const Shape* shape = ShapeOf(verb);
  if (shape == nullptr) {
    return "unknown step '" + verb +
           "' (steps: tap, tap-while, hold, drag, type, key, pad, wait, wait-for, wait-gone, shot, "
           "resize)";
  }
  step.verb = verb;
  std::string word;
  while (true) {
    // Once the path is in args, the text is cut from the line as a whole and not word by word, so
    // unquoted text keeps the spaces inside it.
    if (verb == "type" && step.args.size() == 1) {
      // The rest of the line is the text, quoted or not.
      std::string_view rest = Trim(text);
      if (!rest.empty() && rest.front() == '"') {
        if (!NextWord(rest, word)) return "a quote is not closed";
        if (!Trim(rest).empty()) return "text after the closing quote";
      } else {
        word = rest;
      }
      if (!word.empty()) step.args.push_back(word);
      break;
    }
    if (!NextWord(text, word)) return "a quote is not closed";
    // An empty word ends the loop only when nothing follows it; an empty quoted word with more
    // text behind it is kept as an argument.
    if (word.empty() && Trim(text).empty()) break;
    step.args.push_back(word);
  }
  // The count has to be settled before CheckNumbers runs, because it indexes args directly for
  // drag, resize, key and pad.
  if (step.args.size() < shape->minArgs || step.args.size() > shape->maxArgs)
    return "expected " + std::string(shape->usage);
  return CheckNumbers(step);
}

}  // namespace

std::optional<UiScript> UiScript::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until Parse returns, and each step copies its text into strings of
  // its own, so no view of it is left behind.
  return Parse(text.str(), file.string(), error);
}

std::optional<UiScript> UiScript::Parse(std::string_view text, std::string name,
                                        std::string& error) {
  UiScript script;
  script.m_name = std::move(name);
  int line = 0;
  while (!text.empty() || line == 0) {
    // Counted before blank and comment lines are skipped, so the number in a message matches the
    // line in an editor.
    ++line;
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string_view content = Trim(raw);
    if (content.empty() || content.front() == '#') {
      if (text.empty()) break;
      continue;
    }
    Step step;
    step.line = line;
    step.source = content;
    if (std::string problem = ParseLine(content, step); !problem.empty()) {
      error = script.m_name + ":" + std::to_string(line) + ": " + problem;
      return std::nullopt;
    }
    script.m_steps.push_back(std::move(step));
  }
  return script;
}

bool UiScript::RunStep(UiDriver& driver, const Step& step) const {
  const auto& a = step.args;
  // Reads a whole-number argument, also for the distances of drag and the sizes of resize. Number
  // has a value here because steps enter m_steps only through Parse, after CheckNumbers has
  // converted the same string.
  const auto ms = [&](std::size_t i, int fallback) {
    return i < a.size() ? *Number(a[i]) : fallback;
  };
  if (step.verb == "tap") return driver.Tap(a[0]);
  if (step.verb == "tap-while") return driver.TapWhile(a[0], ms(1, UiDriver::kDefaultTimeoutMs));
  if (step.verb == "hold") return driver.Hold(a[0], ms(1, 0));
  if (step.verb == "drag") {
    if (a[1] == "to") return driver.DragTo(a[0], a[2]);
    return driver.Drag(a[0], Vec2{static_cast<float>(ms(1, 0)), static_cast<float>(ms(2, 0))});
  }
  if (step.verb == "type") return driver.Type(a[0], a.size() > 1 ? a[1] : std::string());
  if (step.verb == "key") {
    // The name decides about Alt too: NamedKey carries the key's code together with whether Alt is
    // held.
    const NamedKey key = *KeyFromName(a[0]);
    return driver.PressKeyCode(key.code, ms(1, 0), key.alt);
  }
  if (step.verb == "pad") return driver.PressPad(*KeyCodes::PadFromName(a[0]), ms(1, 0));
  if (step.verb == "wait") return driver.Wait(ms(0, 0));
  if (step.verb == "wait-for") return driver.WaitFor(a[0], ms(1, UiDriver::kDefaultTimeoutMs));
  // A path without an object counts as gone, since IsActive is false for it; the wait then ends
  // before it runs a frame.
  if (step.verb == "wait-gone") {
    const std::string& path = a[0];
    return driver.WaitUntil([&] { return !driver.IsActive(path); },
                            ms(1, UiDriver::kDefaultTimeoutMs), path + " to be gone or inactive");
  }
  if (step.verb == "shot") return driver.Shot(a[0]);
  if (step.verb == "resize") return driver.ResizeWindow(ms(0, 0), ms(1, 0));
  // Each verb in kShapes has a branch above, so a parsed step does not get here.
  return false;
}

bool UiScript::Run(UiDriver& driver, std::string& error) const {
  for (const Step& step : m_steps) {
    if (!RunStep(driver, step)) {
      // Uses Reason and not Error, as the step's source already names the action.
      error =
          m_name + ":" + std::to_string(step.line) + ": " + step.source + ": " + driver.Reason();
      return false;
    }
  }
  return true;
}

}  // namespace engine
