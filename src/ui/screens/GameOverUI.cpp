/*
 * Shows the result of a battle in two stages. OnOpen fills in what does not depend on the outcome
 * (gold, fragments, the assisted mark) and hides every outcome view; OnGameOver then settles the
 * run and shows the views for a win or a loss, so it has to come after OnOpen. The run is looked
 * up again through Run() whenever it is needed and is not kept. The ad's reward comes back later
 * as a message, which the screen listens for from OnOpen until OnClose or OnDestroy.
 */
#include "ui/screens/GameOverUI.h"

#include <string>

#include "app/GlobalUtils.h"
#include "app/PlayerManager.h"
#include "battle/BattleManager.h"
#include "campaign/ChapterSystem.h"
#include "campaign/LevelEventSystem.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/ResourceManager.h"
#include "data/audio/AudioManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "math/MathUtils.h"
#include "platform/AdsManager.h"
#include "progression/WalletSystem.h"
#include "ui/core/BoundUI.h"
#include "ui/screens/ScreenParts.h"

namespace vornel {

namespace {

// The parts that depend on the outcome. BackBtn is not among them, so HideAll leaves the way out
// untouched.
constexpr const char* kViews[] = {"Frame/Panel/Win", "Frame/Panel/Lose", "Frame/Panel/AllClear",
                                  "Frame/Panel/Ad", "Frame/Panel/NextBtn",
                                  "Frame/Panel/RetryBtn"};
// A win with the last passed chapter at 12 or above shows the all-clear view with retry instead of
// the next button.
constexpr int kChapters = 12;
// These two only fill the retry button's label here; RestartChapter is called without a cost.
constexpr int kPassedCost = 3;
constexpr int kNewCost = 5;

ChapterSystem* Chapters() {
  return PlayerManager::HasInstance() ? PlayerManager::Instance().GetAspect<ChapterSystem>()
                                      : nullptr;
}

// The run being shown: the battle's, or the chapter system's once the battle has gone.
const ChapterCacheData* Run() {
  // A battle whose level system holds no data falls through to the chapter system's cache as well.
  if (auto* levels = BattleManager::Instance().GetSystem<LevelEventSystem>())
    if (levels->Data() != nullptr) return levels->Data();
  ChapterSystem* chapters = Chapters();
  return chapters != nullptr ? chapters->GetCacheData().get() : nullptr;
}

}  // namespace

void GameOverUI::Awake() {
  UIBase::Awake();
  ScreenParts::Bind(*this, "Frame/Panel/BackBtn", [this] { OnClickBack(); });
  ScreenParts::Bind(*this, "Frame/Panel/NextBtn", [this] { OnClickNext(); });
  ScreenParts::Bind(*this, "Frame/Panel/RetryBtn", [this] { OnClickRetry(); });
  ScreenParts::Bind(*this, "Frame/Panel/Ad/AdBtn", [this] { OnClickAd(); });
}

void GameOverUI::HideAll() {
  for (const char* path : kViews) ScreenParts::Show(*this, path, false);
}

void GameOverUI::OnOpen() {
  AudioManager::Instance().StopMusic();
  const ChapterCacheData* run = Run();
  ScreenParts::SetText(*this, "Frame/Panel/Gold", MathUtils::GetHugeValueNum(run ? run->Gold : 0));
  ShowItems();
  HideAll();
  ScreenParts::Show(*this, "Frame/Panel/Assisted", run != nullptr && run->Assisted);
  MsgManager::Instance().AddObserver(MsgDefine::SYSTEM_ADS_WATCHED, Watched());
  // Lets OnClose and OnDestroy both run while the observer is removed once.
  m_listening = true;
}

void GameOverUI::ShowItems() {
  ClearList(m_items);
  const ChapterCacheData* run = Run();
  engine::GameObject* list = ScreenParts::Find(*this, "Frame/Panel/Items");
  if (run == nullptr || list == nullptr) return;
  for (const auto& [id, count] : run->EquipmentFrames) {
    // Counts the items already made, so with seven fragment kinds the first five are shown.
    if (static_cast<int>(m_items.size()) >= MaxItems) break;
    const auto* equipment = ConfigManager::GetConfigByID<EquipmentCfg>(id);
    engine::GameObject* item = ResourceManager::AllocObjectSync(ItemPath, list);
    if (item == nullptr) return;
    if (auto* rt = item->GetRectTransform()) {
      const float width = rt->SizeDelta().x + 20.f;
      // The size is read before the push, so it is this item's index. With items 100 wide the step
      // is 120 and five items stand at -240, -120, 0, 120 and 240; a shorter list still starts at
      // -240.
      rt->SetAnchoredPosition({(static_cast<float>(m_items.size()) - 2.f) * width, 0.f});
    }
    m_items.push_back(item);
    if (equipment != nullptr) {
      auto* frame = item->GetComponent<engine::Image>();
      // A rarity outside 0 to 4 leaves the item's frame as it was. An id without a config still
      // gets its item and count, but no frame or icon is set.
      if (frame != nullptr && equipment->Rare >= 0 && equipment->Rare <= 4)
        BoundUI::SetImage(frame, GlobalUtils::Instance().RareFrame(equipment->Rare));
      ScreenParts::SetItemSprite(*item, "Icon", equipment->Icon);
    }
    ScreenParts::SetItemText(*item, "Count", "x" + std::to_string(count));
  }
}

// Used both for the ad's label and for the payout, so the two follow the same rule; 0 without a
// run or a chapter config.
int GameOverUI::ChapterGold() const {
  const ChapterCacheData* run = Run();
  const auto* chapter = run ? ConfigManager::GetConfigByID<ChapterCfg>(run->ChapterId) : nullptr;
  return chapter != nullptr ? chapter->Gold : 0;
}

void GameOverUI::OnGameOver(bool win) {
  ChapterSystem* chapters = Chapters();
  // Settled before the views are chosen, because the passed-chapter checks below are read from the
  // same chapter system.
  if (chapters != nullptr) chapters->ChapterExit(win);
  AudioManager& audio = AudioManager::Instance();
  HideAll();
  if (win) {
    audio.PlayOnce("UI/UI_GameWin");
    ScreenParts::Show(*this, "Frame/Panel/Win", true);
    // With 11 as the last passed chapter the next button appears, with 12 the all-clear view.
    // Without a chapter system the next button appears too, but its cost is not written.
    if (chapters == nullptr || chapters->LastPassedChapter() < kChapters) {
      ScreenParts::Show(*this, "Frame/Panel/NextBtn", true);
      const ChapterCacheData* run = Run();
      // After a run of chapter 4 the button shows the Normal cost of chapter 5; without a run it
      // shows that of chapter 1.
      const int next = run != nullptr ? run->ChapterId + 1 : 1;
      if (chapters != nullptr)
        ScreenParts::SetText(*this, "Frame/Panel/NextBtn/Stamina/Cost",
                             std::to_string(chapters->StaminaCost(next, eChapterDif::Normal)));
    } else {
      ScreenParts::Show(*this, "Frame/Panel/AllClear", true);
      ScreenParts::Show(*this, "Frame/Panel/RetryBtn", true);
      ScreenParts::SetText(*this, "Frame/Panel/RetryBtn/Stamina/Cost", std::to_string(kPassedCost));
    }
    // Checked at this moment only: an ad that finishes loading later does not bring the offer up.
    if (AdsManager::Instance().HasLoadedAd()) {
      ScreenParts::Show(*this, "Frame/Panel/Ad", true);
      ScreenParts::SetText(*this, "Frame/Panel/Ad/Gold", "+" + std::to_string(ChapterGold()));
    }
  } else {
    audio.PlayOnce("UI/UI_GameLose");
    ScreenParts::Show(*this, "Frame/Panel/Lose", true);
    ScreenParts::Show(*this, "Frame/Panel/RetryBtn", true);
    const bool passed = chapters != nullptr && chapters->IsPassedChapter();
    ScreenParts::SetText(*this, "Frame/Panel/RetryBtn/Stamina/Cost",
                         std::to_string(passed ? kPassedCost : kNewCost));
  }
}

void GameOverUI::OnClickBack() {
  BattleManager::Instance().ExitBattle();
  Close();
}

void GameOverUI::OnClickNext() {
  if (ChapterSystem* chapters = Chapters()) chapters->TryNextChapter();
}

void GameOverUI::OnClickRetry() {
  if (ChapterSystem* chapters = Chapters()) chapters->RestartChapter();
}

void GameOverUI::OnClickAd() {
  AdsManager& ads = AdsManager::Instance();
  // Asked again, since the ad that was ready when the view was shown may be gone by the tap.
  // Without one the player is warned and a new ad is requested for a later try.
  if (ads.HasLoadedAd()) {
    engine::Log::Info("检查到广告");
    ads.ShowAd(MsgDefine::ADINFO_RESULT);
  } else {
    MsgManager::Instance().SendMessage(MsgDefine::WARRNING_NO_ADS);
    ads.RequestAd();
  }
}

void GameOverUI::OnAdWatched(MsgData& msg) {
  // The message is shared by all ad placements; msg1 is matched against the one given to ShowAd.
  if (msg.msg1 != MsgDefine::ADINFO_RESULT) return;
  engine::Log::Info("奖励广告回调");
  // An ad broken off pays nothing and leaves the offer on screen, so it can be tapped again.
  if (!msg.boolArg) {
    engine::Log::Info("奖励广告未播放完毕");
    MsgManager::Instance().SendMessage(MsgDefine::WARRNING_AD_NOT_OVER);
    return;
  }
  engine::Log::Info("奖励广告播放完毕");
  // Takes the ad button away before the gold is paid, so the offer cannot be tapped again for this
  // result.
  ScreenParts::Show(*this, "Frame/Panel/Ad", false);
  engine::Log::Info("关闭界面");
  auto* wallet = PlayerManager::Instance().GetAspect<WalletSystem>();
  if (wallet != nullptr) wallet->GoldGet(ChapterGold(), true);
}

void GameOverUI::OnDestroy() {
  // The message manager may already be gone at shutdown, hence the HasInstance check.
  if (m_listening && MsgManager::HasInstance())
    MsgManager::Instance().RemoveObserver(MsgDefine::SYSTEM_ADS_WATCHED, Watched());
  m_listening = false;
  UIBase::OnDestroy();
}

void GameOverUI::OnClose() {
  ClearList(m_items);
  HideAll();
  if (m_listening && MsgManager::HasInstance())
    MsgManager::Instance().RemoveObserver(MsgDefine::SYSTEM_ADS_WATCHED, Watched());
  m_listening = false;
}

}  // namespace vornel
