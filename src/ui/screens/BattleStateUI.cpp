/*
 * Keeps the in-battle display in step with the run: wave progress, gold, fragments, the chase
 * counter, buff notices and the player's health bar. OnOpen takes a first snapshot from the level
 * data and subscribes to the messages in Listens; afterwards the message handlers update their own
 * parts, while Update ticks the health bar and moves the chase slider. StopListening ends the
 * subscriptions from OnClose or OnDestroy, whichever comes first. Elite markers and buff notices
 * are created here and released on closing.
 */
#include "ui/screens/BattleStateUI.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/skills/SkillSystem.h"
#include "campaign/LevelEventSystem.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/ResourceManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/services/Time.h"
#include "math/MathUtils.h"
#include "presentation/HPBarInfoPlayer.h"
#include "ui/core/UIManager.h"
#include "ui/screens/ScreenParts.h"

namespace vornel {

namespace {
constexpr int kElite = 2;  // WaveCfg.Type of an elite wave
}

// One table serves both subscribing and unsubscribing, so a message added here is also removed
// again.
const std::vector<BattleStateUI::Listen>& BattleStateUI::Listens() {
  static const std::vector<Listen> listens = {
      {MsgDefine::BATTLE_STATE_WAVE_START, &BattleStateUI::OnWaveStart},
      {MsgDefine::CALLBACK_FRESH_BATTLE_COIN, &BattleStateUI::OnFreshCoin},
      {MsgDefine::CALLBACK_FRESH_BATTLE_QEUIP, &BattleStateUI::OnFreshEquip},
      {MsgDefine::BATTLE_CHASECOUNT, &BattleStateUI::OnChaseCount},
      {MsgDefine::BATTLE_CHASECOUNT_END, &BattleStateUI::OnChaseEnd},
      {MsgDefine::BATTLE_PLAYER_GET_BUFF, &BattleStateUI::OnGetBuff},
      {MsgDefine::BATTLE_PLAYER_REMOVE_BUFF, &BattleStateUI::OnRemoveBuff},
      {MsgDefine::BATTLE_PLAYER_BUFF_FRESH, &BattleStateUI::OnBuffFresh},
      {MsgDefine::BATTLE_ON_DIALOGUE, &BattleStateUI::OnDialogue},
  };
  return listens;
}

void BattleStateUI::Awake() {
  UIBase::Awake();
  ScreenParts::Bind(*this, "Frame/SettingBtn", [this] { OnClickSetting(); });
  ScreenParts::Bind(*this, "Frame/GuideBtn", [this] { OnClickGuide(); });
  m_playerBar = GetGameObject().GetComponentInChildren<HPBarInfoPlayer>(true);
}

void BattleStateUI::OnOpen() {
  ScreenParts::SetSprite(*this, "Frame/EquipBox/Icon", FragmentIcon);
  for (const Listen& l : Listens()) MsgManager::Instance().AddObserver(l.key, MsgHandler(this, l.handler));
  m_listening = true;
  const auto* levels = BattleManager::Instance().GetSystem<LevelEventSystem>();
  // Stays null without a level system or a current run; the display then starts from zeros.
  const ChapterCacheData* run = levels != nullptr ? levels->Data() : nullptr;
  const int wave = run != nullptr ? run->Wave : 0;
  // Must come before the progress slider is set, since it also fills in m_waveCount.
  BuildMarkers(wave);
  ScreenParts::SetText(*this, "Frame/Wave", std::to_string(wave));
  // The wave index counts from zero, so index 4 of 20 waves fills 5 / 20 = 0.25 of the bar.
  // Without waves the bar is empty and nothing is divided by zero.
  SetSlider("Frame/Progress", m_waveCount > 0 ? static_cast<float>(wave + 1) / m_waveCount : 0.f);
  ScreenParts::SetText(*this, "Frame/Gold", MathUtils::GetHugeValueNum(run ? run->Gold : 0));
  ScreenParts::SetText(*this, "Frame/Equip",
                       MathUtils::GetHugeValueNum(levels ? levels->Info_EquipFrameCount() : 0));
}

void BattleStateUI::StopListening() {
  // The flag makes a second call do nothing. HasInstance covers teardown, when the message manager
  // may be gone before this screen.
  if (m_listening && MsgManager::HasInstance()) {
    for (const Listen& l : Listens())
      MsgManager::Instance().RemoveObserver(l.key, MsgHandler(this, l.handler));
  }
  m_listening = false;
}

void BattleStateUI::OnDestroy() {
  // Covers a screen destroyed without having been closed, which would leave observers pointing at
  // a dead object.
  StopListening();
  UIBase::OnDestroy();
}

void BattleStateUI::OnClose() {
  StopListening();
  ClearList(m_items);
  m_markers.clear();
  // Notices are not part of m_items, so they are destroyed separately. A handle may already be
  // empty if its object went away earlier.
  for (auto& [id, notice] : m_buffNotices)
    if (engine::GameObject* go = notice.Get()) engine::Object::Destroy(go);
  m_buffNotices.clear();
}

void BattleStateUI::BuildMarkers(int currentWave) {
  // m_markers refers to the same objects as m_items, keyed by wave index, so the two must be
  // emptied together.
  ClearList(m_items);
  m_markers.clear();
  const auto* levels = BattleManager::Instance().GetSystem<LevelEventSystem>();
  const ChapterCacheData* run = levels != nullptr ? levels->Data() : nullptr;
  const auto* waves = run ? BattleManager::Instance().GetWaveListByChapterID(run->ChapterId) : nullptr;
  // Stored before the early return below, so the progress bar works even when the prefab has no
  // marker bar.
  m_waveCount = waves != nullptr ? static_cast<int>(waves->size()) : 0;
  engine::GameObject* bar = ScreenParts::Find(*this, "Frame/Progress/Markers");
  if (bar == nullptr || waves == nullptr) return;
  const float height = bar->GetRectTransform() ? bar->GetRectTransform()->LocalRect().height : 0.f;
  for (int i = 0; i < m_waveCount; ++i) {
    if (static_cast<int>((*waves)[static_cast<std::size_t>(i)]->Type) != kElite) continue;
    engine::GameObject* marker = ResourceManager::AllocObjectSync(MarkerPath, bar);
    if (marker == nullptr) return;
    m_items.push_back(marker);
    m_markers[i] = marker;
    // Uses the same fraction as the progress slider, so the fill reaches a marker when its wave
    // starts: index 9 of 20 on a bar 400 high sits at 400 * 10 / 20 = 200.
    if (auto* rt = marker->GetRectTransform())
      rt->SetAnchoredPosition({0.f, height * static_cast<float>(i + 1) / m_waveCount});
    ScreenParts::SetItemText(*marker, "Number", std::to_string(i + 1));
    // Waves already behind the player start out checked, so a screen opened in the middle of a run
    // shows them as passed.
    if (engine::GameObject* check = marker->Find("Check")) check->SetActive(i < currentWave);
  }
}

void BattleStateUI::SetSlider(const char* path, float value) {
  if (auto* slider = ScreenParts::Get<engine::Slider>(*this, path))
    slider->SetValue(std::clamp(value, 0.f, 1.f), false);
}

void BattleStateUI::OnWaveStart(MsgData& msg) {
  const int wave = msg.arg1;
  ScreenParts::SetText(*this, "Frame/Wave", std::to_string(wave));
  SetSlider("Frame/Progress", m_waveCount > 0 ? static_cast<float>(wave + 1) / m_waveCount : 0.f);
  // Checks every marker up to the new wave, not just its own, so a wave that was skipped is caught
  // up as well.
  for (auto& [index, marker] : m_markers) {
    if (index > wave) continue;
    if (engine::GameObject* check = marker->Find("Check")) check->SetActive(true);
  }
}

void BattleStateUI::OnFreshCoin(MsgData& msg) {
  ScreenParts::SetText(*this, "Frame/Gold", MathUtils::GetHugeValueNum(msg.arg1));
}

void BattleStateUI::OnFreshEquip(MsgData& msg) {
  ScreenParts::SetText(*this, "Frame/Equip", MathUtils::GetHugeValueNum(msg.arg1));
}

void BattleStateUI::Animate(const char* path, const char* trigger) {
  engine::GameObject* go = ScreenParts::Find(*this, path);
  if (auto* animator = go != nullptr ? go->GetComponent<engine::Animator>() : nullptr)
    animator->SetTrigger(trigger);
}

void BattleStateUI::SetChaseDigits(int count) {
  // Splits the count into decimal places and hides leading zeros: 407 shows 4, 0, 7, while 42
  // shows only 4 and 2. The last digit is shown even for 0.
  const int digits[] = {count / 100 % 10, count / 10 % 10, count % 10};
  const char* paths[] = {"Frame/Chase/Num/D100", "Frame/Chase/Num/D10", "Frame/Chase/Num/D1"};
  const bool shown[] = {count >= 100, count >= 10, true};
  for (int i = 0; i < 3; ++i) {
    ScreenParts::Show(*this, paths[i], shown[i]);
    ScreenParts::SetText(*this, paths[i], std::to_string(digits[i]));
  }
}

void BattleStateUI::OnChaseCount(MsgData& msg) {
  ScreenParts::Show(*this, "Frame/Chase", true);
  Animate("Frame/Chase", "Active");
  // 3000 stands for a full slider, so 1500 fills half; larger values are clamped by SetSlider.
  SetSlider("Frame/Chase/Slider", static_cast<float>(msg.arg2) / 3000.f);
  // There are only three digit places, so from 1000 on the digits keep the last count that fitted.
  if (msg.arg1 < 1000) SetChaseDigits(msg.arg1);
}

void BattleStateUI::OnChaseEnd(MsgData&) {
  engine::GameObject* chase = ScreenParts::Find(*this, "Frame/Chase");
  auto* animator = chase != nullptr ? chase->GetComponent<engine::Animator>() : nullptr;
  if (animator == nullptr) {
    // Without its animation the counter simply goes.
    if (chase != nullptr) chase->SetActive(false);
    return;
  }
  // A repeated end message sets no new trigger while the counter is already in this state.
  if (!animator->IsInState("ChaseNumDispear")) animator->SetTrigger("Miss");
}

HPBarInfoPlayer* BattleStateUI::PlayerBar() const {
  return m_playerBar.Get();
}

void BattleStateUI::Update() {
  if (HPBarInfoPlayer* bar = PlayerBar()) bar->Tick(engine::Time::DeltaTime());
  const auto* skills = BattleManager::Instance().GetSystem<SkillSystem>();
  // Moves the slider between chase messages. Once Delay is used up the slider is left alone.
  if (skills != nullptr && skills->Delay > 0.f) SetSlider("Frame/Chase/Slider", skills->Delay / MaxChase);
}

// Null means either that the buff has no entry or that its notice object is gone; in both cases
// OnGetBuff may create a new one.
engine::GameObject* BattleStateUI::BuffNotice(int buffId) const {
  auto it = m_buffNotices.find(buffId);
  return it != m_buffNotices.end() ? it->second.Get() : nullptr;
}

void BattleStateUI::OnGetBuff(MsgData& msg) {
  // A buff gained again while its notice still stands keeps that one notice.
  if (BuffNotice(msg.arg1) != nullptr) return;
  const auto* buff = ConfigManager::GetConfigByID<BuffCfg>(msg.arg1);
  if (buff == nullptr || buff->MsgObj.empty()) return;
  engine::GameObject* parent = ScreenParts::Find(*this, "Frame/Buffs");
  if (parent == nullptr) return;
  if (engine::GameObject* notice = ResourceManager::AllocObjectSync(buff->MsgObj, parent))
    m_buffNotices[msg.arg1] = notice;
}

void BattleStateUI::OnBuffFresh(MsgData& msg) {
  engine::GameObject* notice = BuffNotice(msg.arg1);
  if (notice == nullptr) return;
  // The notice is fully opaque while boolArg is set and half transparent otherwise.
  if (auto* group = notice->GetComponent<engine::CanvasGroup>()) group->alpha = msg.boolArg ? 1.f : 0.5f;
  if (engine::GameObject* go = notice->Find("Slider")) {
    if (auto* slider = go->GetComponent<engine::Slider>()) slider->SetValue(msg.float1, false);
  }
}

void BattleStateUI::OnRemoveBuff(MsgData& msg) {
  // Searches the map directly instead of using BuffNotice, so that an entry whose object is
  // already gone is erased too.
  auto it = m_buffNotices.find(msg.arg1);
  if (it == m_buffNotices.end()) return;
  if (engine::GameObject* go = it->second.Get()) engine::Object::Destroy(go);
  m_buffNotices.erase(it);
}

void BattleStateUI::OnDialogue(MsgData& msg) {
  engine::GameObject* frame = Frame();
  if (frame == nullptr) return;
  // With an animator the screen reacts through its "Active" flag; without one the frame is simply
  // hidden for the dialogue and shown again afterwards.
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->SetBool("Active", msg.boolArg);
  } else {
    frame->SetActive(!msg.boolArg);
  }
}

void BattleStateUI::OnClickSetting() {
  if (!Pause()) UIManager::Instance().OpenUI("BattleSettingUI");
}

bool BattleStateUI::OnBack() {
  // Back stands in for the settings button, so it works only while that button is visible and
  // Pause() is false. The result is true only when the press was acted on.
  engine::GameObject* button = GetGameObject().FindDeep("SettingBtn", false);
  if (button == nullptr || !button->ActiveInHierarchy() || Pause()) return false;
  OnClickSetting();
  return true;
}

void BattleStateUI::OnClickGuide() {
  if (!Pause()) UIManager::Instance().OpenUI("PlayGuideUI");
}

}  // namespace vornel
