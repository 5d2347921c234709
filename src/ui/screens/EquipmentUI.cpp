/*
 * Draws the role, the worn slots and, below them, one of three panels: pieces, fragments to build
 * from, or gem synthesis. Refresh redraws all these areas, while ShowLower rebuilds the lower one
 * alone, for the toggles and the backpack message. The piece and fragment lists share m_items and
 * the content object, so the old items must be cleared before either is filled. Taps open
 * EquipmentInfoUI or EquipmentInfoIntroUI and hand over ids or freshly read counts. The message
 * observers are held from OnOpen to OnClose.
 */
#include "ui/screens/EquipmentUI.h"

#include <algorithm>
#include <string>

#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/save/EquipmentData.h"
#include "data/text/TextManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "progression/CharacterSystem.h"
#include "progression/EquipmentDataReader.h"
#include "progression/EquipmentSystem.h"
#include "ui/core/UIManager.h"
#include "ui/screens/EquipmentInfoIntroUI.h"
#include "ui/screens/EquipmentInfoUI.h"
#include "ui/screens/EquipmentSetUI.h"
#include "core/MsgData.h"
#include "ui/widgets/ImageExtensions.h"

namespace vornel {

namespace {
constexpr int kPerRow = 6;
// From this many pieces on, the piece list is centred: 4 are not, 5 are.
constexpr int kCentreFrom = 5;

EquipmentSystem* EquipScreenSystem() {
  return PlayerManager::Instance().GetAspect<EquipmentSystem>();
}

void SetSlotSprite(engine::GameObject* go, const std::string& sprite) {
  BoundUI::SetImage(go != nullptr ? go->GetComponent<engine::Image>() : nullptr, sprite);
}
}  // namespace

void EquipmentUI::OnOpen() {
  OnToggle("equipToggle", [this](bool on) {
    if (on) ShowLower(Lower::Equip);
  });
  OnToggle("framesToggle", [this](bool on) {
    if (on) ShowLower(Lower::Frames);
  });
  OnToggle("gemsToggle", [this](bool on) {
    if (on) ShowLower(Lower::Gems);
  });
  OnClick("propertyBtn", [] { UIManager::Instance().OpenUI("PropertyUI"); });
  Observe(true);
  Refresh();
  // The screen opens on the equipment tab, whichever tab m_lower names. A toggle already on has no
  // change to report, so ShowLower is called directly; otherwise switching it on runs the handler
  // bound above, which must therefore be bound first.
  if (auto* toggle = Ref<engine::Toggle>("equipToggle")) {
    if (toggle->IsOn())
      ShowLower(Lower::Equip);
    else
      toggle->SetIsOn(true);
  }
}

void EquipmentUI::OnClose() {
  Observe(false);
  ClearList(m_items);
}

void EquipmentUI::Observe(bool on) {
  MsgManager& bus = MsgManager::Instance();
  // One table serves both adding and removing, so the two cannot drift apart; a new message needs
  // a row here and nothing in OnOpen or OnClose.
  const std::pair<std::string_view, MsgHandler> keys[] = {
      {MsgDefine::CALLBACK_FRESH_INFO_EQUIPMENT, MsgHandler(this, &EquipmentUI::OnFreshSlots)},
      {MsgDefine::CALLBACK_FRESH_ROLE_MODEL, MsgHandler(this, &EquipmentUI::OnFreshModel)},
      {MsgDefine::CALLBACK_FRESH_BACKPACK, MsgHandler(this, &EquipmentUI::OnFreshBackpack)},
      {MsgDefine::OPEN_UI_CHANGE_EQEUIPMENT, MsgHandler(this, &EquipmentUI::OnChangeSlot)},
  };
  for (const auto& [key, handler] : keys) {
    if (on)
      bus.AddObserver(key, handler);
    else
      bus.RemoveObserver(key, handler);
  }
}

void EquipmentUI::Refresh() {
  ShowRole();
  ShowSlots();
  ShowLower(m_lower);
}

void EquipmentUI::ShowRole() {
  const CharacterSystem* characters = PlayerManager::Instance().GetAspect<CharacterSystem>();
  // The character leads to the role and the role to the portrait; a break at any step leaves an
  // empty name or sprite name instead of a null access.
  const CharacterCfg* character =
      characters != nullptr ? ConfigManager::GetConfigByID<CharacterCfg>(characters->CurrentCharacterId()) : nullptr;
  SetText("roleName", character != nullptr ? TextManager::GetText(character->Name) : std::string());
  // The character's portrait stands where the model would.
  const RoleCfg* role = character != nullptr ? ConfigManager::GetConfigByID<RoleCfg>(character->RoleID) : nullptr;
  SetImage(Ref<engine::Image>("model"), role != nullptr ? role->Icon : std::string());
}

void EquipmentUI::ShowSlots() {
  // The per-slot screen is closed whenever the slots are redrawn, including by Refresh.
  UIManager::Instance().CloseUI("EquipmentSetUI");
  EquipmentSystem* equipment = EquipScreenSystem();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const std::string field = "slot" + std::to_string(slot);
    engine::GameObject* widget = Ref(field);
    if (widget == nullptr) continue;
    EquipmentData* piece = equipment != nullptr ? equipment->GetEqiupment(slot) : nullptr;
    engine::GameObject* frame = widget->Find("Frame");
    engine::GameObject* icon = widget->Find("Icon");
    // An empty slot hides both parts and blanks the level text, so nothing of the last worn piece
    // remains.
    if (frame != nullptr) frame->SetActive(piece != nullptr);
    if (icon != nullptr) icon->SetActive(piece != nullptr);
    SetItemText(widget, "Level", piece != nullptr ? "+" + std::to_string(piece->Level) : std::string());
    if (piece == nullptr) continue;
    const EquipmentDataReader reader(*piece);
    SetSlotSprite(frame, reader.RareFrame());
    SetSlotSprite(icon, reader.Icon());
  }
  // Taps look the piece up when they happen: the slot may have changed since.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // ShowSlots runs again on each refresh, so m_bound makes sure a slot's handler is added once.
    if (m_bound[static_cast<std::size_t>(slot)]) continue;
    m_bound[static_cast<std::size_t>(slot)] = true;
    OnClick("slot" + std::to_string(slot), [slot] {
      EquipmentSystem* system = EquipScreenSystem();
      EquipmentData* piece = system != nullptr ? system->GetEqiupment(slot) : nullptr;
      if (piece == nullptr) return;
      if (auto* info = UIManager::Instance().OpenUI<EquipmentInfoUI>()) info->SetUp(piece->ID, true);
    });
  }
}

// The per-slot screen, for the slot in arg1.
void EquipmentUI::OnChangeSlot(MsgData& msg) {
  if (auto* slot = UIManager::Instance().OpenUI<EquipmentSetUI>()) slot->SetUp(msg.arg1);
}

// The list of whichever toggle is on is rebuilt (the gem panel keeps its own refresh).
void EquipmentUI::OnFreshBackpack(MsgData&) {
  if (m_lower != Lower::Gems) ShowLower(m_lower);
}

void EquipmentUI::ShowLower(Lower lower) {
  m_lower = lower;
  ClearList(m_items);
  Show("list", lower != Lower::Gems);
  Show("synthesis", lower == Lower::Gems);
  if (lower == Lower::Equip) ShowPieces();
  if (lower == Lower::Frames) ShowFrames();
}

void EquipmentUI::ShowPieces() {
  EquipmentSystem* equipment = EquipScreenSystem();
  engine::GameObject* content = Ref("content");
  if (equipment == nullptr || content == nullptr) return;
  for (auto& [id, piece] : equipment->GetEquipments()) {
    engine::GameObject* item = AddItem(kGridItem, content, m_items);
    if (item == nullptr) continue;
    item->SetName("Piece" + std::to_string(id));
    const EquipmentDataReader reader(piece);
    SetItemImage(item, "", reader.RareFrame());
    SetItemImage(item, "Icon", reader.Icon());
    SetItemText(item, "Level", "Lv." + std::to_string(piece.Level));
    const int pieceId = id;
    // The handler holds a copy of the id; false opens the piece as one from the backpack, with
    // sell and equip buttons.
    OnItemClick(item, [pieceId] {
      if (auto* info = UIManager::Instance().OpenUI<EquipmentInfoUI>()) info->SetUp(pieceId, false);
    });
  }
  m_centred = m_items.size() >= static_cast<std::size_t>(kCentreFrom);
  // Rounds up to whole rows of 164: 13 items give (13 + 5) / 6 = 3 rows and a height of 492, and
  // no items give 0.
  const float height = static_cast<float>((m_items.size() + kPerRow - 1) / kPerRow) * 164.0f;
  LayoutGrid(m_items, kPerRow, 14.0f, m_centred);
  if (auto* rt = content->GetRectTransform()) rt->SetSizeDelta({rt->SizeDelta().x, height});
}

void EquipmentUI::ShowFrames() {
  EquipmentSystem* equipment = EquipScreenSystem();
  engine::GameObject* content = Ref("content");
  if (equipment == nullptr || content == nullptr) return;
  std::vector<const EquipmentCfg*> ready;
  std::vector<const EquipmentCfg*> waiting;
  for (const EquipmentCfg& cfg : ConfigManager::GetConfigList<EquipmentCfg>()) {
    // A config that is not for show, or that takes no fragments, gets no item, so BuildCount is
    // above 0 in both lists.
    if (!cfg.Show || cfg.BuildCount <= 0) continue;
    (equipment->GetFrameNum(cfg.ID) >= cfg.BuildCount ? ready : waiting).push_back(&cfg);
  }
  // Buildable ones come first: with 10 needed, a config with 10 held is in ready and one with 9 in
  // waiting, and each group keeps the config order.
  for (const auto* list : {&ready, &waiting}) {
    for (const EquipmentCfg* cfg : *list) {
      engine::GameObject* item = AddItem(kGridItem, content, m_items);
      if (item == nullptr) continue;
      item->SetName("Frames" + std::to_string(cfg->ID));
      const int count = equipment->GetFrameNum(cfg->ID);
      // The clamp keeps the table index within 0 to 4 whatever the config says: a Rare of 7 takes
      // entry 4.
      SetItemImage(item, "", EquipmentDataReader::rareFrame[static_cast<std::size_t>(std::clamp(cfg->Rare, 0, 4))]);
      SetItemImage(item, "Icon", cfg->Icon);
      if (engine::GameObject* icon = item->Find("Icon")) {
        // The list's address tells the groups apart, so the icons of the waiting group alone are
        // greyed.
        if (auto* image = icon->GetComponent<engine::Image>()) ImageExtensions::SetGray(*image, list == &waiting);
      }
      SetItemText(item, "Count", std::to_string(count) + "/" + std::to_string(cfg->BuildCount));
      const int cfgId = cfg->ID;
      OnItemClick(item, [cfgId] {
        const EquipmentCfg* config = ConfigManager::GetConfigByID<EquipmentCfg>(cfgId);
        EquipmentSystem* system = EquipScreenSystem();
        auto* intro = UIManager::Instance().OpenUI<EquipmentInfoIntroUI>();
        if (intro == nullptr || system == nullptr) return;
        // The count is read at tap time, as it may differ from the one drawn. The action looks the
        // system up on each build and reports success only when EquipmentBuild returns a piece;
        // the intro screen then takes the cost off its own count.
        intro->SetUp(config, system->GetFrameNum(cfgId), [cfgId] {
          EquipmentSystem* builder = EquipScreenSystem();
          return builder != nullptr && builder->EquipmentBuild(cfgId) != nullptr;
        });
      });
    }
  }
  const float height = static_cast<float>((m_items.size() + kPerRow - 1) / kPerRow) * 164.0f;
  LayoutGrid(m_items, kPerRow, 14.0f, true);
  if (auto* rt = content->GetRectTransform()) rt->SetSizeDelta({rt->SizeDelta().x, height});
}

}  // namespace vornel
