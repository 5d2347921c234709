#pragma once

#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "presentation/ComponentRef.h"
#include "ui/core/UIBase.h"

namespace vornel {

class PopInfoSystem;

// The pop-up information screen: a short column of "what was gained" lines, centred around
// the node's height, each sliding into place, then gone; lines that arrive meanwhile start a
// new column.
class PopInfoUI : public UIBase {
 public:
  PopInfoSystem* Sys = nullptr;
  std::string Path;  // one line's template
  float Padding = 70.0f;
  float PopDelay = 0.1f;
  float InfoLife = 0.25f;
  std::vector<engine::Handle<engine::GameObject>> ObjList;  // the lines shown

  // The height of line `index` of a column of `count` lines: Padding * ((1 - count) / 2)
  // (whole-number division toward zero) plus Padding per line before it.
  static float LineHeight(float padding, int count, int index);

  // Waits PopDelay, shows the pending lines, then closes the screen and tells the system.
  engine::Routine DisplayRoutine();
  engine::GameObject* Node() { return m_node.Object(GetGameObject()); }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  engine::Routine ListRoutine();
  void ClearObjects();

  ComponentRef<engine::Transform> m_node;
};

}  // namespace vornel
