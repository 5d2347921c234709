/*
 * Lists the chapters of one group and sends a tap on an open one to the stage screen. SetUp stores
 * the group and rebuilds the entries from the config table, and Refresh repeats it for the stored
 * group, which is how lock marks follow new progress.
 */
#include "ui/screens/ChapterGroupUI.h"

#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "ui/core/UIManager.h"
#include "ui/screens/StageInfoUI.h"

namespace vornel {

void ChapterGroupUI::OnOpen() {
  OnClick("closeBtn", [this] { Close(); });
}

void ChapterGroupUI::OnClose() {
  ClearList(m_items);
}

void ChapterGroupUI::Refresh() {
  // m_group is 0 until SetUp has run, and there is nothing to rebuild then.
  if (m_group > 0) SetUp(m_group);
}

void ChapterGroupUI::SetUp(int g) {
  m_group = g;
  ClearList(m_items);
  // Group 2 reads its name from text 149020 and its description from 149021.
  SetText("title", TextManager::GetText(kGroupTextBase + 10 * g));
  SetText("desc", TextManager::GetText(kGroupTextBase + 10 * g + 1));
  const ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>();
  const int last = chapters != nullptr ? chapters->data.LastPassChapterId : 0;
  engine::GameObject* list = Ref("list");
  for (const ChapterCfg& cfg : ConfigManager::GetConfigList<ChapterCfg>()) {
    if (cfg.Group != g) continue;
    engine::GameObject* entry = AddItem(kChapterItem, list, m_items);
    if (entry == nullptr) continue;
    entry->SetName("Chapter" + std::to_string(cfg.ID));
    SetItemText(entry, "Name", TextManager::GetText(cfg.Name));
    // With chapter 3 passed last, chapter 4 is open and 5 is locked. Without a ChapterSystem
    // `last` is 0, so chapter 1 is open.
    const bool locked = cfg.ID > last + 1;
    if (engine::GameObject* lock = entry->Find("Lock")) lock->SetActive(locked);
    if (engine::GameObject* pass = entry->Find("Pass")) pass->SetActive(cfg.ID <= last);
    const int id = cfg.ID;
    // The lock state is captured by value when the entry is built, so it changes only with a
    // rebuild.
    OnItemClick(entry, [locked, id] {
      if (locked) {
        MsgManager::Instance().SendMessage(MsgDefine::WARRNING_CHAPTER_LOCKED);
        return;
      }
      const ChapterCfg* chapter = ConfigManager::GetConfigByID<ChapterCfg>(id);
      if (auto* stage = UIManager::Instance().OpenUI<StageInfoUI>()) stage->SetChapterInfo(chapter);
    });
  }
  LayoutGrid(m_items, 1, 24.0f);
}

}  // namespace vornel
