#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace vornel {

// A short notice that removes itself 1.5 s (unscaled) after it was shown. Tips do not wait
// for each other: several may be on screen at once.
class TipMessageUI : public engine::Behaviour {
 public:
  static constexpr float kLifeTime = 1.5f;

  float m_lifeTime = kLifeTime;

  // The label showing the tip ("msgTxt" field, else the first Text below the tip).
  engine::Text* msgTxt() const;
  void SetText(const std::string& text);

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Update() override;

 private:
  engine::Handle<engine::GameObject> m_msgObject;
  std::string m_pendingMsg;
};

}  // namespace vornel
