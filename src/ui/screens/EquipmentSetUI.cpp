/*
 * Lets the player pick a piece for one slot and upgrade it, wear it or take it off. Refresh
 * rebuilds the grid, draws the worn icon and ends in ShowPanel, which draws the chosen piece; a
 * tap on a grid item or the worn piece only changes m_chosen and redraws the panel. Pieces are
 * remembered by id and looked up again on use. SetUp has to name the slot first, since the list,
 * the worn piece and the equip and unload actions all go by m_slot.
 */
#include "ui/screens/EquipmentSetUI.h"

#include <string>

#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/save/EquipmentData.h"
#include "data/text/TextManager.h"
#include "engine/ui/Image.h"
#include "progression/EquipmentDataReader.h"
#include "progression/EquipmentSystem.h"
#include "progression/TrainingSystem.h"

namespace vornel {

namespace {
EquipmentSystem* SetEquipment() {
  return PlayerManager::Instance().GetAspect<EquipmentSystem>();
}
}  // namespace

void EquipmentSetUI::OnOpen() {
  OnClick("worn", [this] {
    const EquipmentSystem* equipment = SetEquipment();
    const EquipmentData* worn = equipment != nullptr ? equipment->GetEqiupment(m_slot) : nullptr;
    if (worn != nullptr) Choose(worn->ID);
  });
  OnClick("upgradeBtn", [this] {
    EquipmentSystem* equipment = SetEquipment();
    const TrainingSystem* training = PlayerManager::Instance().GetAspect<TrainingSystem>();
    // A piece found implies a system, so the null check on piece below covers both.
    EquipmentData* piece = equipment != nullptr ? equipment->FindEquipment(m_chosen) : nullptr;
    if (piece == nullptr || training == nullptr) return;
    if (!EquipmentDataReader(*piece).CanUpgrade(*training)) {
      MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_EQUIPMENT_TRAINING);
      return;
    }
    equipment->EquipmentPlus(*piece);
    ShowPanel();
  });
  OnClick("unloadBtn", [this] {
    if (EquipmentSystem* equipment = SetEquipment()) equipment->EquipmentUnload(m_slot);
    // m_chosen is kept, so the panel stays on the same piece and its unload button can give way to
    // the equip button.
    Refresh();
  });
  OnClick("equipBtn", [this] {
    if (EquipmentSystem* equipment = SetEquipment()) equipment->EquipmentSet(m_slot, m_chosen);
    Refresh();
  });
  OnClick("closeBtn", [this] { Close(); });
  MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_LIST_EQUIPMENT,
                                     MsgHandler(this, &EquipmentSetUI::OnFreshList));
  MsgManager::Instance().AddObserver(MsgDefine::EQUIP_UNLOCK_SLOT, MsgHandler(this, &EquipmentSetUI::OnUnlockSlot));
}

void EquipmentSetUI::OnClose() {
  MsgManager::Instance().RemoveObserver(MsgDefine::CALLBACK_FRESH_LIST_EQUIPMENT,
                                        MsgHandler(this, &EquipmentSetUI::OnFreshList));
  MsgManager::Instance().RemoveObserver(MsgDefine::EQUIP_UNLOCK_SLOT,
                                        MsgHandler(this, &EquipmentSetUI::OnUnlockSlot));
  ClearList(m_items);
}

void EquipmentSetUI::SetUp(int slot) {
  m_slot = slot;
  // A choice made for another slot must not carry over to this one.
  m_chosen = 0;
  Refresh();
}

void EquipmentSetUI::Refresh() {
  // Cleared before the null checks, so no item of an earlier slot stays when the list cannot be
  // rebuilt.
  ClearList(m_items);
  EquipmentSystem* equipment = SetEquipment();
  engine::GameObject* list = Ref("list");
  if (equipment == nullptr || list == nullptr) return;
  for (EquipmentData* piece : equipment->GetEquipments(m_slot)) {
    engine::GameObject* item = AddItem(kGridItem, list, m_items);
    if (item == nullptr) continue;
    item->SetName("Piece" + std::to_string(piece->ID));
    const EquipmentDataReader reader(*piece);
    SetItemImage(item, "", reader.RareFrame());
    SetItemImage(item, "Icon", reader.Icon());
    SetItemText(item, "Level", "Lv." + std::to_string(piece->Level));
    // The handler keeps the id, not the pointer, because the piece may be gone by the time of the
    // tap.
    const int id = piece->ID;
    OnItemClick(item, [this, id] { Choose(id); });
  }
  LayoutGrid(m_items, 4, 14.0f, false);
  Show("noItem", m_items.empty());
  const EquipmentData* worn = equipment->GetEqiupment(m_slot);
  Show("wornIcon", worn != nullptr);
  if (worn != nullptr) SetImage(Ref<engine::Image>("wornIcon"), EquipmentDataReader(*worn).Icon());
  // The chosen piece may have moved (worn or taken off) or gone.
  if (m_chosen != 0 && equipment->FindEquipment(m_chosen) == nullptr) m_chosen = 0;
  ShowPanel();
}

void EquipmentSetUI::Choose(int pieceId) {
  m_chosen = pieceId;
  ShowPanel();
}

void EquipmentSetUI::ShowPanel() {
  EquipmentSystem* equipment = SetEquipment();
  const EquipmentData* piece = equipment != nullptr && m_chosen != 0 ? equipment->FindEquipment(m_chosen) : nullptr;
  // Switches these fields on or off together; for a chosen piece the lines below then narrow each
  // pair to one, upgradeBtn or levelFull and unloadBtn or equipBtn.
  for (const char* field : {"frame", "main", "rarity", "upgradeBtn", "levelFull", "unloadBtn", "equipBtn"})
    Show(field, piece != nullptr);
  if (piece == nullptr) {
    SetText("name", TextManager::GetText(kSelectText));
    return;
  }
  const EquipmentDataReader reader(*piece);
  // Level 3 adds " +3" to the name; level 0 adds nothing.
  SetText("name", reader.Name() + (piece->Level > 0 ? " +" + std::to_string(piece->Level) : std::string()));
  SetImage(Ref<engine::Image>("frame"), reader.RareFrame());
  SetImage(Ref<engine::Image>("icon"), reader.Icon());
  SetText("main", TextManager::GetText(reader.PropertyTextId()) + "+" + std::to_string(reader.Value()));
  SetText("rarity", TextManager::GetText(reader.RareTextId()));
  const bool max = reader.IsMaxLevel();
  Show("upgradeBtn", !max);
  Show("levelFull", max);
  const EquipmentData* worn = equipment->GetEqiupment(m_slot);
  // Ids are compared, so the button shown depends on what this slot holds right now, not on where
  // the piece was chosen from.
  const bool isWorn = worn != nullptr && worn->ID == piece->ID;
  Show("unloadBtn", isWorn);
  Show("equipBtn", !isWorn);
}

}  // namespace vornel
