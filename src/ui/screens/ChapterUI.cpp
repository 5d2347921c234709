/*
 * Builds a card for each chapter group, opens the group page or the stage screen from it, and runs
 * the button that gives diamonds for a watched ad. Locks come from the last passed chapter, read
 * afresh from ChapterSystem. The ad flow is split over messages: the click shows the ad, and the
 * reward is paid in OnAdWatched. OnOpen and OnClose must therefore add and remove the same two
 * observers.
 */
#include "ui/screens/ChapterUI.h"

#include <set>

#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/GlobalCfg.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/services/Random.h"
#include "platform/AdsManager.h"
#include "progression/WalletSystem.h"
#include "ui/core/UIManager.h"
#include "ui/screens/ChapterGroupUI.h"
#include "ui/screens/StageInfoUI.h"

namespace vornel {

namespace {
// Gives 0 when there is no ChapterSystem, which counts as no chapter passed.
int LastPassed() {
  const ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>();
  return chapters != nullptr ? chapters->data.LastPassChapterId : 0;
}
}  // namespace

// Looks for a chapter of the previous group that lies beyond the last passed one. If group 1 holds
// chapters 1 to 5, group 2 stays shut at 4 and opens at 5. A previous group without chapters
// blocks nothing, which is why group 1 is open.
bool ChapterUI::IsGroupOpen(int g) {
  const int last = LastPassed();
  for (const ChapterCfg& cfg : ConfigManager::GetConfigList<ChapterCfg>()) {
    if (cfg.Group == g - 1 && cfg.ID > last) return false;
  }
  return true;
}

void ChapterUI::OpenChapterGroup(int g) {
  // Locked cards stay tappable, so the lock is checked here and answered with a message.
  if (!IsGroupOpen(g)) {
    MsgManager::Instance().SendMessage(MsgDefine::INFO_SEND_POPINFO_JUMP_ID, kLockedGroupText);
    return;
  }
  if (auto* page = UIManager::Instance().OpenUI<ChapterGroupUI>()) page->SetUp(g);
}

void ChapterUI::StartChapter(int id) {
  const ChapterCfg* cfg = ConfigManager::GetConfigByID<ChapterCfg>(id);
  if (auto* stage = UIManager::Instance().OpenUI<StageInfoUI>()) stage->SetChapterInfo(cfg);
}

void ChapterUI::OnOpen() {
  OnClick("freeDiamondBtn", [this] { OnClickFreeDiamond(); });
  OnClick("practiceBtn", [] { UIManager::Instance().OpenUI("PracticeUI"); });
  MsgManager::Instance().AddObserver(MsgDefine::SYSTEM_ADS_WATCHED, MsgHandler(this, &ChapterUI::OnAdWatched));
  MsgManager::Instance().AddObserver(MsgDefine::SYSTEM_ADS_LOADED, MsgHandler(this, &ChapterUI::OnAdLoaded));
  ShowFreeDiamond();
  BuildGroups();
}

void ChapterUI::OnClose() {
  MsgManager::Instance().RemoveObserver(MsgDefine::SYSTEM_ADS_WATCHED, MsgHandler(this, &ChapterUI::OnAdWatched));
  MsgManager::Instance().RemoveObserver(MsgDefine::SYSTEM_ADS_LOADED, MsgHandler(this, &ChapterUI::OnAdLoaded));
  ClearList(m_items);
}

void ChapterUI::ShowFreeDiamond() {
  // The button is visible only while an ad is loaded, so this runs on opening, when an ad loads
  // and after a reward.
  Show("freeDiamondBtn", AdsManager::Instance().HasLoadedAd());
}

void ChapterUI::OnClickFreeDiamond() {
  AdsManager& ads = AdsManager::Instance();
  // Checked again on the click, since the button's visibility reflects an earlier moment.
  if (ads.HasLoadedAd()) {
    engine::Log::Info("检查到广告");
    ads.ShowAd(MsgDefine::ADINFO_LOBBY_DIAMOND);
    return;
  }
  MsgManager::Instance().SendMessage(MsgDefine::WARRNING_NO_ADS);
  ads.RequestAd();
}

void ChapterUI::OnAdWatched(MsgData& msg) {
  // The watched message names the ad's placement in msg1; those of other placements are ignored.
  if (msg.msg1 != MsgDefine::ADINFO_LOBBY_DIAMOND) return;
  engine::Log::Info("广告没有");
  // A false boolArg means the ad was not watched to its end, so no diamonds are paid.
  if (!msg.boolArg) {
    MsgManager::Instance().SendMessage(MsgDefine::WARRNING_AD_NOT_OVER);
    return;
  }
  if (WalletSystem* wallet = PlayerManager::Instance().GetAspect<WalletSystem>())
    wallet->GetDiamond(GlobalCfg::Lobby_FreeDiamond + engine::Random::Range(0, 3), true);
  ShowFreeDiamond();
}

void ChapterUI::Refresh() {
  BuildGroups();
}

void ChapterUI::BuildGroups() {
  ClearList(m_items);
  std::set<int> groups;
  // The set drops duplicates and sorts, so table rows with groups 2, 1, 1 give card 1 and then
  // card 2.
  for (const ChapterCfg& cfg : ConfigManager::GetConfigList<ChapterCfg>()) groups.insert(cfg.Group);
  engine::GameObject* parent = Ref("groups");
  for (int g : groups) {
    engine::GameObject* card = AddItem(kGroupItem, parent, m_items);
    if (card == nullptr) continue;
    card->SetName("Group" + std::to_string(g));
    SetItemText(card, "Name", TextManager::GetText(ChapterGroupUI::kGroupTextBase + 10 * g));
    SetItemText(card, "Desc", TextManager::GetText(ChapterGroupUI::kGroupTextBase + 10 * g + 1));
    // Computed when the card is built; Refresh rebuilds the cards to bring it up to date.
    if (engine::GameObject* lock = card->Find("Lock")) lock->SetActive(!IsGroupOpen(g));
    for (const ChapterCfg& cfg : ConfigManager::GetConfigList<ChapterCfg>()) {
      if (cfg.Group != g) continue;
      SetItemImage(card, "Art/Icon", cfg.Icon);  // the region's first chapter stands for it
      break;
    }
    OnItemClick(card, [this, g] { OpenChapterGroup(g); });
  }
  LayoutGrid(m_items, 1, 24.0f);
}

}  // namespace vornel
