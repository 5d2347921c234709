/*
 * Builds the shop list from the ShopCfg table and keeps it current by rebuilding it whole. OnOpen
 * subscribes to the list message and fills the list; each such message runs Refresh again, and
 * OnClose unsubscribes before it empties the list. Prices, badges and remaining counts are read
 * from ShopSystem during the rebuild, and a tap goes back to ShopSystem by entry id.
 */
#include "ui/screens/ShopUI.h"

#include <array>
#include <string>

#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ShopSystem.h"
#include "ui/screens/LobbyIcons.h"

namespace vornel {

namespace {
// page is compared with ShopCfg::Page and title is a text id. The order of kSections is the order
// on screen.
struct Section {
  int page;
  int title;
};
// Gold, diamonds, stamina.
constexpr std::array<Section, 3> kSections = {{{1, 131049}, {3, 131048}, {4, 131054}}};
constexpr int kLeftToday = 131064;  // UI_ShopLastCount
constexpr engine::Color kLeftColor{0.0f, 0.77f, 0.1f, 1.f};
constexpr engine::Color kNoneLeftColor{0.95f, 0.3f, 0.25f, 1.f};
}  // namespace

void ShopUI::OnOpen() {
  MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_SHOP_LIST,
                                     MsgHandler(this, &ShopUI::OnFreshList));
  Refresh();
}

void ShopUI::OnClose() {
  MsgManager::Instance().RemoveObserver(MsgDefine::CALLBACK_FRESH_SHOP_LIST,
                                        MsgHandler(this, &ShopUI::OnFreshList));
  ClearList(m_items);
}

void ShopUI::Refresh() {
  // Cleared before the checks below, so without a ShopSystem or a content object the list ends up
  // empty instead of out of date.
  ClearList(m_items);
  const ShopSystem* shop = PlayerManager::Instance().GetAspect<ShopSystem>();
  engine::GameObject* content = Ref("content");
  if (shop == nullptr || content == nullptr) return;
  for (const Section& section : kSections) {
    engine::GameObject* title = AddItem(kSectionTitle, content, m_items);
    SetItemText(title, "Title", TextManager::GetText(section.title));
    for (const ShopCfg& cfg : ConfigManager::GetConfigList<ShopCfg>()) {
      // The table is scanned once per section, which keeps table order inside it. A row whose page
      // is in no section is not shown.
      if (cfg.Page != section.page) continue;
      engine::GameObject* entry = AddItem(kShopItem, content, m_items);
      if (entry == nullptr) continue;
      entry->SetName("Shop" + std::to_string(cfg.ID));
      SetItemImage(entry, "Icon", cfg.Icon);
      SetItemText(entry, "Name", TextManager::GetText(cfg.Name));
      SetItemText(entry, "Desc", TextManager::GetText(cfg.Desc));
      SetItemText(entry, "Price/Value", std::to_string(shop->GetPrice(cfg)));
      SetItemImage(entry, "Price/Currency", LobbyIcons::Currency(cfg.CurrencyType));
      if (engine::GameObject* badge = entry->Find("Double")) badge->SetActive(shop->ShowsDouble(cfg));
      const int left = shop->RemainingToday(cfg);
      if (engine::GameObject* limit = entry->Find("Limit")) {
        // The label is hidden for a Limit of 0 or less. For a limited entry a negative remainder
        // reads 0, in the same color as none left.
        limit->SetActive(cfg.Limit > 0);
        if (auto* text = limit->GetComponent<engine::Text>()) {
          text->SetText(TextManager::GetText(kLeftToday) + " " + std::to_string(std::max(left, 0)));
          text->SetColor(left > 0 ? kLeftColor : kNoneLeftColor);
        }
      }
      // The id is copied and the system looked up again at the click, so the handler keeps no
      // pointer to the config row or to the ShopSystem used here.
      const int id = cfg.ID;
      OnItemClick(entry, [id] {
        if (ShopSystem* system = PlayerManager::Instance().GetAspect<ShopSystem>()) system->ShopItemBuy(id);
      });
    }
  }
  StackVertical(m_items, 16.0f, 0.0f, content);
}

}  // namespace vornel
