/*
 * Ties the lobby's component classes to the names prefabs use, and links the chapter system to the
 * item purchase dialog. RegisterLobbyScreens has to run before a prefab naming one of these
 * components is loaded. ConnectLobbyScreens installs a hook that runs later, when the chapter
 * system asks for a purchase, and so looks up the UIManager at that moment.
 */
#include "ui/screens/LobbyScreens.h"

#include "campaign/ChapterSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/core/UIManager.h"
#include "ui/screens/ChapterGroupUI.h"
#include "ui/screens/ChapterUI.h"
#include "ui/screens/CommonConfirmUI.h"
#include "ui/screens/CommonDescUI.h"
#include "ui/screens/DebugUI.h"
#include "ui/screens/EquipmentInfoIntroUI.h"
#include "ui/screens/FirstWinUI.h"
#include "ui/screens/LoadingUI.h"
#include "ui/screens/EquipmentSetUI.h"
#include "ui/screens/GuideUI.h"
#include "ui/screens/PropertyUI.h"
#include "ui/screens/BackpackUI.h"
#include "ui/screens/RoleUI.h"
#include "ui/screens/GemsBagUI.h"
#include "ui/screens/GemsSynthesisPanel.h"
#include "ui/screens/EquipmentInfoUI.h"
#include "ui/screens/EquipmentUI.h"
#include "ui/screens/MissionUI.h"
#include "ui/screens/TrainingUI.h"
#include "ui/screens/ItemBuyUI.h"
#include "ui/screens/ShopUI.h"
#include "ui/screens/ControlsUI.h"
#include "ui/screens/LobbySettingUI.h"
#include "ui/screens/TimingSettingUI.h"
#include "ui/screens/PracticeUI.h"
#include "ui/screens/LobbyUI.h"
#include "ui/screens/NewerWarrningUI.h"
#include "ui/screens/ResourceDialogUI.h"
#include "ui/screens/StageInfoUI.h"
#include "ui/screens/StaminaInfoUI.h"
#include "ui/screens/WaittingUI.h"

namespace vornel {

namespace {
// Gives the registrations below one short form: the type picks the class to create and the string
// is the key it is found under.
template <typename T>
void Add(const char* name) {
  engine::ComponentRegistry::Register<T>(name);
}
}  // namespace

// The strings have to match the prefabs exactly, odd spellings such as "WaittingUI" and
// "NewerWarrningUI" included; changing one here alone leaves its prefabs naming an unregistered
// component. A new screen or screen part needs its own row.
void RegisterLobbyScreens() {
  Add<LoadingUI>("LoadingUI");
  Add<LobbyUI>("LobbyUI");
  Add<LobbyToggleItem>("LobbyToggleItem");
  Add<CommonConfirmUI>("CommonConfirmUI");
  Add<CommonDescUI>("CommonDescUI");
  Add<ResourceDialogUI>("ResourceDialogUI");
  Add<WaittingUI>("WaittingUI");
  Add<ChapterUI>("ChapterUI");
  Add<EquipmentSetUI>("EquipmentSetUI");
  Add<GuideUI>("GuideUI");
  // GuideNode, HighLightCtr and GuideBG are behaviours that work with GuideUI rather than BoundUI
  // screens, but they need names here just the same.
  Add<GuideNode>("GuideNode");
  Add<HighLightCtr>("HighLightCtr");
  Add<GuideBG>("GuideBG");
  Add<PropertyUI>("PropertyUI");
  Add<BackpackUI>("BackpackUI");
  Add<RoleUI>("RoleUI");
  Add<GemsBagUI>("GemsBagUI");
  Add<GemsSynthesisPanel>("GemsSynthesisPanel");
  Add<EquipmentInfoUI>("EquipmentInfoUI");
  Add<EquipmentUI>("EquipmentUI");
  Add<LobbySettingUI>("LobbySettingUI");
  Add<TimingSettingUI>("TimingSettingUI");
  Add<PracticeUI>("PracticeUI");
  Add<ControlsUI>("ControlsUI");
  Add<MissionUIItem>("MissionUIItem");
  Add<MissionUI>("MissionUI");
  Add<TrainingUI>("TrainingUI");
  Add<ItemBuyUI>("ItemBuyUI");
  Add<ShopUI>("ShopUI");
  Add<EquipmentInfoIntroUI>("EquipmentInfoIntroUI");
  Add<ChapterGroupUI>("ChapterGroupUI");
  Add<StageInfoUI>("StageInfoUI");
  Add<NewerWarrningUI>("NewerWarrningUI");
  Add<StaminaInfoUI>("StaminaInfoUI");
  Add<DebugUI>("DebugUI");
  Add<FirstWinUI>("FirstWinUI");
}

}  // namespace vornel

namespace vornel {

void ConnectLobbyScreens() {
  ChapterSystem::SetHooks({.openItemBuy = [](int itemId, int count) {
    UIManager& ui = UIManager::Instance();
    // Closing first makes the request start on a newly opened dialog instead of changing one the
    // player is already using.
    ui.CloseUI<ItemBuyUI>();
    // SetUp comes after opening because it draws into the dialog's controls. It also limits the
    // count, so a request for 0 starts at 1 and one for 150 starts at 99. When the dialog cannot
    // be opened, the request is dropped.
    if (auto* buy = ui.OpenUI<ItemBuyUI>()) buy->SetUp(itemId, count);
  }});
}

}  // namespace vornel
