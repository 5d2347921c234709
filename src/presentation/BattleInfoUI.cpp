/*
 * Runs the floating items over the fighters from pool to pool. A BATTLE_SHOW_INFO message reaches
 * AddInfo, which takes an item from its kind's pool, sets it up and lists it in m_infoList; Update
 * ticks the listed items and returns those marked removed. OnOpen must come first, because it
 * creates the pool entries that AddInfo draws from. Level-up and skill messages take a separate
 * path and play an effect on the player's role.
 */
#include "presentation/BattleInfoUI.h"

#include "battle/BattleManager.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "data/assets/PoolManager.h"
#include "data/assets/Poolable.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/scene/RectTransform.h"
#include "platform/AdsManager.h"
#include "presentation/EffectPath.h"
#include "presentation/EffectSystem.h"
#include "presentation/PoolSystem.h"

namespace vornel {

void BattleInfoUI::OnOpen() {
  m_poolSys = BattleManager::Instance().GetSystem<PoolSystem>();
  for (const InfoTypeTemplate& kind : InfoTypeTemplates) {
    // The template path also serves as the pool's key, so AddInfo and OnClose reach the same entry
    // by rebuilding this string.
    const std::string path(kind.path);
    PoolManager::AddEntry(path, path, kind.prepopulation, InfoPoolMaxCount);
  }
  // Room for the usual load only; the list grows past 16 if more items float at once.
  m_infoList.reserve(16);
  Observe(true);
  // A second chance needs an ad at hand when the player falls.
  if (!AdsManager::Instance().HasLoadedAd()) AdsManager::Instance().RequestAd();
}

void BattleInfoUI::OnClose() {
  for (const InfoTypeTemplate& kind : InfoTypeTemplates) PoolManager::ClearEntry(std::string(kind.path));
  Observe(false);
}

void BattleInfoUI::OnDestroy() {
  Observe(false);
}

void BattleInfoUI::Observe(bool on) {
  // The flag makes a second call with the same state harmless, so OnDestroy can follow OnClose.
  // Without a message manager there is nothing to detach from.
  if (on == m_observing || (!on && !MsgManager::HasInstance())) return;
  m_observing = on;
  MsgManager& bus = MsgManager::Instance();
  const auto show = MsgHandler(this, &BattleInfoUI::ObserverShowInfo);
  const auto lvUp = MsgHandler(this, &BattleInfoUI::LvUp);
  const auto skill = MsgHandler(this, &BattleInfoUI::GetEventSkill);
  const auto dialogue = MsgHandler(this, &BattleInfoUI::OnDialogue);
  if (on) {
    bus.AddObserver(MsgDefine::BATTLE_SHOW_INFO, show);
    bus.AddObserver(MsgDefine::BATTLE_LEVEL_UP, lvUp);
    bus.AddObserver(MsgDefine::BATTLE_GET_EVENT_SKILL, skill);
    bus.AddObserver(MsgDefine::BATTLE_ON_DIALOGUE, dialogue);
  } else {
    bus.RemoveObserver(MsgDefine::BATTLE_SHOW_INFO, show);
    bus.RemoveObserver(MsgDefine::BATTLE_LEVEL_UP, lvUp);
    bus.RemoveObserver(MsgDefine::BATTLE_GET_EVENT_SKILL, skill);
    bus.RemoveObserver(MsgDefine::BATTLE_ON_DIALOGUE, dialogue);
  }
}

engine::RectTransform* BattleInfoUI::InfoParent() {
  // The rectangle named in the screen's data wins; without it the frame's is used, and without a
  // frame the screen object's own.
  if (engine::RectTransform* rect = infoParent.Get(GetGameObject())) return rect;
  engine::GameObject* frame = Frame() != nullptr ? Frame() : &GetGameObject();
  return frame->GetRectTransform();
}

BattleInfoBase* BattleInfoUI::AddInfo(InfoType infoType, engine::GameObject* bindTrans,
                                      const std::string& msg) {
  const int kind = static_cast<int>(infoType);
  // The kind can come straight from a message's integer, so it is checked before it indexes the
  // template table. Both -1 and MaxCount itself are refused.
  if (kind < 0 || kind >= static_cast<int>(InfoType::MaxCount)) {
    engine::Log::Error("BattleInfoUI: no floating item of kind {}", kind);
    return nullptr;
  }
  const std::string path(InfoTypeTemplates[static_cast<std::size_t>(kind)].path);
  // Outside a battle there is no pool system, and the item is taken directly from PoolManager
  // under the same key.
  Poolable* pooled = m_poolSys != nullptr ? m_poolSys->Dequeue(path) : PoolManager::Dequeue(path);
  if (pooled == nullptr) return nullptr;
  engine::GameObject& object = pooled->GetGameObject();
  auto* item = object.GetComponent<BattleInfoBase>();
  if (item == nullptr) {
    engine::Log::Error("BattleInfoUI: the template {} has no floating-item behaviour", path);
    // The object has already left its pool, so it is handed back before giving up; otherwise it
    // would be lost to later calls.
    PoolManager::Enqueue(pooled);
    return nullptr;
  }
  engine::GameObject* frame = Frame() != nullptr ? Frame() : &GetGameObject();
  object.SetParent(frame, false);
  // A pooled object may still carry the scale its last use left on it.
  object.GetTransform().SetLocalScale(engine::Vec3::One());
  object.SetActive(true);
  // Setup has to run before the item is listed: a reused item still bears the removed mark from
  // its last life, and the next Update would send it straight back to the pool.
  item->Setup(InfoParent(), bindTrans, msg);
  m_infoList.emplace_back(item);
  return item;
}

void BattleInfoUI::ObserverShowInfo(MsgData& msg) {
  // The message carries the kind in arg1, the anchor object in data and the text in msg1.
  AddInfo(static_cast<InfoType>(msg.arg1), msg.data.Get<engine::GameObject>(), msg.msg1);
}

const Role* BattleInfoUI::PlayerRole() const {
  const UnitSystem* units = BattleManager::Instance().GetSystem<UnitSystem>();
  if (units == nullptr) return nullptr;
  for (const Unit* unit : units->AllEntities()) {
    const auto* role = dynamic_cast<const Role*>(unit);
    // The first match in the unit system's order wins. A role without a model is passed over,
    // since the effect needs a bind point to sit on.
    if (role != nullptr && role->Camp == Camp::player && role->HasModel()) return role;
  }
  return nullptr;
}

void BattleInfoUI::PlayOnPlayer(std::string_view path) {
  EffectSystem* effects = BattleManager::Instance().GetSystem<EffectSystem>();
  const Role* player = PlayerRole();
  // With no effect system or no player on the field, the effect is skipped silently.
  if (effects != nullptr && player != nullptr) {
    effects->AddEffectAt(path, *player, BindPoints::point_node, true);
  }
}

void BattleInfoUI::LvUp(MsgData& msg) {
  (void)msg;
  PlayOnPlayer(EffectPath::LevelUp);
}

void BattleInfoUI::GetEventSkill(MsgData& msg) {
  (void)msg;
  PlayOnPlayer(EffectPath::UpTalent);
}

void BattleInfoUI::OnDialogue(MsgData& msg) {
  if (engine::Animator* animator = Animator.Get(GetGameObject())) animator->SetBool("Active", msg.boolArg);
}

void BattleInfoUI::Update() {
  // The index advances only past an item that stays. With [A, B, C] and A removed, C moves into
  // slot 0 and the list becomes [C, B]; slot 0 is then visited again, so C still gets its tick
  // this frame. The size is read afresh on each pass, so an item added during OnUpdate is also
  // reached.
  for (std::size_t i = 0; i < m_infoList.size();) {
    BattleInfoBase* item = m_infoList[i].Get();
    // A null handle means the object was destroyed elsewhere; its entry is dropped with nothing to
    // give back.
    if (item == nullptr || item->IsRemoved()) {
      if (item != nullptr) {
        if (Poolable* pooled = item->GetComponent<Poolable>()) PoolManager::Enqueue(pooled);
      }
      m_infoList[i] = m_infoList.back();
      m_infoList.pop_back();
      continue;
    }
    item->OnUpdate();
    ++i;
  }
}

void BattleInfoUI::Deserialize(const nlohmann::ordered_json& fields,
                               const engine::FieldContext& context) {
  UIBase::Deserialize(fields, context);
  infoParent.Read(fields, "infoParent", context);
  Animator.Read(fields, "Animator", context);
}

}  // namespace vornel
