/*
 * Scans raw text once, counting open brackets outside strings, and stops at the first one past the
 * limit, with no parser and no recursion.
 */
#include "engine/assets/JsonLimits.h"

namespace engine {

std::optional<std::string> JsonLimits::CheckDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, the text [[[ is refused at byte 2.
      if (++depth > maxDepth) {
        return "JSON nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
               std::to_string(i) + ")";
      }
    } else if (c == ']' || c == '}') {
      // A stray closer is ignored, since a negative depth would let later text nest deeper than
      // the limit.
      if (depth > 0) --depth;
    }
  }
  return std::nullopt;
}

}  // namespace engine
