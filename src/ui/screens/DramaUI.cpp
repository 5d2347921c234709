/*
 * Plays two kinds of scene: battle dialogues typed out letter by letter, and the picture story
 * before the first chapter. Both are coroutines that wait for taps through one pair of flags:
 * m_canTap opens the gate and m_tapped records the tap. Because the screen or its DramaSystem can
 * vanish during a wait, the coroutines hold handles and look the objects up again before using
 * them. Dialogues also announce their start and end by message and count their plays, which can
 * later swap one group for another.
 */
#include "ui/screens/DramaUI.h"

#include "battle/units/Role.h"
#include "battle/IDramaWorld.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/core/UIManager.h"
#include "ui/screens/ScreenParts.h"
#include "ui/screens/StartUI.h"

namespace vornel {

namespace {

constexpr const char* kStory = "Frame/Story";
constexpr const char* kPictures = "Frame/Story/Pictures";
constexpr const char* kDialogue = "Frame/Dialogue";
constexpr const char* kPlayerName = "Frame/Dialogue/Panel/PlayerName";
constexpr const char* kEnemyName = "Frame/Dialogue/Panel/EnemyName";
constexpr const char* kLine = "Frame/Dialogue/Panel/Line";
constexpr const char* kNext = "Frame/Dialogue/Panel/Next";
constexpr float kPictureFade = 0.4f;

// A function-local static, created on first use and shared by all instances of the screen.
DramaUI::Hooks& DramaHooks() {
  static DramaUI::Hooks hooks;
  return hooks;
}

// End of the UTF-8 character that starts at `at`.
std::size_t NextCharacterEnd(const std::string& text, std::size_t at) {
  // Moves at least one byte, then over continuation bytes, whose top bits are 10. A three-byte
  // character starting at 0 gives 3.
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end;
}

// Waits `seconds` of frame time, added up frame by frame.
engine::Routine CountedWait(float seconds) {
  float passed = 0.0f;
  // Ends on the first frame that reaches the total, so it can run over by part of a frame: at 0.2
  // s a frame, a 0.5 s wait takes 0.6 s.
  while (passed < seconds) {
    co_await engine::NextFrame();
    passed += engine::Time::DeltaTime();
  }
}

// Change holds a play count and a group id. With {3, 20}, group 20 plays once this group has
// played 3 times; before that the group itself plays. The replacement's own Change is not
// followed.
const DialogueGroupCfg* Substituted(const DialogueGroupCfg& group, const DramaSystem& drama) {
  if (group.Change.size() != 2 || drama.PlayCount(group.ID) < group.Change[0]) return &group;
  if (const auto* other = ConfigManager::GetConfigByID<DialogueGroupCfg>(group.Change[1]))
    return other;
  engine::Log::Error("DialogueGroupCfg {}: Change names group {}, which does not exist; {} plays",
                     group.ID, group.Change[1], group.ID);
  return &group;
}

// The longest dialogue line in the current language (none while the table is not loaded).
std::string LongestLine() {
  std::string longest;
  if (!ConfigManager::IsLoaded(DialogueCfg::TableName())) return longest;
  for (const DialogueCfg& line : ConfigManager::GetConfigList<DialogueCfg>()) {
    std::string text = TextManager::GetMitiLineText(line.Desc);
    // Length is compared in bytes, not characters, and on a tie the earlier line stays.
    if (text.size() > longest.size()) longest = std::move(text);
  }
  return longest;
}

}  // namespace

void DramaUI::SetHooks(Hooks hooks) {
  DramaHooks() = std::move(hooks);
}

DramaUI::Hooks& DramaUI::GetHooks() {
  return DramaHooks();
}

void DramaUI::Awake() {
  UIBase::Awake();
  // A second Awake must not bind the tap areas again.
  if (m_bound) return;
  m_bound = true;
  ScreenParts::Bind(*this, "Frame/Dialogue/TapArea", [this] { DialogueCall(); });
  ScreenParts::Bind(*this, "Frame/Story/TapArea", [this] { DramaCheckCall(); });
  ShowNode(kStory, false);
  ShowNode(kDialogue, false);
  // Typed a letter a frame, the line must never grow its buffers mid-fight.
  if (auto* line = ScreenParts::Get<engine::Text>(*this, kLine)) line->ReserveFor(LongestLine());
}

void DramaUI::DialogueCall() {
  // A tap while the line is still being typed is dropped, so it neither skips the typing nor
  // counts later.
  if (m_canTap) m_tapped = true;
}

void DramaUI::DramaCheckCall() {
  if (m_canTap) m_tapped = true;
}

// Clears both flags, so a tap used for one line or picture cannot also pass the next.
void DramaUI::ClearTap() {
  m_canTap = false;
  m_tapped = false;
}

void DramaUI::ShowNode(const char* path, bool shown) {
  ScreenParts::Show(*this, path, shown);
}

// Hides both name plates because ShowSpeaker shows only one and would leave the previous speaker's
// standing.
void DramaUI::BeginLine() {
  ShowNode(kPlayerName, false);
  ShowNode(kEnemyName, false);
  ShowNode(kNext, false);
  ClearTap();
  SetLine("");
}

void DramaUI::SetLine(std::string_view text) {
  ScreenParts::SetText(*this, kLine, text);
}

void DramaUI::ShowSpeaker(int camp, const IDramaWorld* world) {
  // Other camps have no plate, so the line appears without a speaker.
  if (camp != 0 && camp != 1) return;
  const Role* role = nullptr;
  if (world != nullptr) role = camp == 0 ? world->PlayerRole() : world->EnemyRole();
  const char* plate = camp == 0 ? kPlayerName : kEnemyName;
  ShowNode(plate, true);
  // A missing role or config still shows the plate, with an empty name.
  const std::string name =
      role != nullptr && role->Config() != nullptr ? TextManager::GetText(role->Config()->Name) : "";
  ScreenParts::SetText(*this, std::string(plate) + "/Text", name);
}

// Takes a handle and a shared link instead of relying on `this`, since screen and DramaSystem may
// go while it is suspended. After a wait, whichever of the two is used next is fetched again, and
// the routine ends if it is gone.
engine::Routine DramaUI::DialogueCoro(engine::Handle<DramaUI> handle,
                                      std::shared_ptr<DramaSystem::Link> link, int groupId) {
  DramaSystem* drama = link->owner;
  DramaUI* ui = handle.Get();
  if (drama == nullptr || ui == nullptr) co_return;
  const auto* asked = ConfigManager::GetConfigByID<DialogueGroupCfg>(groupId);
  // Leaves before the start message is sent, so listeners never hear of a dialogue that cannot
  // play.
  if (asked == nullptr) {
    engine::Log::Error("DramaSystem: dialogue group {} does not exist", groupId);
    co_return;
  }
  const DialogueGroupCfg* group = Substituted(*asked, *drama);

  ui->ShowNode(kStory, false);
  ui->ShowNode(kDialogue, false);
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_DIALOGUE, true);
  co_await engine::Seconds(1.0f);
  if ((ui = handle.Get()) == nullptr) co_return;
  ui->ShowNode(kDialogue, true);

  for (int lineId : group->List) {
    const auto* line = ConfigManager::GetConfigByID<DialogueCfg>(lineId);
    if (line == nullptr) {
      engine::Log::Error("DialogueGroupCfg {}: List names line {}, which does not exist", group->ID,
                         lineId);
      // A missing line is skipped and the rest of the group plays on.
      continue;
    }
    if ((ui = handle.Get()) == nullptr || (drama = link->owner) == nullptr) co_return;
    ui->BeginLine();
    // FuncF runs to its end before the speaker and text appear; Func runs after the player's tap.
    co_await drama->RunDialogueFunc(line->FuncF, line->ValueF, line->StrsF, line->ID);
    if ((ui = handle.Get()) == nullptr || (drama = link->owner) == nullptr) co_return;
    // The world is asked after FuncF, so the name reflects what that call left behind.
    ui->ShowSpeaker(line->Camp, drama->World());

    const std::string text = TextManager::GetMitiLineText(line->Desc);
    // Grows the shown part by whole characters so that no UTF-8 sequence is cut: a one-byte letter
    // followed by a three-byte character shows 1 byte, then 4. An empty text skips the loop.
    for (std::size_t shown = 0; shown < text.size();) {
      shown = NextCharacterEnd(text, shown);
      ui->SetLine(std::string_view(text).substr(0, shown));  // typed letter by letter: no copy
      co_await engine::Seconds(ui->typingDelay);
      if ((ui = handle.Get()) == nullptr) co_return;
    }
    ui->SetLine(text);
    ui->ShowNode(kNext, true);
    // Taps count only from here, once the whole line is visible.
    ui->m_canTap = true;
    // The condition is also met when the screen is gone; otherwise the routine would never wake to
    // notice it.
    co_await engine::Until([handle] {
      const DramaUI* u = handle.Get();
      return u == nullptr || u->m_tapped;
    });
    if ((ui = handle.Get()) == nullptr || (drama = link->owner) == nullptr) co_return;
    ui->ClearTap();
    co_await drama->RunDialogueFunc(line->Func, line->Value, line->Strs, line->ID);
  }

  if ((ui = handle.Get()) != nullptr) ui->ShowNode(kDialogue, false);
  // Sent even if the screen vanished during the last line's Func, so listeners still learn that
  // the dialogue ended.
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_DIALOGUE, false);
  // Counts the group that actually played. Once a replacement takes over, the original's count
  // stays at its threshold and the replacement keeps being chosen.
  if ((drama = link->owner) != nullptr) drama->AddPlayCount(group->ID);
  co_await engine::Seconds(0.5f);
}

void DramaUI::StartFirstDrama() {
  StartRoutine(FirstDramaCoro(engine::Handle<DramaUI>(this)));
}

void DramaUI::SetPictureActive(engine::GameObject& picture, bool active) {
  if (auto* animator = picture.GetComponent<engine::Animator>()) animator->SetBool("Active", active);
  // Pictures without an animator fade in when shown and out when done.
  if (auto* group = picture.GetComponent<engine::CanvasGroup>()) {
    // Set before the tween reads alpha as its start value. A fade-out starts from the current
    // alpha instead.
    if (active) group->alpha = 0.0f;
    // The picture may be destroyed during the fade, so the setter looks the group up each time.
    engine::Handle<engine::CanvasGroup> target(group);
    engine::Tweens::Float(picture, group->alpha, active ? 1.0f : 0.0f, kPictureFade,
                          [target](float a) {
                            if (engine::CanvasGroup* g = target.Get()) g->alpha = a;
                          });
  }
}

engine::Routine DramaUI::FirstDramaCoro(engine::Handle<DramaUI> handle) {
  DramaUI* ui = handle.Get();
  if (ui == nullptr) co_return;
  ui->ShowNode(kDialogue, false);
  ui->ShowNode(kStory, true);
  ui->ClearTap();
  co_await CountedWait(0.5f);
  if ((ui = handle.Get()) == nullptr) co_return;

  const engine::Handle<engine::GameObject> pictures(ScreenParts::Find(*ui, kPictures));
  const std::size_t count = pictures.Get() != nullptr ? pictures.Get()->ChildCount() : 0;
  // All pictures are hidden first, so that the loop below reveals them one by one.
  for (std::size_t i = 0; i < count; ++i) pictures.Get()->Child(i)->SetActive(false);
  for (std::size_t i = 0; i < count; ++i) {
    // Checked each round because the pictures may have changed during the waits.
    if (pictures.Get() == nullptr || i >= pictures.Get()->ChildCount()) co_return;
    engine::Handle<engine::GameObject> picture(pictures.Get()->Child(i));
    picture.Get()->SetActive(true);
    ui->SetPictureActive(*picture.Get(), true);
    // Longer than the 0.4 s fade, so the picture has time to appear before taps are accepted.
    co_await engine::Seconds(0.5f);
    if ((ui = handle.Get()) == nullptr || picture.Get() == nullptr) co_return;
    ui->m_canTap = true;
    co_await engine::Until([handle] {
      const DramaUI* u = handle.Get();
      return u == nullptr || u->m_tapped;
    });
    if ((ui = handle.Get()) == nullptr || picture.Get() == nullptr) co_return;
    ui->ClearTap();
    ui->SetPictureActive(*picture.Get(), false);
    // Leaves time for the fade-out before the next picture is shown.
    co_await engine::Seconds(0.5f);
    if ((ui = handle.Get()) == nullptr) co_return;
  }

  // Copied, so the hook that runs below may itself replace the hooks.
  const Hooks hooks = GetHooks();
  // Closes before the next step starts; `ui` is not used after this point.
  ui->Close();
  if (hooks.goNewer) {
    hooks.goNewer();
  } else {
    engine::Log::Warn("DramaUI: nothing starts the first chapter; showing the title screen");
    UIManager::Instance().OpenUI<StartUI>();
  }
}

void DramaUI::Deserialize(const nlohmann::ordered_json& fields,
                          const engine::FieldContext& context) {
  UIBase::Deserialize(fields, context);
  engine::ReadField(fields, "typingDelay", typingDelay, context);
}

}  // namespace vornel
