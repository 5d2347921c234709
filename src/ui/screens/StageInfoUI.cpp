/*
 * Shows one chapter at one difficulty and starts or sweeps it from there. SetChapterInfo stores
 * the chapter and picks a toggle, whose change event leads to SetInfo; SetInfo records the
 * difficulty, rebuilds both reward lists and ends in FreshCosts. The start and sweep buttons then
 * act on m_chapter and m_dif. The toggle listeners come from OnOpen, so on a first opening it has
 * to run before SetChapterInfo.
 */
#include "ui/screens/StageInfoUI.h"

#include <array>
#include <string>

#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "progression/EquipmentSystem.h"
#include "progression/WalletSystem.h"
#include "ui/core/UIManager.h"
#include "ui/screens/EquipmentInfoIntroUI.h"

namespace vornel {

namespace {

constexpr engine::Color kStageWhite{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kStageRed{0.95f, 0.3f, 0.25f, 1.f};
constexpr int kStageGoldFrame = 2;

ChapterSystem* StageChapters() {
  return PlayerManager::Instance().GetAspect<ChapterSystem>();
}

}  // namespace

// Frame sprites are numbered from 1 while rarities start at 0, so rarity 2 gives
// Common/equipment_level_bottom03. Values outside 0-4 take the nearest end: 7 reads as 4 and gives
// 05.
std::string StageInfoUI::RarityFrame(int rarity) {
  return "Common/equipment_level_bottom0" + std::to_string(std::clamp(rarity, 0, 4) + 1);
}

// Icons are numbered from 0, unlike the frames: rarity 2 gives Item/RareItem_2. The clamp is the
// same.
std::string StageInfoUI::RarityIcon(int rarity) {
  return "Item/RareItem_" + std::to_string(std::clamp(rarity, 0, 4));
}

void StageInfoUI::OnOpen() {
  OnToggle("normalToggle", [this](bool on) {
    if (on) SetInfo(eChapterDif::Normal);
  });
  OnToggle("hardToggle", [this](bool on) {
    if (on) SetInfo(eChapterDif::Hard);
  });
  OnClick("startBtn", [this] { OnClickStart(); });
  OnClick("sweepBtn", [this] { OnClickSweep(); });
  OnClick("closeBtn", [this] { Close(); });
  MsgManager::Instance().AddObserver(MsgDefine::SUC_GETITEM, MsgHandler(this, &StageInfoUI::OnGetItem));
}

void StageInfoUI::OnClose() {
  MsgManager::Instance().RemoveObserver(MsgDefine::SUC_GETITEM,
                                        MsgHandler(this, &StageInfoUI::OnGetItem));
  // With the chapter forgotten, a Refresh before the next SetChapterInfo does nothing instead of
  // bringing back the old chapter.
  m_chapter = nullptr;
  ClearList(m_drops);
  ClearList(m_first);
}

void StageInfoUI::Refresh() {
  if (m_chapter != nullptr) SetInfo(m_dif);
}

void StageInfoUI::SetChapterInfo(const ChapterCfg* chapter) {
  m_chapter = chapter;
  if (chapter == nullptr) {
    engine::Log::Error("配置为空");
    return;
  }
  const ChapterSystem* chapters = StageChapters();
  const bool hard = chapters != nullptr && chapters->IsHardPassed(chapter->ID);
  // SetInfo is reached in one of two ways: by the direct call when this toggle is on, or through
  // the listener from OnOpen when turning it on raises the change event.
  auto* toggle = Ref<engine::Toggle>(hard ? "hardToggle" : "normalToggle");
  if (toggle == nullptr) return;
  // Already on (reopened for another chapter): the change event will not come.
  if (toggle->IsOn())
    SetInfo(hard ? eChapterDif::Hard : eChapterDif::Normal);
  else
    toggle->SetIsOn(true);
}

engine::GameObject* StageInfoUI::AddReward(engine::GameObject* parent, const std::string& frame,
                                           const std::string& icon, int count) {
  // The parent decides which list keeps the item: firstList uses m_first, any other parent
  // m_drops. SetInfo relies on this to lay out the two blocks separately.
  std::vector<engine::GameObject*>& list = parent == Ref("firstList") ? m_first : m_drops;
  engine::GameObject* item = AddItem(kRewardItem, parent, list);
  if (item == nullptr) return nullptr;
  SetItemImage(item, "", frame);
  if (engine::GameObject* sprite = item->Find("Icon"))
    SetImage(sprite->GetComponent<engine::Image>(), icon, icon == kCoinIcon ? WalletSystem::GoldIcon : "");
  SetItemText(item, "Count", std::to_string(count));
  return item;
}

void StageInfoUI::SetInfo(eChapterDif dif) {
  m_dif = dif;
  ClearList(m_drops);
  ClearList(m_first);
  if (m_chapter == nullptr) return;
  SetText("title", TextManager::GetText(m_chapter->Name));
  SetText("desc", TextManager::GetText(m_chapter->Desc));
  // Values per difficulty are lists with Normal at index 0 and Hard at index 1. A list that is too
  // short reads as 0, so {50} gives 50 on Normal and 0 on Hard.
  const std::size_t d = dif == eChapterDif::Hard ? 1 : 0;
  auto at = [d](const std::vector<int>& values) { return d < values.size() ? values[d] : 0; };

  int gold = 0;
  std::array<int, 5> byRarity{};
  for (int i = 1; i <= kWaveCount; ++i) {
    // Wave rows are keyed by the chapter id times 100 plus the wave number, counted from 1:
    // chapter 3 reads rows 301 to 325.
    const WaveCfg* wave = ConfigManager::GetConfigByID<WaveCfg>(m_chapter->ID * 100 + i);
    if (wave == nullptr) {
      engine::Log::Error("未找到波次配置表{}", kWaveCount);
      return;
    }
    gold += at(wave->Gold);
    // A wave without drops has already added its gold. For the others, the first entry of DropList
    // alone sets the rarity that the whole drop count goes to: a first entry of rarity 2 with a
    // count of 3 adds 3 to byRarity[2].
    if (wave->DropList.empty()) continue;
    const EquipmentCfg* drop = ConfigManager::GetConfigByID<EquipmentCfg>(wave->DropList.front());
    if (drop != nullptr) byRarity[static_cast<std::size_t>(std::clamp(drop->Rare, 0, 4))] += at(wave->DropCount);
  }
  engine::GameObject* drops = Ref("drops");
  // The gold item is added even when the sum is 0, while a rarity without drops gets no item.
  AddReward(drops, RarityFrame(kStageGoldFrame), kCoinIcon, gold);
  for (int r = 0; r < 5; ++r) {
    if (byRarity[static_cast<std::size_t>(r)] > 0)
      AddReward(drops, RarityFrame(r), RarityIcon(r), byRarity[static_cast<std::size_t>(r)]);
  }
  LayoutGrid(m_drops, 6, 14.0f, false);

  const ChapterSystem* chapters = StageChapters();
  // Hard is looked up for this chapter, while Normal is a comparison of ids: with
  // LastPassChapterId at 4, chapters 1 to 4 count as passed. Without a ChapterSystem nothing
  // counts as passed, so the first-clear block is shown.
  const bool passed = chapters != nullptr &&
                      (dif == eChapterDif::Hard ? chapters->IsHardPassed(m_chapter->ID)
                                                : chapters->data.LastPassChapterId >= m_chapter->ID);
  Show("first", !passed);
  if (!passed) {
    engine::GameObject* first = Ref("firstList");
    AddReward(first, RarityFrame(kStageGoldFrame), kCoinIcon, at(m_chapter->FirstCoins));
    const auto& ids = dif == eChapterDif::Hard ? m_chapter->FirstDifEquip : m_chapter->FirstEquipType;
    const auto& counts = dif == eChapterDif::Hard ? m_chapter->FirstDifCount : m_chapter->FirstEquipCount;
    // Ids and counts are parallel lists. A missing count shows as 0, and an unknown id is skipped
    // without shifting the counts of those after it.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(ids[i]);
      if (cfg == nullptr) continue;
      engine::GameObject* item =
          AddReward(first, RarityFrame(cfg->Rare), cfg->Icon, i < counts.size() ? counts[i] : 0);
      const int id = cfg->ID;
      OnItemClick(item, [id] { EquipmentInfoIntroUI::ShowConfig(id); });
    }
    LayoutGrid(m_first, 6, 14.0f, false);
  }
  FreshCosts();
}

// Kept apart from SetInfo so that a sweep or a newly gained ticket updates the numbers without
// rebuilding the reward lists. A missing system leaves its figure at 0.
void StageInfoUI::FreshCosts() {
  if (m_chapter == nullptr) return;
  const ChapterSystem* chapters = StageChapters();
  const WalletSystem* wallet = PlayerManager::Instance().GetAspect<WalletSystem>();
  const EquipmentSystem* equipment = PlayerManager::Instance().GetAspect<EquipmentSystem>();
  const int cost = chapters != nullptr ? chapters->StaminaCost(m_chapter->ID, m_dif) : 0;
  const int stamina = wallet != nullptr ? wallet->StaminaCurrent() : 0;
  const int tickets = equipment != nullptr ? equipment->GetItemNum(ChapterSystem::SweepTicketId) : 0;
  SetText("cost", std::to_string(cost));
  SetText("stamina", std::to_string(stamina));
  SetTextColor("stamina", stamina >= cost ? kStageWhite : kStageRed);
  // Held / needed, as fragment counts read: a later region's sweep takes more than one.
  const int needed = ChapterSystem::SweepTicketCost(m_chapter->ID);
  SetText("ticket", std::to_string(tickets) + "/" + std::to_string(needed));
  SetTextColor("ticket", tickets < needed ? kStageRed : kStageWhite);
}

void StageInfoUI::OnClickStart() {
  ChapterSystem* chapters = StageChapters();
  if (m_chapter == nullptr || chapters == nullptr) return;
  // A start that returns false leaves the screen open with the chapter and difficulty still
  // chosen.
  if (chapters->ChapterStart(m_chapter->ID, m_dif)) Close();
}

void StageInfoUI::OnClickSweep() {
  ChapterSystem* chapters = StageChapters();
  if (m_chapter == nullptr || chapters == nullptr) return;
  chapters->CheckCrossChapter(m_chapter->ID, m_dif, true);
  // The screen stays open after a sweep, so stamina and tickets are read again whatever the call
  // did.
  FreshCosts();
}

void StageInfoUI::OnGetItem(MsgData& msg) {
  // arg1 is compared with the ticket's item id; other items do not change the numbers FreshCosts
  // shows, so they are ignored.
  if (msg.arg1 == ChapterSystem::SweepTicketId) FreshCosts();
}

}  // namespace vornel
