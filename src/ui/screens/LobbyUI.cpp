/*
 * Runs the lobby's tab bar and currency display. A tab's toggle is the single source of truth:
 * buttons and messages switch the toggle, and its callback OnTabChanged opens or closes the
 * matching screens. Currency texts and red points are redrawn on opening and again when their
 * messages arrive. Two observer groups have different lifetimes: tab requests are heard from Awake
 * to OnDestroy, currency and red point messages from OnOpen to OnClose.
 */
#include "ui/screens/LobbyUI.h"

#include <string>

#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/services/Time.h"
#include "engine/ui/Toggle.h"
#include "math/MathUtils.h"
#include "progression/MissionSystem.h"
#include "progression/TrainingSystem.h"
#include "progression/WalletSystem.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {

using Tab = LobbyUI::Tab;

// What one tab controls: `field` names its toggle and `screen` the UI it opens. Unused places in
// `extras` are empty views, which OnTabChanged skips.
struct TabInfo {
  Tab tab;
  std::string_view field;
  std::string_view screen;
  // Also closed when the tab is switched off.
  std::array<std::string_view, 3> extras;
};

// InfoOf uses the tab's numeric value as the index, so the rows must stay in the order of the Tab
// enumerators. A row out of place would make a toggle open another tab's screen.
constexpr std::array<TabInfo, LobbyUI::kTabCount> kTabs = {{
    {Tab::Chapter, "chapterToggle", "ChapterUI", {"RoleUI"}},
    {Tab::Training, "trainingToggle", "TrainingUI", {"RoleUI"}},
    {Tab::Role, "roleToggle", "RoleUI", {}},
    {Tab::Equipment, "equipmentToggle", "EquipmentUI",
     {"RoleUI", "EquipmentInfoUI", "EquipmentInfoIntroUI"}},
    {Tab::Shop, "shopToggle", "ShopUI", {"RoleUI"}},
    {Tab::BackPack, "backPackToggle", "BackpackUI", {}},
    {Tab::Mission, "missionToggle", "MissionUI", {}},
}};

// There is no range check; `tab` has to be one of the enumerators that has a row.
const TabInfo& InfoOf(Tab tab) {
  return kTabs[static_cast<std::size_t>(tab)];
}

WalletSystem* LobbyWallet() {
  return PlayerManager::Instance().GetAspect<WalletSystem>();
}

}  // namespace

std::string_view LobbyUI::ToggleField(Tab tab) {
  return InfoOf(tab).field;
}

void LobbyUI::Awake() {
  BoundUI::Awake();
  for (const TabInfo& info : kTabs) {
    const Tab tab = info.tab;
    OnToggle(info.field, [this, tab](bool on) { OnTabChanged(tab, on); });
  }
  OnClick("staminaBtn", [] { UIManager::Instance().OpenUI("StaminaInfoUI"); });
  // Goes through the shop's toggle instead of opening ShopUI directly, so the highlighted tab and
  // the open screen agree.
  OnClick("goldBtn", [this] { SwitchTab(Tab::Shop); });
  OnClick("diamondBtn", [this] { SwitchTab(Tab::Shop); });
  OnClick("settingBtn", [] { UIManager::Instance().OpenUI("LobbySettingUI"); });
  ObserveOpeners(true);
}

// The currency call does nothing if OnClose already ran; it matters for a lobby destroyed while
// open.
void LobbyUI::OnDestroy() {
  ObserveOpeners(false);
  ObserveCurrencies(false);
  BoundUI::OnDestroy();
}

// One table serves adding and removing, so a new message cannot be added without also being
// removed. Unlike ObserveCurrencies there is no guard against repeats: Awake and OnDestroy make
// one call each.
void LobbyUI::ObserveOpeners(bool on) {
  MsgManager& bus = MsgManager::Instance();
  const std::pair<std::string_view, MsgHandler> openers[] = {
      {MsgDefine::OPEN_UI_MAIN_CHAPTER, MsgHandler(this, &LobbyUI::OnOpenChapter)},
      {MsgDefine::OPEN_UI_CHANGE_ROLE, MsgHandler(this, &LobbyUI::OnOpenRole)},
      {MsgDefine::OPEN_UI_EQUIPMENT, MsgHandler(this, &LobbyUI::OnOpenEquipment)},
      {MsgDefine::OPEN_UI_SHOP, MsgHandler(this, &LobbyUI::OnOpenShop)},
      {MsgDefine::OPEN_UI_BACKPACK, MsgHandler(this, &LobbyUI::OnOpenBackpack)},
      {MsgDefine::OPEN_UI_TRAINING, MsgHandler(this, &LobbyUI::OnOpenTraining)},
  };
  for (const auto& [key, handler] : openers) {
    if (on)
      bus.AddObserver(key, handler);
    else
      bus.RemoveObserver(key, handler);
  }
}

void LobbyUI::ObserveCurrencies(bool on) {
  // OnClose and OnDestroy both switch this off, so a call that changes nothing returns before
  // touching the message manager.
  if (on == m_observing) return;
  m_observing = on;
  MsgManager& bus = MsgManager::Instance();
  const std::pair<std::string_view, MsgHandler> keys[] = {
      {MsgDefine::CALLBACK_FRESH_GOLD, MsgHandler(this, &LobbyUI::OnFreshGold)},
      {MsgDefine::CALLBACK_FRESH_STAMINA, MsgHandler(this, &LobbyUI::OnFreshStamina)},
      {MsgDefine::CALLBACK_FRESH_DIAMOND, MsgHandler(this, &LobbyUI::OnFreshDiamond)},
      {MsgDefine::FRESH_REDPOINT_EQIUP, MsgHandler(this, &LobbyUI::OnFreshEquipRedPoint)},
      {MsgDefine::FRESH_REDPOINT_MISSION, MsgHandler(this, &LobbyUI::OnFreshRedPoint)},
      {MsgDefine::FRESH_REDPOINT_TRAINING, MsgHandler(this, &LobbyUI::OnFreshRedPoint)},
  };
  for (const auto& [key, handler] : keys) {
    if (on)
      bus.AddObserver(key, handler);
    else
      bus.RemoveObserver(key, handler);
  }
}

void LobbyUI::OnOpen() {
  // Observing starts first, so a currency message sent during the calls below is not missed.
  ObserveCurrencies(true);
  FreshStamina();
  Refresh();
  SwitchTab(Tab::Chapter);
  const ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>();
  // FirstWinUI opens when a chapter has been passed and HasJudge is still false. It is opened
  // after the chapter tab has been selected.
  if (chapters != nullptr && chapters->data.LastPassChapterId > 0 && !chapters->data.HasJudge) {
    engine::Log::Info("打开");
    UIManager::Instance().OpenUI("FirstWinUI");
  }
  FreshRedPoints();
}

void LobbyUI::OnClose() {
  ObserveCurrencies(false);
}

void LobbyUI::Refresh() {
  ShowGold();
  ShowDiamond();
  ShowStamina();
}

void LobbyUI::Update() {
  m_staminaClock += engine::Time::DeltaTime();
  if (m_staminaClock > 1.0f) {
    FreshStamina();
    // Subtracting 1 instead of resetting keeps the remainder: at 1.02 s the clock goes on from
    // 0.02, so the refreshes don't drift later. A long frame still causes one refresh, and the
    // following frames work off the rest.
    m_staminaClock -= 1.0f;
  }
}

void LobbyUI::FreshStamina() {
  if (WalletSystem* wallet = LobbyWallet()) wallet->FreshStamina();
}

// A system the player lacks counts as having nothing to show, so its red point is hidden.
void LobbyUI::FreshRedPoints() {
  const auto* missions = PlayerManager::Instance().GetAspect<MissionSystem>();
  const auto* training = PlayerManager::Instance().GetAspect<TrainingSystem>();
  Show("missionRedPoint", missions != nullptr && missions->HasRedPoint());
  Show("trainingRedPoint", training != nullptr && training->HasRedPoint());
}

// Opens no screen itself; turning the toggle on leads to OnTabChanged through the callback set in
// Awake. Without the toggle the request has no effect.
void LobbyUI::SwitchTab(Tab tab) {
  if (auto* toggle = Ref<engine::Toggle>(ToggleField(tab))) toggle->SetIsOn(true);
}

bool LobbyUI::IsTabOn(Tab tab) const {
  auto* toggle = Ref<engine::Toggle>(ToggleField(tab));
  return toggle != nullptr && toggle->IsOn();
}

// Switching Equipment off closes EquipmentUI, then RoleUI, EquipmentInfoUI and
// EquipmentInfoIntroUI, so screens opened on top of the tab don't stay behind.
void LobbyUI::OnTabChanged(Tab tab, bool on) {
  const TabInfo& info = InfoOf(tab);
  UIManager& ui = UIManager::Instance();
  if (on) {
    ui.OpenUI(info.screen);
    return;
  }
  ui.CloseUI(info.screen);
  for (std::string_view extra : info.extras) {
    if (!extra.empty()) ui.CloseUI(extra);
  }
}

// Without a wallet the text keeps its last value; ShowDiamond and ShowStamina behave alike.
void LobbyUI::ShowGold() {
  if (const WalletSystem* wallet = LobbyWallet())
    SetText("goldValue", MathUtils::GetHugeValueNum(wallet->GoldCurrent()));
}

void LobbyUI::ShowDiamond() {
  if (const WalletSystem* wallet = LobbyWallet())
    SetText("diamondValue", MathUtils::GetHugeValueNum(wallet->CurrentDiamond()));
}

// The number after the slash is the constant kStaminaShown and is not read from the wallet.
void LobbyUI::ShowStamina() {
  if (const WalletSystem* wallet = LobbyWallet())
    SetText("staminaValue", std::to_string(wallet->StaminaCurrent()) + "/" + std::to_string(kStaminaShown));
}

void LobbyToggleItem::Awake() {
  auto* toggle = GetGameObject().GetComponent<engine::Toggle>();
  if (toggle == nullptr) return;
  // The listener holds the game object by handle, so a change arriving after the object is gone is
  // ignored.
  engine::Handle<engine::GameObject> self(&GetGameObject());
  toggle->onValueChanged.AddListener([self](bool on) {
    engine::GameObject* go = self.Get();
    if (go == nullptr) return;
    if (auto* animator = go->GetComponent<engine::Animator>()) animator->SetBool("Switch", on);
  });
  // Draws the starting state, since the listener runs on later changes only.
  ShowLook(toggle->IsOn());
}

// Checks the toggle each frame, so the look also follows a state that was set without the listener
// being called.
void LobbyToggleItem::LateUpdate() {
  if (auto* toggle = GetGameObject().GetComponent<engine::Toggle>()) ShowLook(toggle->IsOn());
}

void LobbyToggleItem::ShowLook(bool on) {
  // m_shown remembers the last drawn state as 0 or 1, so the per-frame call searches for the "On"
  // child and switches it only when the state differs.
  if (m_shown == static_cast<int>(on)) return;
  m_shown = static_cast<int>(on);
  if (engine::GameObject* look = GetGameObject().Find("On")) look->SetActive(on);
}

}  // namespace vornel
