/*
 * Runs a purchase dialog in which one config entry and one quantity decide everything on screen.
 * SetUp chooses both, the step buttons and the typed field change the quantity, and these changes
 * end in Refresh, which redraws the texts, icons and balance from current data. OnClickBuy takes
 * the price from the wallet first and then hands the items over. SetUp has to follow opening,
 * because OnOpen wires the controls but loads no item.
 */
#include "ui/screens/ItemBuyUI.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "progression/EquipmentDataReader.h"
#include "progression/EquipmentSystem.h"
#include "progression/GameFunctionType.h"
#include "progression/WalletSystem.h"
#include "ui/core/UIManager.h"
#include "ui/screens/LobbyIcons.h"

namespace vornel {

namespace {
// PriceType values that OnClickBuy can charge. They have to agree with the numbers
// LobbyIcons::Currency maps to icons.
constexpr int kBuyGold = 2;
constexpr int kBuyDiamond = 3;
constexpr engine::Color kBuyWhite{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kBuyShort{0.95f, 0.3f, 0.25f, 1.f};

WalletSystem* BuyWallet() {
  return PlayerManager::Instance().GetAspect<WalletSystem>();
}
}  // namespace

void ItemBuyUI::OnOpen() {
  OnClick("plus1", [this] { Add(1); });
  OnClick("plus10", [this] { Add(10); });
  OnClick("minus1", [this] { Add(-1); });
  OnClick("minus10", [this] { Add(-10); });
  OnClick("buyBtn", [this] { OnClickBuy(); });
  OnClick("closeBtn", [this] { Close(); });
  if (auto* input = Ref<engine::InputField>("input")) {
    // The listener keeps a handle instead of `this`, so an edit that ends after the screen is gone
    // finds null and does nothing.
    engine::Handle<ItemBuyUI> self(this);
    input->onEndEdit.AddListener([self](const std::string& text) {
      ItemBuyUI* ui = self.Get();
      if (ui == nullptr) return;
      int typed = 0;
      // The whole text has to be a number: "12" gives 12, while "12a" stops early and empty text
      // fails to parse, so both become 0, which TypeQuantity raises to 1.
      const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), typed);
      // Too many digits to hold reads as too many items.
      if (ec == std::errc::result_out_of_range) typed = 100;
      else if (ec != std::errc() || ptr != text.data() + text.size()) typed = 0;
      ui->TypeQuantity(typed);
    });
  }
}

void ItemBuyUI::OnClose() {
  m_quantity = 1;
}

// With an unknown id m_cfg is null; Refresh then updates the quantity field alone and OnClickBuy
// does nothing.
void ItemBuyUI::SetUp(int id, int value) {
  m_cfg = ConfigManager::GetConfigByID<ItemCfg>(id);
  m_quantity = std::clamp(value, 1, kMaxQuantity);
  Refresh();
}

// From 95, +10 gives 105 and stops at 99; from 5, -10 gives -5 and stops at 1.
void ItemBuyUI::Add(int delta) {
  // Steps that would pass a bound stop at it.
  SetQuantity(std::clamp(m_quantity + delta, 1, kMaxQuantity));
}

// 100 or more shows the maximum notice and becomes 99; zero and negative numbers become 1 without
// a notice.
void ItemBuyUI::TypeQuantity(int typed) {
  if (typed >= 100) {
    UIManager::PopInfo(TextManager::GetText(kBuyMaxText));
    typed = kMaxQuantity;
  }
  SetQuantity(std::max(typed, 1));
}

// Stores the value unchecked; Add and TypeQuantity bring it into 1..99 before calling.
void ItemBuyUI::SetQuantity(int quantity) {
  m_quantity = quantity;
  Refresh();
}

int ItemBuyUI::Price() const {
  return m_cfg != nullptr ? m_cfg->Price * m_quantity : 0;
}

void ItemBuyUI::Refresh() {
  if (auto* input = Ref<engine::InputField>("input")) input->SetText(std::to_string(m_quantity), false);
  if (m_cfg == nullptr) return;
  SetText("name", TextManager::GetText(m_cfg->Name));
  SetText("desc", TextManager::GetText(m_cfg->Desc));
  SetImage(Ref<engine::Image>("icon"), m_cfg->Icon);
  // The clamp keeps the index inside frames 0 to 4, so a Rare of 7 uses frame 4.
  SetImage(Ref<engine::Image>("rare"),
    EquipmentDataReader::rareFrame[static_cast<std::size_t>(std::clamp(m_cfg->Rare, 0, 4))]);
  const EquipmentSystem* equipment = PlayerManager::Instance().GetAspect<EquipmentSystem>();
  SetText("held", TextManager::GetText(131010) + " " +
                      std::to_string(equipment != nullptr ? equipment->GetItemNum(m_cfg->ID) : 0));
  const std::string currency = LobbyIcons::Currency(m_cfg->PriceType);
  SetImage(Ref<engine::Image>("priceIcon"), currency);
  SetImage(Ref<engine::Image>("balanceIcon"), currency);
  const WalletSystem* wallet = BuyWallet();
  const int balance = wallet == nullptr ? 0
                      : m_cfg->PriceType == kBuyDiamond ? wallet->CurrentDiamond()
                                                     : wallet->GoldCurrent();
  SetText("price", std::to_string(Price()));
  SetText("balance", std::to_string(balance));
  // The comparison is strict, so a balance equal to the price stays white, in line with a purchase
  // that uses up the last coin.
  SetTextColor("balance", balance < Price() ? kBuyShort : kBuyWhite);
}

void ItemBuyUI::OnClickBuy() {
  WalletSystem* wallet = BuyWallet();
  EquipmentSystem* equipment = PlayerManager::Instance().GetAspect<EquipmentSystem>();
  if (m_cfg == nullptr || wallet == nullptr || equipment == nullptr) return;
  // Read once, so the amount checked and the amount removed are the same.
  const int price = Price();
  if (m_cfg->PriceType == kBuyDiamond) {
    if (!wallet->HasDiamond(price, true)) return;
    wallet->RemoveDiamond(price, GameFunctionType::Shop);
  } else if (m_cfg->PriceType == kBuyGold) {
    if (!wallet->HasGold(price)) {
      MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_GOLD);
      return;
    }
    wallet->GoldRemove(price, GameFunctionType::Shop);
  } else {
    // Leaving here for other currency types keeps AddItem from running when nothing was charged.
    return;
  }
  equipment->AddItem(m_cfg->ID, m_quantity);
  // The dialog stays open with the same quantity, so the held count and balance must be redrawn.
  Refresh();
}

}  // namespace vornel
