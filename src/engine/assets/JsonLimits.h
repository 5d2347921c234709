#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Limits every JSON read of the game applies before parsing (saves, preferences, prefabs,
// bundles): the parser copes with any depth, but printing, comparing and walking a tree
// recurse, so a hostile 100,000-deep file would overflow the stack.
class JsonLimits {
 public:
  // Far beyond any tree we write (prefabs nest about twenty levels).
  static constexpr int kMaxDepth = 256;

  // Why `text` may not be parsed, or nullopt: arrays and objects nested deeper than
  // `maxDepth`, named with the byte offset where the limit is crossed. Brackets inside
  // strings do not count. Malformed text passes; the parser reports it.
  static std::optional<std::string> CheckDepth(std::string_view text, int maxDepth = kMaxDepth);
  static std::optional<std::string> CheckDepth(const std::vector<std::uint8_t>& bytes,
                                               int maxDepth = kMaxDepth) {
    return CheckDepth(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), maxDepth);
  }
};

}  // namespace engine
