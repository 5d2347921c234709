#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/ComponentRef.h"
#include "engine/scene/Behaviour.h"

namespace engine {
struct Sprite;
}

namespace vornel {

// One line of the pop-up information list: a picture and a text, shown for `Delay` seconds
// (set in the template), after which the line removes itself.
class PopInfoUIItem : public engine::Behaviour {
 public:
  float Delay = 1.5f;

  // Shows `str`, and `icon` when there is one (the picture is hidden otherwise).
  void Setup(const std::string& str, const engine::Sprite* icon);
  engine::Text* Str() { return m_str.Get(GetGameObject()); }
  engine::Image* Icon() { return m_icon.Get(GetGameObject()); }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Update() override;

 private:
  ComponentRef<engine::Image> m_icon;
  ComponentRef<engine::Text> m_str;
};

}  // namespace vornel
