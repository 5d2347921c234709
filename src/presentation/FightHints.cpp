/*
 * Turns two battle messages, a player attack and a player block, into tips that each appear once.
 * Start subscribes to the message bus and clears the shown flags, the handlers pass their text id
 * and flag to Show, and Stop or the destructor unsubscribes. The bus handlers are built on this
 * object's address, so it must not go away while subscribed.
 */
#include "presentation/FightHints.h"

#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "data/text/TextManager.h"
#include "ui/core/TipMessageUI.h"
#include "ui/core/UIManager.h"

namespace vornel {

FightHints::FightHints(ShowTip show) : m_show(std::move(show)) {
  // Tests the member, because the parameter has already been moved from. ShowTip may give no tip,
  // in which case there is nothing to raise.
  if (!m_show) {
    m_show = [](const std::string& text) {
      if (TipMessageUI* tip = UIManager::ShowTip(text))
        tip->GetGameObject().GetTransform().SetLocalPosition({0.0f, TipHeight, UIManager::kTipZ});
    };
  }
}

FightHints::~FightHints() {
  Stop();
}

bool FightHints::FirstFight() {
  const ChapterSystem* chapters =
      PlayerManager::HasInstance() ? PlayerManager::Instance().GetAspect<ChapterSystem>() : nullptr;
  return chapters != nullptr && chapters->GuideStep() == 0;
}

void FightHints::Start() {
  // A second Start while listening changes nothing: it neither subscribes twice nor lets the tips
  // show again.
  if (m_listening) return;
  m_listening = true;
  m_hitShown = false;
  m_blockShown = false;
  MsgManager& bus = MsgManager::Instance();
  bus.AddObserver(MsgDefine::BATTLE_ON_PLAYER_ATTACK, MsgHandler(this, &FightHints::OnPlayerAttack));
  bus.AddObserver(MsgDefine::BATTLE_ON_PLAYER_BLOCK, MsgHandler(this, &FightHints::OnPlayerBlock));
}

void FightHints::Stop() {
  if (!m_listening) return;
  // Cleared before the bus check, so that a later Start subscribes afresh even if the bus was
  // already gone here.
  m_listening = false;
  if (!MsgManager::HasInstance()) return;
  MsgManager& bus = MsgManager::Instance();
  bus.RemoveObserver(MsgDefine::BATTLE_ON_PLAYER_ATTACK,
                     MsgHandler(this, &FightHints::OnPlayerAttack));
  bus.RemoveObserver(MsgDefine::BATTLE_ON_PLAYER_BLOCK, MsgHandler(this, &FightHints::OnPlayerBlock));
}

void FightHints::OnPlayerAttack(MsgData&) {
  Show(HitText, m_hitShown);
}

void FightHints::OnPlayerBlock(MsgData&) {
  Show(BlockText, m_blockShown);
}

void FightHints::Show(int textId, bool& shown) {
  if (shown) return;
  // Marked before the tip is raised, so an attack or block message arriving during m_show cannot
  // show the same tip again.
  shown = true;
  m_show(TextManager::GetText(textId));
}

}  // namespace vornel
