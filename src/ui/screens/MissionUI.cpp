/*
 * Fills the mission tab with one entry per mission row and keeps the time line of each entry
 * running. Refresh clears and rebuilds the whole list, on opening and whenever the mission message
 * arrives while the tab is open. An entry takes its state from MissionSystem in Evaluate, counts
 * the seconds by itself in Update, and asks the system again once the shown period is over. A
 * click goes straight to MissionSystem; the entry does not change its own state.
 */
#include "ui/screens/MissionUI.h"

#include <string>

#include "app/CommonMethod.h"
#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "data/text/TextNameToID.h"
#include "engine/services/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/EquipmentDataReader.h"
#include "progression/MissionSystem.h"

namespace vornel {

namespace {
using State = MissionSystem::MissionState;
constexpr int kStartText = 131025;    // UI_Start_Task
constexpr int kRunningText = 131014;  // UI_Cumulative_Time
constexpr int kCoolingText = 131015;  // UI_Cooling_Time
constexpr int kGetText = 131016;      // UI_Get
constexpr int kMissionGoldFrame = 2;

engine::GameObject* Part(engine::GameObject& item, const char* path) {
  return item.Find(path);
}
// A child that is not found is skipped, so an item may lack the part.
void ShowPart(engine::GameObject& item, const char* path, bool shown) {
  if (engine::GameObject* go = Part(item, path)) go->SetActive(shown);
}
void TextPart(engine::GameObject& item, const char* path, const std::string& text) {
  engine::GameObject* go = Part(item, path);
  if (auto* label = go != nullptr ? go->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}
void SpritePart(engine::GameObject& item, const char* path, const std::string& sprite) {
  engine::GameObject* go = Part(item, path);
  BoundUI::SetImage(go != nullptr ? go->GetComponent<engine::Image>() : nullptr, sprite);
}
}  // namespace

// The address of cfg is kept in m_cfg and in the click handler, so the row must outlive the item.
void MissionUIItem::SetUp(const MissionCfg& cfg) {
  m_cfg = &cfg;
  engine::GameObject& go = GetGameObject();
  TextPart(go, "Name", TextManager::GetText(cfg.Name));
  SpritePart(go, "Icon", cfg.Icon1);
  // Value1 holds the lowest amount and the spread above it: {100, 50} shows "100-150", {100} shows
  // "100-100" and an empty list "0-0".
  const int base = cfg.Value1.size() > 0 ? cfg.Value1[0] : 0;
  const int spread = cfg.Value1.size() > 1 ? cfg.Value1[1] : 0;
  TextPart(go, "Gold/Value", std::to_string(base) + "-" + std::to_string(base + spread));
  TextPart(go, "Frames/Value", "X" + std::to_string(cfg.Value2));
  SpritePart(go, "Gold/Frame", EquipmentDataReader::rareFrame[kMissionGoldFrame]);
  // Clamping keeps the index within 0 to 4 whatever the table holds; a Rare of 7 uses frame 4.
  SpritePart(go, "Frames/Frame", EquipmentDataReader::rareFrame[static_cast<std::size_t>(std::clamp(cfg.Rare, 0, 4))]);
  SpritePart(go, "Frames/Frame/Icon", cfg.Icon2);
  if (auto* button = Part(go, "ActBtn") != nullptr ? Part(go, "ActBtn")->GetComponent<engine::Button>() : nullptr) {
    const MissionCfg* mission = &cfg;
    button->onClick.AddListener([mission] {
      if (auto* system = PlayerManager::Instance().GetAspect<MissionSystem>()) system->SaveMissionData(*mission);
    });
  }
  Evaluate();
}

// Hides parts as well as showing them, because an item passes from one state to the next without
// being rebuilt. Without a row or a MissionSystem the old look stays.
void MissionUIItem::Evaluate() {
  const MissionSystem* system = PlayerManager::Instance().GetAspect<MissionSystem>();
  if (m_cfg == nullptr || system == nullptr) return;
  const MissionSystem::MissionView view = system->Evaluate(*m_cfg);
  engine::GameObject& go = GetGameObject();
  m_counting = view.state == State::Running || view.state == State::Cooling;
  // The cast drops fractions of a second, and m_clock restarts at zero, so counting goes on from a
  // whole second.
  m_count = static_cast<int>(view.elapsed);
  m_total = static_cast<int>(view.total);
  m_clock = 0.0f;
  // States other than Running get the cooling text, which does no harm: ShowTime runs only while
  // m_counting, that is in Running or Cooling.
  m_stateText = view.state == State::Running ? kRunningText : kCoolingText;
  ShowPart(go, "ActBtn", view.buttonOffered);
  ShowPart(go, "Bar", view.state == State::Running);
  ShowPart(go, "RedPoint", view.state == State::Ready);
  const bool locked = view.state == State::Locked;
  ShowPart(go, "Time", m_counting || locked);
  if (locked) {
    TextPart(go, "Time", CommonMethod::Format(TextManager::GetText(TextNameToID::UI_MissionLocked),
                                              {std::to_string(m_cfg->UnlockChapter)}));
  }
  const int label = view.state == State::Ready ? kGetText : kStartText;
  TextPart(go, "ActBtn/Label", TextManager::GetText(label));
  SpritePart(go, "ActBtn", view.state == State::Ready ? "UI/Common/btn_primary" : "UI/Common/btn_secondary");
  if (m_counting) ShowTime();
}

void MissionUIItem::ShowTime() {
  engine::GameObject& go = GetGameObject();
  TextPart(go, "Time", TextManager::GetText(m_stateText) + ": " + CommonMethod::SecondToString(m_count) +
                           "/" + CommonMethod::SecondToString(m_total));
  // 30 of 120 seconds fill 0.25 of the bar; a total of zero leaves it empty instead of dividing by
  // zero.
  if (engine::GameObject* fill = Part(go, "Bar/Fill")) {
    if (auto* image = fill->GetComponent<engine::Image>())
      image->SetFillAmount(m_total > 0 ? static_cast<float>(m_count) / static_cast<float>(m_total) : 0.f);
  }
}

void MissionUIItem::Update() {
  if (!m_counting) return;
  m_clock += engine::Time::DeltaTime();
  // The loop lets a long frame catch up: 2.5 seconds on a clock at zero give two steps and leave
  // 0.5 for the next frame.
  while (m_clock >= 1.0f && m_counting) {
    m_clock -= 1.0f;
    ++m_count;
    // Evaluate picks the next state and rewrites the count and the clock, so this pass must end
    // here.
    if (m_count >= m_total) {
      Evaluate();
      return;
    }
    ShowTime();
  }
}

void MissionUI::OnOpen() {
  MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_MISSION_ITEM,
                                     MsgHandler(this, &MissionUI::OnFreshItem));
  Refresh();
}

void MissionUI::OnClose() {
  MsgManager::Instance().RemoveObserver(MsgDefine::CALLBACK_FRESH_MISSION_ITEM,
                                        MsgHandler(this, &MissionUI::OnFreshItem));
  ClearList(m_items);
}

void MissionUI::Refresh() {
  // The old entries go first, or each refresh would add a second copy of the list.
  ClearList(m_items);
  engine::GameObject* content = Ref("content");
  for (const MissionCfg& cfg : ConfigManager::GetConfigList<MissionCfg>()) {
    engine::GameObject* entry = AddItem(kMissionItem, content, m_items);
    if (entry == nullptr) continue;
    entry->SetName("Mission" + std::to_string(cfg.ID));
    MissionUIItem* item = entry->GetComponent<MissionUIItem>();
    if (item == nullptr) item = &entry->AddComponent<MissionUIItem>();
    item->SetUp(cfg);
  }
  StackVertical(m_items, 16.0f, 0.0f, content);
}

}  // namespace vornel
