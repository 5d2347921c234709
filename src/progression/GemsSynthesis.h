#pragma once

#include <optional>
#include <vector>

#include "data/save/GemsData.h"

namespace vornel {

class GemsSystem;

// The rules of the synthesis panel: four free gems of one config and level make one of the next
// level. The panel shows `smallGem` in its small slots and `bossGem` as the result.
class GemsSynthesis {
 public:
  static constexpr int NeedCount = 4;

  explicit GemsSynthesis(GemsSystem& gems) : m_gems(gems) {}

  // Free gems grouped by (cfgID, lv) in store order, each group a new gem record whose `num`
  // counts the group; ordered by cfgID, equal cfgIDs in order of first appearance. A gem whose
  // config row is missing is left out, with one error line per missing id.
  std::vector<GemsData> BuildGroups() const;
  // Rebuilds the panel: the first group of four or more, and its next-level result.
  void RreshGemsList();
  // The panel's button: UI_GEM_NO_SYN with nothing to combine (also when the shown group no
  // longer has four free gems); otherwise four gems out, one of the next level in, then
  // UI_HAS_COMPOUND and CALLBACK_FRESH_GEMSSYN_LIST, and the panel rebuilt. True when combined.
  bool Combine();

  std::optional<GemsData> smallGem;
  std::optional<GemsData> bossGem;

 private:
  GemsSystem& m_gems;
};

}  // namespace vornel
