/*
 * Fills three groups of grid items from the equipment data and stacks them down the content area.
 * Refresh rebuilds everything from scratch, on opening and again at each backpack message, and
 * LayoutGroup returns the height that places the next group. The item vectors hold what is on show
 * and are cleared before a rebuild and on closing.
 */
#include "ui/screens/BackpackUI.h"

#include <algorithm>
#include <string>

#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "progression/EquipmentDataReader.h"
#include "progression/EquipmentSystem.h"
#include "ui/widgets/ImageExtensions.h"

namespace vornel {

namespace {
constexpr int kBackpackPerRow = 6;
constexpr float kBackpackGap = 14.0f;
constexpr float kTitleHeight = 70.0f;

EquipmentSystem* BackpackEquipment() {
  return PlayerManager::Instance().GetAspect<EquipmentSystem>();
}
}  // namespace

void BackpackUI::OnOpen() {
  MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_BACKPACK,
                                     MsgHandler(this, &BackpackUI::OnFreshBackpack));
  Refresh();
}

void BackpackUI::OnClose() {
  // Mirrors the registration in OnOpen, so later messages do not refill a closed tab.
  MsgManager::Instance().RemoveObserver(MsgDefine::CALLBACK_FRESH_BACKPACK,
                                        MsgHandler(this, &BackpackUI::OnFreshBackpack));
  ClearList(m_build);
  ClearList(m_locked);
  ClearList(m_owned);
}

void BackpackUI::Refresh() {
  // Clearing comes before the equipment check, so no outdated items stay when there is no
  // equipment system.
  ClearList(m_build);
  ClearList(m_locked);
  ClearList(m_owned);
  EquipmentSystem* equipment = BackpackEquipment();
  if (equipment == nullptr) return;
  engine::GameObject* buildList = Ref("build") != nullptr ? Ref("build")->Find("List") : nullptr;
  engine::GameObject* lockedList = Ref("locked") != nullptr ? Ref("locked")->Find("List") : nullptr;
  engine::GameObject* ownedList = Ref("owned") != nullptr ? Ref("owned")->Find("List") : nullptr;
  for (const EquipmentCfg& cfg : ConfigManager::GetConfigList<EquipmentCfg>()) {
    // A row that takes no fragments is not built from fragments (a starting weapon): listing
    // it as buildable would hand out pieces for nothing.
    if (cfg.BuildCount <= 0) continue;
    // Reaching the required number is enough: 10 of 10 and 12 of 10 both go to the build group, 9
    // of 10 to the locked one.
    const int count = equipment->GetFrameNum(cfg.ID);
    const bool ready = count >= cfg.BuildCount;
    engine::GameObject* item = AddItem(kGridItem, ready ? buildList : lockedList, ready ? m_build : m_locked);
    if (item == nullptr) continue;
    item->SetName("Cfg" + std::to_string(cfg.ID));
    // Rare picks an entry of the frame table; the clamp gives an out-of-range config value the
    // nearest frame instead of reading outside the table.
    SetItemImage(item, "", EquipmentDataReader::rareFrame[static_cast<std::size_t>(std::clamp(cfg.Rare, 0, 4))]);
    SetItemImage(item, "Icon", cfg.Icon);
    SetItemText(item, "Count", std::to_string(count) + "/" + std::to_string(cfg.BuildCount));
    if (engine::GameObject* icon = item->Find("Icon")) {
      if (auto* image = icon->GetComponent<engine::Image>()) ImageExtensions::SetGray(*image, !ready);
    }
    if (engine::GameObject* mark = item->Find("Mark")) mark->SetActive(ready);
    if (!ready) continue;
    // The click handler keeps only a copy of the ID and looks the system up again when tapped, so
    // it does not depend on pointers from this refresh.
    const int id = cfg.ID;
    OnItemClick(item, [id] {
      if (EquipmentSystem* system = BackpackEquipment()) system->EquipmentBuild(id);
    });
  }
  for (auto& [id, piece] : equipment->GetEquipments()) {
    engine::GameObject* item = AddItem(kGridItem, ownedList, m_owned);
    if (item == nullptr) continue;
    item->SetName("Piece" + std::to_string(id));
    const EquipmentDataReader reader(piece);
    SetItemImage(item, "", reader.RareFrame());
    SetItemImage(item, "Icon", reader.Icon());
    SetItemText(item, "Level", "Lv." + std::to_string(piece.Level));
  }
  // Running offset from the top of the content. A hidden group adds 0 and leaves no gap, and the
  // final sum becomes the content's height.
  float top = 0.0f;
  top += LayoutGroup("build", m_build, top);
  top += LayoutGroup("locked", m_locked, top);
  top += LayoutGroup("owned", m_owned, top);
  if (engine::GameObject* content = Ref("content")) {
    if (auto* rt = content->GetRectTransform()) rt->SetSizeDelta({rt->SizeDelta().x, top});
  }
}

float BackpackUI::LayoutGroup(const char* field, const std::vector<engine::GameObject*>& items, float top) {
  engine::GameObject* group = Ref(field);
  if (group == nullptr) return 0.0f;
  group->SetActive(!items.empty());
  if (items.empty()) return 0.0f;
  LayoutGrid(items, kBackpackPerRow, kBackpackGap, false);
  // Division rounded up, so a partly filled row counts in full: 7 items give (7 + 5) / 6 = 2 rows,
  // and a height of 70 + 2 * 164 + 20 = 418.
  const std::size_t rows = (items.size() + kBackpackPerRow - 1) / kBackpackPerRow;
  const float height = kTitleHeight + static_cast<float>(rows) * (150.0f + kBackpackGap) + 20.0f;
  if (auto* rt = group->GetRectTransform()) {
    // The offset counts downward, hence the minus sign.
    rt->SetAnchoredPosition({0.0f, -top});
    rt->SetSizeDelta({rt->SizeDelta().x, height});
  }
  return height;
}

}  // namespace vornel
