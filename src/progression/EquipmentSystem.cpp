/*
 * Holds the player's worn pieces, backpack, fragments and items, and keeps the property sums in
 * step with what is worn. The two save records are the shared state: OnStart loads and repairs
 * them, and the other methods edit them in place and write them back. Methods here that change
 * worn pieces call FreshEquipmentProperty, which rebuilds both sums from nothing, so taking a
 * piece off needs no subtraction. Messages sent through MsgManager tell listeners what changed.
 * Gems travel between a piece's sockets and the gem system, which also collects the strays found
 * at start-up.
 */
#include "progression/EquipmentSystem.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/GlobalCfg.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "progression/EquipmentDataReader.h"
#include "progression/GemsSystem.h"
#include "progression/LoadRecord.h"
#include "progression/Siblings.h"
#include "progression/WalletSystem.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {

// Has to pass before a slot is cast to size_t, where a negative number would turn into a huge
// index.
bool IsEquipmentSlot(int slot) {
  return slot >= 0 && slot < EquipmentSaveData::kSlotCount;
}

// CfgID 0 marks an empty slot. This is a narrower test than GetEqiupment returning null: a piece
// whose config row is missing still occupies its slot here and has to be taken off before another
// goes in.
bool SlotHoldsPiece(const EquipmentData& slot) {
  return slot.CfgID != 0;
}

void SendEquipmentPopInfo(const std::string& text, int amount, const std::string& icon) {
  MsgManager::Instance().SendMessage(MsgDefine::INFO_SEND_POPINFO, text, amount, icon);
}

}  // namespace

void EquipmentSystem::OnStart() {
  Propertys.clear();
  PercPropertys.clear();
  m_strayGems.clear();
  bool newEquipment = false;
  bool newBackPack = false;
  // Both records are loaded before any piece is created, because NextPieceId scans the worn pieces
  // and the backpack for IDs in use.
  equipmentData = LoadRecord<EquipmentSaveData>(newEquipment);
  backPackData = LoadRecord<BackPackSaveData>(newBackPack);
  if (newEquipment) {
    equipmentData.Equipments.fill(EquipmentData{});
    if (const auto* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(GlobalCfg::Default_Weapon)) {
      equipmentData.Equipments[weapon] = EquipmentData(*cfg, NextPieceId());
    } else {
      engine::Log::Error("未找到装备配置:{}", GlobalCfg::Default_Weapon);
    }
  }
  for (EquipmentData& piece : equipmentData.Equipments) {
    if (!SlotHoldsPiece(piece)) continue;
    MigrateOldConfig(piece);
    ReadGemSockets(piece);
  }
  for (auto& [id, piece] : backPackData.Equipments) {
    MigrateOldConfig(piece);
    ReadGemSockets(piece);
  }
  // Has to follow the migration: GetEqiupment returns null for a config id that is not in the
  // table, so a piece not yet migrated would add nothing to the sums.
  FreshEquipmentProperty();
  Save();
}

void EquipmentSystem::MigrateOldConfig(EquipmentData& piece) {
  // A piece whose config id is still in the table is left alone, so this can run over the whole
  // inventory at each start and change only the old pieces.
  if (ConfigManager::CheckConfigByID<EquipmentCfg>(piece.CfgID)) return;
  const int oldId = piece.CfgID;
  // Integer division drops the last two digits, which carry the rarity: 20304 becomes config 20300
  // with rarity 4. A remainder above the highest rarity, such as 37, is clamped to it.
  const int newId = oldId / 100 * 100;
  const int rare = std::clamp(oldId % 100, 0, EquipmentData::MaxRarity);
  engine::Log::Info("更新装备，更新后id为{}，稀有度为{},原id为{}", newId, rare, oldId);
  piece.CfgID = newId;
  piece.SetProperty(eEquipmentProperty::rare, rare);
  piece.FreshPlusProperty();
}

// Sockets are keyed by index. A file that keyed a socket by its gem's id is read too: each such
// gem moves to the lowest free socket, or back to the gem bag when every socket is taken.
void EquipmentSystem::ReadGemSockets(EquipmentData& piece) {
  bool moved = false;
  for (const auto& [key, gem] : piece.dicGems) moved = moved || key < 0 || key >= GemSocketCount;
  // When no key is outside the socket range the map is kept as it is; the rebuild below runs only
  // for pieces that need it.
  if (!moved) return;
  // Gems with a valid key are copied first and the others placed afterwards, so a stray cannot
  // take a socket that belongs to a later entry. With keys 1 and 5001, the first gem stays in
  // socket 1 and the second goes to socket 0.
  SerializedGemsData sockets;
  std::vector<std::pair<int, GemsData>> strays;
  for (const auto& [key, gem] : piece.dicGems) {
    if (key >= 0 && key < GemSocketCount) {
      sockets.Add(key, gem);
    } else {
      strays.emplace_back(key, gem);
    }
  }
  for (auto& [key, gem] : strays) {
    int free = 0;
    while (free < GemSocketCount && sockets.ContainsKey(free)) ++free;
    if (free < GemSocketCount) {
      engine::Log::Info("EquipmentData {}: gem {} kept under key {} moved to socket {}", piece.ID,
                        gem.id, key, free);
      sockets.Add(free, gem);
    } else {
      engine::Log::Warn("EquipmentData {}: no free socket for gem {} (key {}); back to the bag",
                        piece.ID, gem.id, key);
      // The rebuilt map no longer holds this gem, so it waits here until the gem system collects
      // it through TakeStrayGems.
      m_strayGems.push_back(gem);
    }
  }
  piece.dicGems = std::move(sockets);
}

// Hands the gems over and leaves the member empty, so a second call returns nothing and no gem is
// given back twice.
std::vector<GemsData> EquipmentSystem::TakeStrayGems() {
  return std::exchange(m_strayGems, {});
}

void EquipmentSystem::Save() {
  GameDataManager::Instance().Save(equipmentData);
  SaveBackPack();
}

void EquipmentSystem::SaveBackPack() {
  GameDataManager::Instance().Save(backPackData);
}

// Gives one more than the highest ID in use, looking at worn pieces, backpack keys and the IDs of
// backpack pieces: 3, 7 and 9 give 10. At INT_MAX adding one would overflow, so the search then
// starts at 1 and takes the first number that is neither a backpack key nor a worn ID. Results
// start at 1, which leaves 0 free to mean that a piece has no ID yet.
int EquipmentSystem::NextPieceId() const {
  int highest = 0;
  for (const EquipmentData& piece : equipmentData.Equipments) highest = std::max(highest, piece.ID);
  for (const auto& [id, piece] : backPackData.Equipments)
    highest = std::max({highest, id, piece.ID});
  if (highest < INT_MAX) return highest + 1;
  for (int id = 1;; ++id) {
    bool used = backPackData.Equipments.ContainsKey(id);
    for (const EquipmentData& piece : equipmentData.Equipments) used = used || piece.ID == id;
    if (!used) return id;
  }
}

// ---- Slots and backpack ----

const EquipmentData* EquipmentSystem::GetEqiupment(int slot) const {
  if (!IsEquipmentSlot(slot)) return nullptr;
  const EquipmentData& piece = equipmentData.Equipments[static_cast<std::size_t>(slot)];
  if (!ConfigManager::CheckConfigByID<EquipmentCfg>(piece.CfgID)) return nullptr;
  return &piece;
}

EquipmentData* EquipmentSystem::GetEqiupment(int slot) {
  // The const overload holds all the checks. Casting its result back is legitimate because this
  // overload runs only on a non-const object.
  return const_cast<EquipmentData*>(std::as_const(*this).GetEqiupment(slot));
}

std::vector<EquipmentData*> EquipmentSystem::GetEquipments(int type) {
  std::vector<EquipmentData*> out;
  for (auto& [id, piece] : backPackData.Equipments) {
    const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(piece.CfgID);
    // A piece whose config row is missing matches no type and is left out of the list.
    if (cfg != nullptr && cfg->Type == type) out.push_back(&piece);
  }
  return out;
}

// Worn pieces do not count towards the limit. With 99 pieces in the backpack there is room for one
// more, with 100 there is none.
bool EquipmentSystem::HasSpace() const {
  return static_cast<int>(backPackData.Equipments.Count()) < BackpackCapacity;
}

EquipmentData* EquipmentSystem::FindEquipment(int id) {
  if (EquipmentData* piece = backPackData.Equipments.Find(id)) return piece;
  for (EquipmentData& piece : equipmentData.Equipments) {
    // Empty slots are skipped before the comparison, so the ID left in an unused slot cannot
    // match.
    if (SlotHoldsPiece(piece) && piece.ID == id) return &piece;
  }
  return nullptr;
}

void EquipmentSystem::EquipmentSet(int slot, int id) {
  if (!HasEquipment(id)) {
    engine::Log::Error("不存在该装备:{}", id);
    return;
  }
  if (!IsEquipmentSlot(slot)) {
    engine::Log::Error("EquipmentSet: slot {} is not 0-5; piece {} stays in the backpack", slot,
                       id);
    return;
  }
  // The new piece still counts towards the capacity at this point. With 100 pieces in the backpack
  // an occupied slot cannot be unloaded, and the call ends with both pieces where they were.
  if (SlotHoldsPiece(equipmentData.Equipments[static_cast<std::size_t>(slot)]) &&
      !EquipmentUnload(slot)) {
    return;
  }
  // The piece is looked up only now because unloading may have added an entry to the same map. It
  // is copied into the slot before Remove destroys the backpack's entry.
  equipmentData.Equipments[static_cast<std::size_t>(slot)] = *backPackData.Equipments.Find(id);
  backPackData.Equipments.Remove(id);
  FreshEquipmentProperty();
  Save();
  MsgManager& bus = MsgManager::Instance();
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_BACKPACK);
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_INFO_EQUIPMENT);
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_LIST_EQUIPMENT);
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_ROLE_MODEL);
}

bool EquipmentSystem::EquipmentUnload(int slot) {
  if (!HasSpace()) {
    MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_BACKPACK_SPACE);
    return false;
  }
  if (!IsEquipmentSlot(slot)) return false;
  EquipmentData& worn = equipmentData.Equipments[static_cast<std::size_t>(slot)];
  if (!SlotHoldsPiece(worn)) return false;
  // Takes the piece and empties the slot in one step, so NextPieceId below no longer sees it among
  // the worn ones.
  EquipmentData piece = std::exchange(worn, EquipmentData{});
  // The backpack is keyed by ID, so a piece without one, or with one that is already a key there,
  // gets a fresh number. If piece 7 meets another 7 and the highest ID in use is 12, it becomes
  // 13.
  if (piece.ID == 0 || backPackData.Equipments.ContainsKey(piece.ID)) piece.ID = NextPieceId();
  backPackData.Equipments.Add(piece.ID, std::move(piece));
  FreshEquipmentProperty();
  Save();
  MsgManager& bus = MsgManager::Instance();
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_BACKPACK);
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_INFO_EQUIPMENT);
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_LIST_EQUIPMENT);
  return true;
}

void EquipmentSystem::EquipmentSell(int id) {
  const EquipmentData* piece = backPackData.Equipments.Find(id);
  if (piece == nullptr) {
    engine::Log::Error("不存在该装备{}", id);
    return;
  }
  // The price and the gems are read while the piece still exists; `piece` points into the backpack
  // and must not be used after EquipmentRemove.
  const int price = EquipmentDataReader(*piece).SellPrice();
  // Nothing the player owns is lost with the piece: its gems go back to the bag.
  if (GemsSystem* gems = SiblingOf<GemsSystem>(*this)) {
    for (const auto& [socket, gem] : piece->dicGems) gems->ReturnGem(gem);
  }
  EquipmentRemove(id);
  FreshEquipmentProperty();
  SaveBackPack();
  // The gold is paid only after the removal has been saved.
  if (WalletSystem* wallet = SiblingOf<WalletSystem>(*this)) wallet->GoldGet(price, true);
}

void EquipmentSystem::EquipmentRemove(int id) {
  backPackData.Equipments.Remove(id);
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_BACKPACK);
  SaveBackPack();
}

void EquipmentSystem::EquipmentPlus(EquipmentData& data) {
  // The price is taken at the current level, before the increase: going from level 3 to 4 is
  // charged from the slot's first training row + 3. Without a price nothing is charged and the
  // level stays.
  const std::optional<int> price = EquipmentDataReader(data).UpgradePrice();
  if (!price) return;
  WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  // A missing wallet is handled like missing gold, so no level is ever given without payment.
  if (wallet == nullptr || !wallet->HasGold(*price)) {
    MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_GOLD);
    return;
  }
  wallet->GoldRemove(*price, GameFunctionType::Eqiupment);
  data.Level += 1;
  // `data` may be a worn piece, whose main value depends on its level, so the sums are rebuilt
  // before the screens are told to refresh.
  FreshEquipmentProperty();
  Save();
  UIManager::PopInfo(TextManager::GetText(UI_SucEquipmentUp));
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_INFO_EQUIPMENT);
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_BACKPACK);
}

// ---- Creation ----

void EquipmentSystem::EquipmentFrameGet(int id, int count, bool showInfo) {
  backPackData.EquipmentFrames[id] += count;
  // Saved before the config lookup, so fragments of an id without a config row are still counted
  // and only the notice is left out.
  SaveBackPack();
  if (!showInfo) return;
  const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(id);
  if (cfg == nullptr) {
    engine::Log::Error("未找到装备配置:{}", id);
    return;
  }
  SendEquipmentPopInfo(TextManager::GetText(UI_HasGet) + TextManager::GetText(cfg->Name) +
                           TextManager::GetText(UI_EquipFrame),
                       count, cfg->Icon);
}

int EquipmentSystem::GetFrameNum(int id) const {
  const int* count = backPackData.EquipmentFrames.Find(id);
  return count != nullptr ? *count : 0;
}

EquipmentData* EquipmentSystem::EquipmentBuild(int id) {
  const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(id);
  if (cfg == nullptr) {
    engine::Log::Error("未找到装备配置:{}", id);
    return nullptr;
  }
  if (GetFrameNum(id) < cfg->BuildCount) {
    MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_EQUIPMENTFRAMES);
    return nullptr;
  }
  if (!HasSpace()) {
    MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_BACKPACK_SPACE);
    return nullptr;
  }
  // The refusals above all return before this line, so fragments are spent only when the config
  // exists and the backpack has room. With 45 held and a BuildCount of 30, 15 remain.
  backPackData.EquipmentFrames[id] -= cfg->BuildCount;
  EquipmentData* piece = EquipmentGet(id);
  SaveBackPack();
  return piece;
}

EquipmentData* EquipmentSystem::EquipmentGet(int id) {
  const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(id);
  if (cfg == nullptr) {
    engine::Log::Error("未找到装备配置:{}", id);
    return nullptr;
  }
  if (!HasSpace()) engine::Log::Error("背包空间不足");
  EquipmentData piece(*cfg, NextPieceId());
  // Key and rarity are read before the move, because `piece` should not be read once its contents
  // have been handed to the backpack.
  const int key = piece.ID;
  const int rare = piece.Rare();
  backPackData.Equipments.Add(key, std::move(piece));
  SaveBackPack();
  // The text id follows the same formula as EquipmentDataReader::RareTextId: rarity 3 reads text
  // 170030.
  SendEquipmentPopInfo(TextManager::GetText(UI_HasGet) + TextManager::GetText(cfg->Name) + "*" +
                           TextManager::GetText(170000 + 10 * rare),
                       0, cfg->Icon);
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_BACKPACK);
  // Looked up again by key, so that the caller gets the backpack's own piece and not the local
  // one, which ends with this call.
  return backPackData.Equipments.Find(key);
}

// ---- Items ----

void EquipmentSystem::AddItem(int id, int count) {
  backPackData.Items[id] += count;
  SaveBackPack();
  // Sent before the config lookup, so listeners hear of the gain even when the id has no row; only
  // the notice needs the name and icon.
  MsgManager::Instance().SendMessage(MsgDefine::SUC_GETITEM, id, count);
  const ItemCfg* cfg = ConfigManager::GetConfigByID<ItemCfg>(id);
  if (cfg == nullptr) {
    engine::Log::Error("ItemCfg has no row {}; {} added without a notice", id, count);
    return;
  }
  SendEquipmentPopInfo(TextManager::GetText(UI_HasGet) + TextManager::GetText(cfg->Name), count,
                       cfg->Icon);
}

int EquipmentSystem::GetItemNum(int id) const {
  const int* count = backPackData.Items.Find(id);
  return count != nullptr ? *count : 0;
}

bool EquipmentSystem::CheckRemoveItem(int id, int count, bool isRemove) {
  int* held = backPackData.Items.Find(id);
  // All or nothing: with 5 held, a request for 6 takes none. An item without an entry is refused
  // even for a count of 0.
  if (held == nullptr || *held < count) return false;
  if (isRemove) {
    *held -= count;
    SaveBackPack();
  }
  return true;
}

// ---- Gems ----

void EquipmentSystem::GemsInlay(int id, const GemsData& gem, int index) {
  if (index < 0 || index >= GemSocketCount) {
    engine::Log::Error("GemsInlay: socket {} of piece {} is not 0-{}; gem {} not inlaid", index, id,
                       GemSocketCount - 1, gem.id);
    return;
  }
  GemsSystem* gems = SiblingOf<GemsSystem>(*this);
  EquipmentData* piece = FindEquipment(id);
  // An occupied socket keeps its gem; the call does not swap. The old gem has to be unloaded
  // first.
  if (piece != nullptr && !piece->dicGems.ContainsKey(index)) {
    GemsData inlaid = gem;
    // The piece stores its own copy of the gem. The bag's record with the same id is kept and
    // flagged below, which is what takes it out of the free gems.
    inlaid.isInlay = true;
    piece->dicGems.Add(index, inlaid);
    if (gems != nullptr) gems->SetGemsState(gem.id, true);
    MsgManager::Instance().SendMessage(MsgDefine::UI_GEM_HAS_INLAY);
    FreshEquipmentProperty();
  }
  Save();
}

void EquipmentSystem::GemsUnload(int id, int index) {
  GemsSystem* gems = SiblingOf<GemsSystem>(*this);
  EquipmentData* piece = FindEquipment(id);
  if (piece != nullptr && piece->dicGems.ContainsKey(index)) {
    // Copied before Remove, since Find points into the map that is about to change and ReturnGem
    // still needs the gem's data.
    const GemsData gem = *piece->dicGems.Find(index);
    piece->dicGems.Remove(index);
    if (gems != nullptr) {
      gems->ReturnGem(gem);
      // Resets the panel's selection, so a second GemBagRemove finds no selected gem and stops
      // with UI_GEM_NO_INLAY.
      gems->ClearGemsState();
    }
    MsgManager::Instance().SendMessage(MsgDefine::UI_GEM_UNLOAD);
    FreshEquipmentProperty();
  }
  Save();
}

// ---- Property sums ----

void EquipmentSystem::FreshEquipmentProperty() {
  // Starting from empty maps makes the result independent of what changed before. Amounts added
  // from outside through AddProperty or AddPercProperty are dropped here too.
  Propertys.clear();
  PercPropertys.clear();
  for (int slot = 0; slot < EquipmentSaveData::kSlotCount; ++slot) {
    if (const EquipmentData* piece = GetEqiupment(slot)) AddPieceProperties(*piece);
  }
}

void EquipmentSystem::AddPieceProperties(const EquipmentData& piece) {
  const EquipmentDataReader reader(piece);
  AddProperty(reader.PropertyType(), reader.Value());
  const auto plusRows = ConfigManager::GetConfigList<EquipPlusPropertyCfg>();
  for (const auto& [property, amount] : piece.plusProperty) {
    auto row =
        std::find_if(plusRows.begin(), plusRows.end(),
                     [p = property](const EquipPlusPropertyCfg& r) { return r.Property == p; });
    if (row == plusRows.end()) {
      engine::Log::Error("错误的配置");
      continue;
    }
    // AddType picks the sum: an amount of 50 goes to PercPropertys when it is nonzero and to
    // Propertys when it is 0.
    if (row->AddType != 0) {
      AddPercProperty(property, amount);
    } else {
      AddProperty(property, amount);
    }
  }
  for (const auto& [socket, gem] : piece.dicGems) {
    const GemsCfg* cfg = ConfigManager::GetConfigByID<GemsCfg>(gem.cfgID);
    // Both Attribute entries are read below, so a shorter list is skipped like a missing row; the
    // piece's other gems still count.
    if (cfg == nullptr || cfg->Attribute.size() < 2) {
      engine::Log::Error(
          "GemsCfg {}: no row or no Attribute [property, amount]; gem {} adds "
          "nothing",
          gem.cfgID, gem.id);
      continue;
    }
    // An Attribute of [3, 20] on a level 4 gem adds 80 to property 3.
    AddProperty(cfg->Attribute[0], cfg->Attribute[1] * gem.lv);
  }
}

int EquipmentSystem::GetProperty(int type) const {
  // A property that no worn piece provides reads as 0, and looking it up adds no entry to the map.
  const auto found = Propertys.find(type);
  return found != Propertys.end() ? found->second : 0;
}

int EquipmentSystem::GetPercProperty(int type) const {
  const auto found = PercPropertys.find(type);
  return found != PercPropertys.end() ? found->second : 0;
}

}  // namespace vornel
