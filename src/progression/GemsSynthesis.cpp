/*
 * Finds gems that can be combined and carries out the combination on the gem system's store.
 * RreshGemsList takes the first group from BuildGroups that is large enough and keeps it, with its
 * result, in smallGem and bossGem; Combine acts on that pair. The bag may change in between, so
 * Combine counts the free gems again before it removes any.
 */
#include "progression/GemsSynthesis.h"

#include <algorithm>
#include <set>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/Log.h"
#include "progression/GemsSystem.h"

namespace vornel {

std::vector<GemsData> GemsSynthesis::BuildGroups() const {
  std::vector<GemsData> groups;
  std::set<int> missing;
  for (const auto& [id, gem] : m_gems.GetGemsSave().gemsDic) {
    if (gem.isInlay) continue;
    auto group = std::find_if(groups.begin(), groups.end(), [&gem = gem](const GemsData& g) {
      return g.cfgID == gem.cfgID && g.lv == gem.lv;
    });
    if (group != groups.end()) {
      // MakeGem starts num at 1 for the first gem, so five equal gems end at 5.
      ++group->num;
      continue;
    }
    const GemsCfg* cfg = ConfigManager::GetConfigByID<GemsCfg>(gem.cfgID);
    if (cfg == nullptr) {
      if (missing.insert(gem.cfgID).second)
        engine::Log::Error("GemsCfg has no row {}; its gems are left out of synthesis", gem.cfgID);
      continue;
    }
    groups.push_back(GemsSystem::MakeGem(*cfg, gem.lv));
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const GemsData& a, const GemsData& b) { return a.cfgID < b.cfgID; });
  return groups;
}

void GemsSynthesis::RreshGemsList() {
  smallGem.reset();
  bossGem.reset();
  for (const GemsData& group : BuildGroups()) {
    if (group.num < NeedCount) continue;
    smallGem = group;
    GemsData result = group;
    result.num = 1;
    result.lv = group.lv + 1;
    bossGem = result;
    return;
  }
}

bool GemsSynthesis::Combine() {
  MsgManager& bus = MsgManager::Instance();
  if (!smallGem || !bossGem || m_gems.FreeGemCount(smallGem->cfgID, smallGem->lv) < NeedCount) {
    bus.SendMessage(MsgDefine::UI_GEM_NO_SYN);
    RreshGemsList();
    return false;
  }
  // Each call removes one matching free gem, so the count checked above covers all four removals.
  for (int i = 0; i < NeedCount; ++i) m_gems.RemoveGemsByCfgID(smallGem->cfgID, smallGem->lv);
  m_gems.CreateGems(bossGem->cfgID, bossGem->lv);
  bus.SendMessage(MsgDefine::UI_HAS_COMPOUND);
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_GEMSSYN_LIST);
  RreshGemsList();
  return true;
}

}  // namespace vornel
