#pragma once

#include <string>

namespace vornel {

// Warms the asset cache before something is needed: the next wave's role, a skill's sounds, a
// map block. `isAsync` loads in the background (finished in later frames) instead of now.
// Missing rows and empty paths load nothing.
class ResourcePreloadUtil {
 public:
  // One asset by path; nothing for an empty path.
  static void Load(const std::string& path, bool isAsync);
  // The cast and hit sounds of SkillCfg `skillID`; nothing for a negative id or no row.
  static void PreLoadSkill(int skillID, bool isAsync);
  // The model of ModelCfg[RoleCfg.Model[type]], then the block skill and each attack skill.
  static void PreLoadRole(int roleID, int type, bool isAsync);
  // The model of MapBlockCfg `blockId`.
  static void PreLoadMapBlock(int blockId, bool isAsync);
};

}  // namespace vornel
