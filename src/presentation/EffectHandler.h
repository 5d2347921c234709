#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class IParticleSystem;
class Text;
}  // namespace engine

namespace vornel {

// The behaviour on an effect's root object: counts the effect's life in logic time and says
// when it is done. The effect system places, ticks and pools it.
class EffectHandler : public engine::Behaviour {
 public:
  // Seconds the effect lives; 0 or less: until something marks it removed. 1 when the
  // handler is added at run time (an effect prefab without one).
  float Life = 1.0f;
  // Logs the timing of each logic step.
  bool debug = false;
  // Milliseconds left.
  int m_lifeTime = 0;
  bool m_hasParticle = true;

  bool IsRemoved() const { return m_isRemoved; }
  void SetRemoved(bool removed) { m_isRemoved = removed; }

  // Ready for a (re)use: not removed, the full life again, particles of the last use cleared.
  virtual void Setup();
  // One logic frame of `deltaTime` ms: counts the life down and marks the effect removed when
  // it runs out.
  virtual void OnUpdateLogic(int deltaTime);
  // Once per rendered frame (seconds); nothing here.
  virtual void OnUpdate(float deltaTime);
  // Shows `txt` on the optional text element.
  virtual void SetText(const std::string& txt);
  // The anchor the effect was placed at; nothing here.
  virtual void SetNode(engine::GameObject* node);

  // Which placement this is, for the battle's remove calls (the effect system numbers them).
  int Serial = 0;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  engine::IParticleSystem* Particles();

  bool m_isRemoved = false;
  engine::Handle<engine::Component> m_particleSystem;
  engine::Handle<engine::GameObject> m_text;
  std::string m_pendingText;
};

}  // namespace vornel
