/*
 * Shows the free gems as toggles and passes the player's choice on to GemsSystem, which also knows
 * the socket being edited (curEquipID and curGemIndex). The screen keeps no gem state of its own:
 * Refresh rebuilds the whole view from the systems on opening, after a removal and on each gem
 * list message.
 */
#include "ui/screens/GemsBagUI.h"

#include <string>

#include "app/CommonMethod.h"
#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/save/EquipmentData.h"
#include "data/text/TextManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "progression/EquipmentDataReader.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "ui/core/UIManager.h"
#include "ui/screens/CommonDescUI.h"

namespace vornel {

namespace {
constexpr int kBagGemLevelText = 131040;  // UI_Gem_Lv: {0} the name, {1} the level

GemsSystem* BagGems() {
  return PlayerManager::Instance().GetAspect<GemsSystem>();
}
}  // namespace

void GemsBagUI::OnOpen() {
  OnClick("addBtn", [this] {
    GemsSystem* gems = BagGems();
    // Closes only when the gem was added; otherwise the bag stays open for another choice.
    if (gems != nullptr && gems->GemBagAdd()) Close();
  });
  OnClick("removeBtn", [this] {
    if (GemsSystem* gems = BagGems()) gems->GemBagRemove();
    // Called directly, so the view is rebuilt whether or not the removal sends the list message.
    Refresh();
  });
  OnClick("closeBtn", [this] { Close(); });
  MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_GEMSLIST_ITEM,
                                     MsgHandler(this, &GemsBagUI::OnFreshGems));
  Refresh();
}

void GemsBagUI::OnClose() {
  MsgManager::Instance().RemoveObserver(MsgDefine::CALLBACK_FRESH_GEMSLIST_ITEM,
                                        MsgHandler(this, &GemsBagUI::OnFreshGems));
  // The observer is already gone here, so a list message sent during this call would not rebuild a
  // closing bag.
  if (GemsSystem* gems = BagGems()) gems->CloseGemBag();
  ClearList(m_items);
}

void GemsBagUI::Refresh() {
  ClearList(m_items);
  GemsSystem* gems = BagGems();
  engine::GameObject* list = Ref("list");
  if (gems == nullptr || list == nullptr) return;
  // The socket's own gem, when it holds one.
  const GemsData* inSocket = nullptr;
  // Stays null when the piece is not found or its socket is empty; the current gem's picture is
  // then hidden and a fixed text takes the place of its name.
  if (EquipmentSystem* equipment = PlayerManager::Instance().GetAspect<EquipmentSystem>()) {
    if (EquipmentData* piece = equipment->FindEquipment(gems->curEquipID))
      inSocket = piece->dicGems.Find(gems->curGemIndex);
  }
  if (engine::GameObject* current = Ref("current")) {
    current->SetActive(inSocket != nullptr);
    if (inSocket != nullptr) SetImage(current->GetComponent<engine::Image>(), inSocket->icon);
  }
  const GemsCfg* socketCfg = inSocket != nullptr ? ConfigManager::GetConfigByID<GemsCfg>(inSocket->cfgID) : nullptr;
  SetText("currentName", socketCfg != nullptr ? TextManager::GetText(socketCfg->Name) : TextManager::GetText(131038));

  auto* group = list->GetComponent<engine::ToggleGroup>();
  for (const GemsData& gem : gems->GetBagGems()) {
    engine::GameObject* item = AddItem(kGemToggle, list, m_items);
    if (item == nullptr) continue;
    item->SetName("Gem" + std::to_string(gem.id));
    // The clamp keeps the index inside the frame table: a rarity of 7 takes frame 4, and -1 takes
    // frame 0.
    SetItemImage(item, "", EquipmentDataReader::rareFrame[static_cast<std::size_t>(std::clamp(gem.rare, 0, 4))]);
    SetItemImage(item, "Icon", gem.icon);
    SetItemText(item, "Level", "Lv." + std::to_string(gem.lv));
    auto* toggle = item->GetComponent<engine::Toggle>();
    if (toggle == nullptr) continue;
    if (group != nullptr) toggle->SetGroup(group);
    // The gem is captured by value, because the listener outlives the loop's reference.
    toggle->onValueChanged.AddListener([gem](bool on) {
      GemsSystem* system = BagGems();
      if (system == nullptr) return;
      if (!on) {
        system->SelectBagGem(std::nullopt);
        return;
      }
      // Selected before the config is looked up, so a gem without a config can still be chosen and
      // only its description is missing.
      system->SelectBagGem(gem);
      const GemsCfg* cfg = ConfigManager::GetConfigByID<GemsCfg>(gem.cfgID);
      auto* desc = UIManager::Instance().OpenUI<CommonDescUI>();
      if (desc != nullptr && cfg != nullptr)
        desc->SetUp(CommonMethod::Format(TextManager::GetText(kBagGemLevelText),
                                         {TextManager::GetText(cfg->Name), std::to_string(gem.lv)}),
                    TextManager::GetText(cfg->Desc));
    });
  }
  // Done once after the loop, when the list of items is complete.
  LayoutGrid(m_items, 5, 14.0f, true);
}

}  // namespace vornel
