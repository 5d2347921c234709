#pragma once

#include <array>
#include <string_view>

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;

// The lobby: the currency bar (stamina, gold, diamonds, settings) and the tab bar of seven
// pages. Switching a tab on opens its page; switching it off closes the page and the screens
// that belong to it.
class LobbyUI : public BoundUI {
 public:
  enum class Tab { Chapter, Training, Role, Equipment, Shop, BackPack, Mission };
  static constexpr int kTabCount = 7;
  static constexpr int kStaminaShown = 30;

  // Switches a tab on (its page opens).
  void SwitchTab(Tab tab);
  bool IsTabOn(Tab tab) const;
  // Re-reads the mission and training red dots.
  void FreshRedPoints();

  void Awake() override;
  void OnDestroy() override;
  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 protected:
  // Once a second the wallet's stamina regeneration runs.
  void Update() override;

 private:
  static std::string_view ToggleField(Tab tab);
  void OnTabChanged(Tab tab, bool on);
  void ShowGold();
  void ShowDiamond();
  void ShowStamina();
  void FreshStamina();
  void ObserveCurrencies(bool on);

  void OnFreshGold(MsgData&) { ShowGold(); }
  void OnFreshDiamond(MsgData&) { ShowDiamond(); }
  void OnFreshStamina(MsgData&) { ShowStamina(); }
  void OnFreshEquipRedPoint(MsgData&) {}
  void OnFreshRedPoint(MsgData&) { FreshRedPoints(); }
  void OnOpenChapter(MsgData&) { SwitchTab(Tab::Chapter); }
  void OnOpenRole(MsgData&) { SwitchTab(Tab::Role); }
  void OnOpenEquipment(MsgData&) { SwitchTab(Tab::Equipment); }
  void OnOpenShop(MsgData&) { SwitchTab(Tab::Shop); }
  void OnOpenBackpack(MsgData&) { SwitchTab(Tab::BackPack); }
  void OnOpenTraining(MsgData&) { SwitchTab(Tab::Training); }
  void ObserveOpeners(bool on);

  float m_staminaClock = 0.0f;
  bool m_observing = false;
};

// On each tab of the lobby (and the other toggles of the lobby screens): tells its animation
// whether the toggle is on and shows its child "On" (the lit look, children included) only
// while it is.
class LobbyToggleItem : public engine::Behaviour {
 protected:
  void Awake() override;
  // Follows the toggle also when it was set without telling its listeners.
  void LateUpdate() override;

 private:
  void ShowLook(bool on);
  int m_shown = -1;
};

}  // namespace vornel
