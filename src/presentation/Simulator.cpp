/*
 * Stands in for the normal boot when a battle scene is started by itself. Awake registers
 * component types, initialises each manager with this behaviour as host, and only then resolves
 * and activates the battle object.
 */
#include "presentation/Simulator.h"

#include "data/assets/LoadManager.h"
#include "data/assets/PoolManager.h"
#include "data/assets/ResourceManager.h"
#include "data/audio/AudioManager.h"
#include "data/audio/ColorAssistManager.h"
#include "data/save/GameDataManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/ui/UiFields.h"
#include "presentation/PresentationComponents.h"
#include "ui/core/UIManager.h"

namespace vornel {

void Simulator::Awake() {
  // Component names come first, so that prefabs loaded by the managers or the battle can already
  // be resolved.
  UIManager::RegisterComponents();
  PresentationComponents::Register();
  ColorAssistManager::Instance().InitializeManager(this);
  ResourceManager::Instance().InitializeManager(this);
  UIManager::Instance().InitializeManager(this);
  PoolManager::Instance().InitializeManager(this);
  AudioManager::Instance().InitializeManager(this);
  TextManager::Instance().InitializeManager(this);
  GameDataManager::Instance().InitializeManager(this);
  LoadManager::Instance().InitializeManager(this);
  engine::GameObject* target = engine::ResolveObjectRef(GetGameObject(), battle, m_pendingBattle);
  if (target == nullptr) {
    engine::Log::Error("Simulator: field battle names no object; nothing to run");
    return;
  }
  // Activated last, so that behaviours waking up on the battle object find the services
  // initialised.
  target->SetActive(true);
}

void Simulator::Deserialize(const nlohmann::ordered_json& fields,
                            const engine::FieldContext& context) {
  // m_pendingBattle carries what Awake needs to finish resolving the reference.
  battle = engine::ReadObjectRefField(fields, "battle", context, m_pendingBattle);
}

}  // namespace vornel
