/*
 * Classifies the player's block by its distance in milliseconds from the perfect window.
 */
#include "battle/actions/BlockTiming.h"

namespace vornel {

BlockTiming BlockTiming::OfBlock(int heldMs, int windowMs) {
  // The window includes its end: 120 held against 120 is perfect, 160 is 40 early.
  if (heldMs <= windowMs) return BlockTiming{Kind::Perfect, 0};
  return BlockTiming{Kind::Early, heldMs - windowMs};
}

std::optional<BlockTiming> BlockTiming::OfLateRaise(int raisedMs, int blowMs) {
  const int late = raisedMs - blowMs;
  // For a blow at 1000, a raise at 1300 still counts; 1000 and 1301 do not.
  if (late <= 0 || late > LateLimitMs) return std::nullopt;
  return BlockTiming{Kind::Late, late};
}

std::string BlockTiming::Label() const {
  switch (kind) {
    case Kind::Perfect:
      return "perfect";
    case Kind::Early:
      return "early " + std::to_string(ms) + " ms";
    case Kind::Late:
      return "late " + std::to_string(ms) + " ms";
  }
  return {};
}

}  // namespace vornel
