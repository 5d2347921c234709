/*
 * Shows one owned piece, found by the id SetUp stores, and passes the player's upgrade, unload,
 * sell and equip taps to EquipmentSystem. The id is looked up again on use, so the screen keeps no
 * pointer to a piece, and drawing does nothing once the piece has gone. Refresh draws the values,
 * bonuses and sockets and picks the buttons by m_isEquip; a gem message redraws the sockets alone.
 * Upgrading keeps the screen open, while the other three actions close it.
 */
#include "ui/screens/EquipmentInfoUI.h"

#include <fmt/format.h>

#include <string>

#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/save/EquipmentData.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "progression/EquipmentDataReader.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "progression/TrainingSystem.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {
EquipmentSystem* InfoEquipment() {
  return PlayerManager::Instance().GetAspect<EquipmentSystem>();
}

std::string ValueLine(int propertyText, int value) {
  return TextManager::GetText(propertyText) + "+<color=#00C51A>" + std::to_string(value) + "</color>";
}

std::string FillAmount(std::string format, int amount) {
  // The amount is kept in tenths; it is shown as a decimal number.
  const std::string shown = fmt::format("{}", static_cast<double>(amount) / 10.0);
  // With an amount of 125, the first {0} in the text becomes 12.5; the 3 is the length of that
  // placeholder. A text without it comes back unchanged.
  if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, shown);
  return format;
}
}  // namespace

void EquipmentInfoUI::OnOpen() {
  OnClick("upgradeBtn", [this] { OnClickUpgrade(); });
  OnClick("unloadBtn", [this] { OnClickUnload(); });
  OnClick("sellBtn", [this] { OnClickSell(); });
  OnClick("equipBtn", [this] { OnClickEquip(); });
  OnClick("closeBtn", [this] { Close(); });
  engine::GameObject* sockets = Ref("sockets");
  for (int i = 0; sockets != nullptr && i < kSocketCount; ++i) {
    engine::GameObject* socket = sockets->Find("Socket" + std::to_string(i));
    // Each handler keeps its own copy of i but finds the piece and gem at tap time, since either
    // may have changed after the screen opened.
    OnItemClick(socket, [this, i] {
      EquipmentData* piece = Piece();
      GemsSystem* gems = PlayerManager::Instance().GetAspect<GemsSystem>();
      if (piece == nullptr || gems == nullptr) return;
      const GemsData* gem = piece->dicGems.Find(i);
      // The bag is told its target before its screen opens: the current gem id, or 0 for an empty
      // socket, with the piece and the socket index.
      gems->OpenGemBag(gem != nullptr ? gem->id : 0, piece->ID, i);
      UIManager::Instance().OpenUI("GemsBagUI");
    });
  }
  MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_GEMSLIST_ITEM,
                                     MsgHandler(this, &EquipmentInfoUI::OnFreshGems));
}

void EquipmentInfoUI::OnClose() {
  // Names the same object and method as OnOpen did, so that the observer added there is the one
  // taken off.
  MsgManager::Instance().RemoveObserver(MsgDefine::CALLBACK_FRESH_GEMSLIST_ITEM,
                                        MsgHandler(this, &EquipmentInfoUI::OnFreshGems));
}

EquipmentData* EquipmentInfoUI::Piece() const {
  EquipmentSystem* equipment = InfoEquipment();
  // Id 0 stands for no piece and is not looked up, as before the first SetUp.
  return equipment != nullptr && m_pieceId != 0 ? equipment->FindEquipment(m_pieceId) : nullptr;
}

int EquipmentInfoUI::SlotOf(const EquipmentData& piece) const {
  const EquipmentDataReader reader(piece);
  // The equipment type doubles as the slot number.
  return reader.EquipType();
}

void EquipmentInfoUI::SetUp(int pieceId, bool isEquip) {
  m_pieceId = pieceId;
  m_isEquip = isEquip;
  Refresh();
}

void EquipmentInfoUI::Refresh() {
  const EquipmentData* piece = Piece();
  if (piece == nullptr) return;
  const EquipmentDataReader reader(*piece);
  SetText("name", reader.Name());
  SetText("rarity", TextManager::GetText(reader.RareTextId()));
  SetText("desc", reader.Desc());
  SetImage(Ref<engine::Image>("frame"), reader.RareFrame());
  SetImage(Ref<engine::Image>("icon"), reader.Icon());
  SetText("main", ValueLine(reader.PropertyTextId(), reader.Value()));
  // At the maximum level there is no next value to show, so the line is hidden and GetValue is not
  // asked for Level + 1.
  const bool max = reader.IsMaxLevel();
  Show("next", !max);
  if (!max) SetText("next", TextManager::GetText(131018) + "  " +
                                ValueLine(reader.PropertyTextId(), reader.GetValue(piece->Level + 1)));
  ShowBonuses(*piece);

  Show("upgradeBtn", m_isEquip && !max);
  Show("levelFull", m_isEquip && max);
  Show("unloadBtn", m_isEquip);
  Show("sellBtn", !m_isEquip);
  Show("equipBtn", !m_isEquip);
  if (m_isEquip) {
    const auto price = reader.UpgradePrice();
    SetText("price", max ? std::string() : TextManager::GetText(131003) + " " + std::to_string(price.value_or(0)));
  } else {
    SetText("price", TextManager::GetText(131001) + " " + std::to_string(reader.SellPrice()));
  }
  ShowSockets();
}

void EquipmentInfoUI::ShowBonuses(const EquipmentData& piece) {
  int shown = 0;
  for (const auto& [type, amount] : piece.plusProperty) {
    const EquipPlusPropertyCfg* row = nullptr;
    for (const EquipPlusPropertyCfg& cfg : ConfigManager::GetConfigList<EquipPlusPropertyCfg>()) {
      if (cfg.Property == type) {
        row = &cfg;
        break;
      }
    }
    // A bonus without a config row is skipped before shown grows, so it leaves no gap among the
    // plus fields.
    if (row == nullptr) {
      engine::Log::Error("错误，未找到属性配置");
      continue;
    }
    const std::string field = "plus" + std::to_string(shown);
    // Bonuses beyond the fields the layout has are left out.
    if (!HasRef(field)) break;
    Show(field, true);
    SetText(field, FillAmount(TextManager::GetText(row->Desc), amount));
    ++shown;
  }
  // Hides fields left from a previous piece: with 2 bonuses and fields plus0 to plus2, plus2 is
  // hidden and the loop ends at plus3. The fields must be numbered without gaps, as the first
  // missing one ends it.
  for (int i = shown; HasRef("plus" + std::to_string(i)); ++i) Show("plus" + std::to_string(i), false);
  Show("noPlus", shown == 0);
}

void EquipmentInfoUI::ShowSockets() {
  const EquipmentData* piece = Piece();
  engine::GameObject* sockets = Ref("sockets");
  if (piece == nullptr || sockets == nullptr) return;
  for (int i = 0; i < kSocketCount; ++i) {
    engine::GameObject* socket = sockets->Find("Socket" + std::to_string(i));
    engine::GameObject* icon = socket != nullptr ? socket->Find("Icon") : nullptr;
    if (icon == nullptr) continue;
    const GemsData* gem = piece->dicGems.Find(i);
    icon->SetActive(gem != nullptr);
    if (gem != nullptr) SetItemImage(icon, "", gem->icon);
  }
}

void EquipmentInfoUI::OnClickUpgrade() {
  EquipmentSystem* equipment = InfoEquipment();
  const TrainingSystem* training = PlayerManager::Instance().GetAspect<TrainingSystem>();
  EquipmentData* piece = Piece();
  if (equipment == nullptr || training == nullptr || piece == nullptr) return;
  const EquipmentDataReader reader(*piece);
  if (!reader.CanUpgrade(*training)) {
    MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_EQUIPMENT_TRAINING);
    return;
  }
  equipment->EquipmentPlus(*piece);
  Refresh();
}

void EquipmentInfoUI::OnClickUnload() {
  EquipmentSystem* equipment = InfoEquipment();
  EquipmentData* piece = Piece();
  if (equipment == nullptr || piece == nullptr) return;
  // Unloading goes by slot rather than by id, so the slot is worked out from the piece first.
  equipment->EquipmentUnload(SlotOf(*piece));
  Close();
}

void EquipmentInfoUI::OnClickSell() {
  EquipmentSystem* equipment = InfoEquipment();
  if (equipment == nullptr || m_pieceId == 0) return;
  equipment->EquipmentSell(m_pieceId);
  Close();
}

void EquipmentInfoUI::OnClickEquip() {
  EquipmentSystem* equipment = InfoEquipment();
  EquipmentData* piece = Piece();
  if (equipment == nullptr || piece == nullptr) return;
  equipment->EquipmentSet(SlotOf(*piece), m_pieceId);
  Close();
}

}  // namespace vornel
