#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace vornel {

// Shows a fixed text of the text table on a label: set each time the label becomes enabled
// and again whenever the language changes. A backslash followed by 'n' becomes a line break.
class UITextBinder : public engine::Behaviour {
 public:
  int textID = 0;

  void SetText();
  // The label: the "text" field, or the Text on the same object.
  engine::Text* Label() const;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::GameObject> m_textObject;
  std::string m_pendingText;
  int m_listener = 0;
};

}  // namespace vornel
