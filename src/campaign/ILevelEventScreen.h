#pragma once

#include <vector>

namespace vornel {

class PassiveSkillCfg;

// What the level-up offer needs when it opens: the skills to offer (normally three, in offer
// order; records of the loaded table). LevelEventUI implements it.
class ILevelEventScreen {
 public:
  virtual ~ILevelEventScreen() = default;
  virtual void SetUp(const std::vector<const PassiveSkillCfg*>& skills) = 0;
};

}  // namespace vornel
