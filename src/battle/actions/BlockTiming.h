#pragma once

#include <optional>
#include <string>

namespace vornel {

// How a block of the player's was timed against the perfect-block window: perfect, raised
// too early (held longer than the window when the blow landed) or too late (raised after the
// blow had landed). Sent with BATTLE_BLOCK_TIMING (arg1 = kind, arg2 = ms) for the label.
struct BlockTiming {
  enum class Kind : int { Perfect = 0, Early = 1, Late = 2 };
  // A block raised this long after a blow is still an answer to it.
  static constexpr int LateLimitMs = 300;

  Kind kind = Kind::Perfect;
  int ms = 0;  // how far outside the window; 0 for perfect

  // A block held `heldMs` when the blow landed, against a window of `windowMs`.
  static BlockTiming OfBlock(int heldMs, int windowMs);
  // A block raised at `raisedMs` after a blow that landed unblocked at `blowMs` (logic ms);
  // none when it is not after the blow or more than LateLimitMs after it.
  static std::optional<BlockTiming> OfLateRaise(int raisedMs, int blowMs);
  // "perfect", "early 40 ms", "late 20 ms".
  std::string Label() const;
};

}  // namespace vornel
