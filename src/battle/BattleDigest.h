#pragma once

#include <cstdint>
#include <string>

namespace vornel {

class Role;
class UnitSystem;

// A running hash of the battle: every logic frame, each role's camp, config, life, state,
// current cast and every property are folded in (FNV-1a, 64 bits). Two runs that agree on
// every frame end with the same digest; a single differing number anywhere changes it.
// Unit ids are left out: they count across battles of one process.
class BattleDigest {
 public:
  // Folds the frame number and every role the unit system lists.
  void FoldFrame(int logicFrame, const UnitSystem& units);
  void FoldRole(const Role& role);
  void Fold(std::int64_t value);
  void Fold(std::string_view text);

  std::uint64_t Value() const { return m_hash; }
  // 16 lower-case hex digits.
  std::string Hex() const;
  int FramesFolded() const { return m_frames; }

 private:
  std::uint64_t m_hash = 14695981039346656037ull;
  int m_frames = 0;
};

}  // namespace vornel
