/*
 * Runs an effect's life as a countdown that ends in a flag: the handler marks itself removed, and
 * its owner is expected to notice and take it away. Setup has to run before each use, since it
 * restores the countdown and clears the flag left by the previous one. The particle system and
 * text are optional, and missing ones are passed over.
 */
#include "presentation/EffectHandler.h"

#include <vector>

#include "engine/Log.h"
#include "engine/render/IParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace vornel {

void EffectHandler::Setup() {
  m_isRemoved = false;
  // Life is in seconds and the countdown in whole milliseconds: 1.5 becomes 1500.
  m_lifeTime = static_cast<int>(Life * 1000.0f);
  if (m_hasParticle) {
    if (engine::IParticleSystem* particles = Particles()) {
      particles->Clear();
    } else {
      // Remembers the failed search, so later reuses skip walking the hierarchy.
      m_hasParticle = false;
    }
  }
}

engine::IParticleSystem* EffectHandler::Particles() {
  if (auto* cached = dynamic_cast<engine::IParticleSystem*>(m_particleSystem.Get())) return cached;
  // Depth first through the effect, inactive parts too: an emitter may be switched on later.
  std::vector<engine::GameObject*> stack{&GetGameObject()};
  while (!stack.empty()) {
    engine::GameObject* object = stack.back();
    stack.pop_back();
    for (const auto& component : object->Components()) {
      if (auto* particles = dynamic_cast<engine::IParticleSystem*>(component.get())) {
        m_particleSystem = component.get();
        return particles;
      }
    }
    // Pushed last to first, so the first child is popped first and the first emitter in hierarchy
    // order wins.
    for (std::size_t i = object->ChildCount(); i > 0; --i) stack.push_back(object->Child(i - 1));
  }
  return nullptr;
}

void EffectHandler::OnUpdateLogic(int deltaTime) {
  if (Life > 0.0f) {
    if (debug) {
      engine::Log::Info("当前时间 {}", Life);
      engine::Log::Info("当前逻辑时间 {}", m_lifeTime);
    }
    // A life of 1000 ms in steps of 33 ms ends on the 31st step, at -23.
    m_lifeTime -= deltaTime;
    if (m_lifeTime <= 0) m_isRemoved = true;
  } else if (debug) {
    engine::Log::Info("不需要计算时间");
  }
}

void EffectHandler::OnUpdate(float deltaTime) {
  (void)deltaTime;
}

void EffectHandler::SetText(const std::string& txt) {
  engine::GameObject* object = engine::ResolveObjectRef(GetGameObject(), m_text, m_pendingText);
  if (auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr) {
    text->SetText(txt);
  }
}

void EffectHandler::SetNode(engine::GameObject* node) {
  (void)node;
}

void EffectHandler::Deserialize(const nlohmann::ordered_json& fields,
                                const engine::FieldContext& context) {
  engine::ReadField(fields, "Life", Life, context);
  engine::ReadField(fields, "debug", debug, context);
  m_text = engine::ReadObjectRefField(fields, "Text", context, m_pendingText);
}

}  // namespace vornel
