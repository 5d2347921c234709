/*
 * Stores the player's gems by id and holds the selection that the gem bag works on. Inlaying and
 * unloading go through EquipmentSystem, which calls back into SetGemsState and ReturnGem so that
 * the bag's records follow the sockets. OpenGemBag and SelectBagGem only set the selection and
 * have to run before GemBagAdd or GemBagRemove. OnStart collects stray gems, so the equipment
 * system must have read its pieces by then.
 */
#include "progression/GemsSystem.h"

#include <algorithm>
#include <climits>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/Log.h"
#include "progression/EquipmentSystem.h"
#include "progression/LoadRecord.h"
#include "progression/Siblings.h"

namespace vornel {

void GemsSystem::OnStart() {
  bool created = false;
  data = LoadRecord<GemsSaveData>(created);
  ClearGemsState();
  // Gems the equipment could not seat again when it read its pieces come back to the bag.
  if (EquipmentSystem* equipment = SiblingOf<EquipmentSystem>(*this)) {
    for (const GemsData& gem : equipment->TakeStrayGems()) ReturnGem(gem);
  }
}

void GemsSystem::Save() {
  GameDataManager::Instance().Save(data);
}

// Leaves the id unassigned: CreateGems gives the gem one before storing it, while synthesis uses
// the record only to describe a group.
GemsData GemsSystem::MakeGem(const GemsCfg& cfg, int lv) {
  GemsData gem;
  gem.cfgID = cfg.ID;
  gem.icon = cfg.Icon;
  gem.rare = cfg.Rare;
  gem.isInlay = false;
  gem.num = 1;
  gem.lv = lv;
  return gem;
}

int GemsSystem::NextGemId() const {
  int highest = 0;
  for (const auto& [id, gem] : data.gemsDic) highest = std::max(highest, id);
  // Ids begin at 1, which lets 0 mean "no gem" elsewhere. Only at INT_MAX, where adding one would
  // overflow, is the lowest free id searched for.
  if (highest < INT_MAX) return highest + 1;
  for (int id = 1;; ++id) {
    if (!data.gemsDic.ContainsKey(id)) return id;
  }
}

std::optional<GemsData> GemsSystem::CreateGems(int cfgID, int lv) {
  const GemsCfg* cfg = ConfigManager::GetConfigByID<GemsCfg>(cfgID);
  if (cfg == nullptr) {
    engine::Log::Error("GemsCfg has no row {}; no gem created", cfgID);
    return std::nullopt;
  }
  GemsData gem = MakeGem(*cfg, lv);
  gem.id = NextGemId();
  data.gemsDic.Add(gem.id, gem);
  Save();
  return gem;
}

void GemsSystem::RemoveGems(int id) {
  data.gemsDic.Remove(id);
  Save();
}

bool GemsSystem::RemoveGemsByCfgID(int cfgID, int level) {
  int found = 0;
  for (const auto& [id, gem] : data.gemsDic) {
    if (gem.cfgID == cfgID && gem.lv == level && !gem.isInlay) {
      found = id;
      break;
    }
  }
  // Removed after the loop has ended, so the map is not changed while it is being iterated.
  if (found != 0) data.gemsDic.Remove(found);
  Save();
  return found != 0;
}

int GemsSystem::FreeGemCount(int cfgID, int level) const {
  int count = 0;
  for (const auto& [id, gem] : data.gemsDic) {
    if (gem.cfgID == cfgID && gem.lv == level && !gem.isInlay) ++count;
  }
  return count;
}

void GemsSystem::SetGemsState(int id, bool isInlay) {
  GemsData* gem = data.gemsDic.Find(id);
  if (gem == nullptr) return;
  gem->isInlay = isInlay;
  Save();
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_GEMSLIST_ITEM, id);
}

void GemsSystem::ReturnGem(const GemsData& gem) {
  // A gem inlaid from the bag still has its record here, so clearing the flag is enough. Otherwise
  // the record is rebuilt below from the piece's copy, with a new id if it has none.
  if (data.gemsDic.ContainsKey(gem.id)) {
    SetGemsState(gem.id, false);
    return;
  }
  GemsData back = gem;
  back.isInlay = false;
  back.num = 1;
  if (back.id == 0) back.id = NextGemId();
  data.gemsDic.Add(back.id, back);
  Save();
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_GEMSLIST_ITEM, back.id);
}

void GemsSystem::ClearGemsState() {
  curBagGemSelData.reset();
  curEquipGemSelID = 0;
}

void GemsSystem::OpenGemBag(int gemId, int equipId, int gemIndex) {
  curEquipGemSelID = gemId;
  curGemIndex = gemIndex;
  curEquipID = equipId;
}

void GemsSystem::SelectBagGem(std::optional<GemsData> gem) {
  curBagGemSelData = std::move(gem);
}

bool GemsSystem::GemBagAdd() {
  MsgManager& bus = MsgManager::Instance();
  // A nonzero id means that the opened socket already holds a gem, which must be removed before
  // another is added.
  if (curEquipGemSelID != 0) {
    bus.SendMessage(MsgDefine::UI_HAS_INLAY_GEM);
    return false;
  }
  if (!curBagGemSelData) {
    bus.SendMessage(MsgDefine::UI_GEM_NO_SEL);
    return false;
  }
  if (EquipmentSystem* equipment = SiblingOf<EquipmentSystem>(*this)) {
    equipment->GemsInlay(curEquipID, *curBagGemSelData, curGemIndex);
  }
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_GEMSSYN_LIST);
  return true;
}

void GemsSystem::GemBagRemove() {
  if (curEquipGemSelID == 0) {
    MsgManager::Instance().SendMessage(MsgDefine::UI_GEM_NO_INLAY);
    return;
  }
  if (EquipmentSystem* equipment = SiblingOf<EquipmentSystem>(*this)) {
    equipment->GemsUnload(curEquipID, curGemIndex);
  }
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_GEMSSYN_LIST);
}

std::vector<GemsData> GemsSystem::GetBagGems() const {
  std::vector<GemsData> out;
  for (const auto& [id, gem] : data.gemsDic) {
    // Gems without a config row stay stored but are not listed.
    if (!gem.isInlay && ConfigManager::CheckConfigByID<GemsCfg>(gem.cfgID)) out.push_back(gem);
  }
  return out;
}

}  // namespace vornel
