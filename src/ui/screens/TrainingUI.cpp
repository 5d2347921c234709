/*
 * Draws one line per configured training group and rebuilds the whole list on open and whenever
 * the fresh-list message arrives. The level-up button does not touch its line: it calls
 * TrainingSystem, and the line changes with the next Refresh. Levels, rows and level-up checks
 * come from TrainingSystem, the chapter that unlocks groups from ChapterSystem.
 */
#include "ui/screens/TrainingUI.h"

#include <string>

#include <fmt/format.h>

#include "app/PlayerManager.h"
#include "battle/units/PropertyTypes.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "progression/TrainingSystem.h"

namespace vornel {

namespace {
// Rates are kept in per mille and read in per cent, as every other screen shows them.
bool IsRate(int property) {
  // Relies on the enum keeping the rate properties in one unbroken run between these two values.
  return property >= static_cast<int>(PropertyTypes::Critical_Rate) &&
         property <= static_cast<int>(PropertyTypes::Magical_Resis);
}

// Replaces the first "{0}" of the text with the coloured number; a text without it comes back
// unchanged. A rate of 125 is shown as 12.5, another property of 125 as 125.
std::string FillValue(std::string format, int property, int value) {
  const std::string number =
      IsRate(property) ? fmt::format("{}", static_cast<double>(value) / 10.0) : std::to_string(value);
  const std::string shown = " <color=#2BFF17>" + number + "</color>";
  if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, shown);
  return format;
}

void ShowTrainingPart(engine::GameObject* item, const char* path, bool shown) {
  if (engine::GameObject* go = item->Find(path)) go->SetActive(shown);
}
}  // namespace

void TrainingUI::OnOpen() {
  MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_TRAINING_LIST,
                                     MsgHandler(this, &TrainingUI::OnFreshList));
  Refresh();
}

void TrainingUI::OnClose() {
  MsgManager::Instance().RemoveObserver(MsgDefine::CALLBACK_FRESH_TRAINING_LIST,
                                        MsgHandler(this, &TrainingUI::OnFreshList));
  ClearList(m_items);
}

void TrainingUI::Refresh() {
  // Cleared before the null checks, so a missing system or content leaves an empty list, not old
  // lines.
  ClearList(m_items);
  const TrainingSystem* training = PlayerManager::Instance().GetAspect<TrainingSystem>();
  const ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>();
  engine::GameObject* content = Ref("content");
  if (training == nullptr || content == nullptr) return;
  // Without a chapter system the progress counts as 0, so each group whose UnlockChapter is above
  // 0 is shown locked.
  const int passed = chapters != nullptr ? chapters->data.LastPassChapterId : 0;
  for (const TraningGroupCfg& group : ConfigManager::GetConfigList<TraningGroupCfg>()) {
    engine::GameObject* line = AddItem(kTrainingItem, content, m_items);
    if (line == nullptr) continue;
    const int id = group.ID;
    const int level = training->GetTrainingLevel(id);
    line->SetName("Training" + std::to_string(id));
    SetItemText(line, "Name", TextManager::GetText(group.Name) + " Lv." + std::to_string(level));
    SetItemImage(line, "Icon", group.Icon);
    const TraningCfg* row = training->CurrentRow(id);
    // The logged number joins group and level: group 3 at level 7 gives 307. The line is still
    // drawn, with value and price 0.
    if (row == nullptr) engine::Log::Error("未找到训练配置{}", id * 100 + level);
    SetItemText(line, "Desc", FillValue(TextManager::GetText(group.Desc), row != nullptr ? row->Property : 0,
                                      row != nullptr ? row->Value : 0));
    const bool locked = passed < group.UnlockChapter;
    // Locked wins over full, so exactly one of Lock, Full and UpBtn is meant to show.
    const bool full = !locked && level >= TrainingSystem::MaxLevel;
    ShowTrainingPart(line, "Lock", locked);
    ShowTrainingPart(line, "Full", full);
    ShowTrainingPart(line, "UpBtn", !locked && !full);
    ShowTrainingPart(line, "RedPoint", !locked && !full && training->TrainingCanLevelUp(id) &&
                               training->TrainingMaxLevelCheck(id) && training->TrainingUpGoldCheck(id));
    SetItemText(line, "UpBtn/Price", std::to_string(row != nullptr ? row->Price : 0));
    OnItemClick(line->Find("Lock"),
                [] { MsgManager::Instance().SendMessage(MsgDefine::WARRNING_TRAINING_LOCKED); });
    OnItemClick(line->Find("Full"),
                [] { MsgManager::Instance().SendMessage(MsgDefine::WARRNING_TRAINING_FULL); });
    // Captures the id by value and looks the system up at click time, because the click comes long
    // after this loop has ended.
    OnItemClick(line->Find("UpBtn"), [id] {
      if (auto* system = PlayerManager::Instance().GetAspect<TrainingSystem>()) system->TrainingUp(id);
    });
  }
  StackVertical(m_items, 16.0f, 0.0f, content);
}

}  // namespace vornel
