/*
 * Presents one event in two steps: a panel with a button per choice, then a panel with the result
 * of the chosen one. SetUp builds the buttons from the config, each tap goes to Choose, which
 * passes the id to the LevelEventSystem and swaps the panels, and the end button lowers
 * WorldSystem's InEvent before closing. The buttons are kept in m_items, which both SetUp and
 * OnClose empty.
 */
#include "ui/screens/ChapterEventUI.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/WorldSystem.h"
#include "battle/states/BattleHooks.h"
#include "campaign/LevelEventSystem.h"
#include "data/assets/ResourceManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "ui/screens/ScreenParts.h"

namespace vornel {

void ChapterEventUI::Awake() {
  UIBase::Awake();
  ScreenParts::Bind(*this, "Frame/Panel/Result/EndBtn", [this] { OnClickEnd(); });
}

// Resets both panels first, so a screen that still shows an earlier result can be set up again.
void ChapterEventUI::SetUp(const ChapterEventCfg& event) {
  ClearList(m_items);
  ScreenParts::Show(*this, "Frame/Panel/Event", true);
  ScreenParts::Show(*this, "Frame/Panel/Result", false);
  ScreenParts::SetSprite(*this, "Frame/Panel/Event/Icon/Sprite", event.Icon);
  ScreenParts::SetText(*this, "Frame/Panel/Event/Desc", TextManager::GetMitiLineText(event.Desc));
  engine::GameObject* list = ScreenParts::Find(*this, "Frame/Panel/Event/Choices");
  if (list == nullptr) return;
  // The listeners below hold this handle rather than `this`, so a tap that outlives the screen
  // does nothing.
  engine::Handle<ChapterEventUI> self(this);
  for (int id : event.Choices) {
    const auto* choice = ConfigManager::GetConfigByID<ChapterChoiceCfg>(id);
    // An unknown id costs only its own button; the remaining choices are still built.
    if (choice == nullptr) {
      engine::Log::Error("ChapterEventCfg {}: choice {} is not in ChapterChoiceCfg", event.ID, id);
      continue;
    }
    engine::GameObject* item = ResourceManager::AllocObjectSync(ItemPath, list);
    if (item == nullptr) return;
    // Name and position both use the count before push_back, so the first button is Choice_0 at
    // position 0 and a skipped choice leaves no gap.
    item->SetName("Choice_" + std::to_string(m_items.size()));
    ScreenParts::StackItem(*item, static_cast<int>(m_items.size()), 20.f);
    m_items.push_back(item);
    ScreenParts::SetItemText(*item, "Label", TextManager::GetText(choice->Desc));
    if (auto* button = item->GetComponent<engine::Button>()) {
      button->onClick.AddListener([self, id] {
        if (ChapterEventUI* ui = self.Get()) ui->Choose(id);
      });
    }
  }
}

void ChapterEventUI::Choose(int choiceId) {
  const auto* choice = ConfigManager::GetConfigByID<ChapterChoiceCfg>(choiceId);
  if (choice == nullptr) return;
  // Without a LevelEventSystem nothing is stored, but the result is still shown.
  if (auto* levels = BattleManager::Instance().GetSystem<LevelEventSystem>())
    levels->SetChapterChoice(choiceId);
  ScreenParts::Show(*this, "Frame/Panel/Event", false);
  ScreenParts::Show(*this, "Frame/Panel/Result", true);
  ScreenParts::SetSprite(*this, "Frame/Panel/Result/Icon/Sprite", choice->Icon);
  ScreenParts::SetText(*this, "Frame/Panel/Result/Desc",
                       TextManager::GetMitiLineText(choice->ResultDesc));
}

void ChapterEventUI::OnClickEnd() {
  if (auto* world = BattleManager::Instance().GetSystem<WorldSystem>()) world->InEvent = false;
  Close();
}

void ChapterEventUI::OnClose() {
  ClearList(m_items);
  auto* world = BattleManager::Instance().GetSystem<WorldSystem>();
  IBattleFx* fx = BattleHooks::Fx(BattleManager::Instance().Battle());
  // The effect needs the world, the effects interface and a player role; when one is missing the
  // screen closes without it.
  if (world != nullptr && fx != nullptr && world->PlayerRole() != nullptr)
    fx->AddEffect(SelectEffect, *world->PlayerRole(), BindPoints::point_node, false);
}

}  // namespace vornel
