#include "battle/skills/SkillRdData.h"

#include "engine/services/Random.h"

#include <algorithm>
#include <utility>

namespace vornel {

int SkillRdData::Draw() {
  if (list.empty()) {
    const int n = std::max(oriCount, 1);
    for (int i = 0; i < n; ++i) list.push_back(i);
    // Fisher-Yates over the shared source, so a seeded battle repeats its variants.
    for (int i = n - 1; i > 0; --i) {
      const int j = engine::Random::Range(0, i + 1);
      std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
  }
  Rd = list.front();
  list.erase(list.begin());
  return Rd;
}

}  // namespace vornel
