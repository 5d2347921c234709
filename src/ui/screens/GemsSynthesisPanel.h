#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/save/GemsData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace vornel {

class MsgData;

// The gem synthesis panel of the equipment tab (its rules are GemsSynthesis): the first group
// of four equal free gems shown in the small slots, the gem one level up they make in the
// result slot, and the button that combines them.
class GemsSynthesisPanel : public engine::Behaviour {
 public:
  // Recomputes and shows the group.
  void RreshGemsList();
  // The button.
  void Combine();
  const std::optional<GemsData>& SmallGem() const { return m_smallGem; }
  const std::optional<GemsData>& BossGem() const { return m_bossGem; }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnFreshList(MsgData&) { RreshGemsList(); }
  void ShowSlot(engine::GameObject* slot, const std::optional<GemsData>& gem);
  static void ShowGemDesc(const GemsData& gem);
  engine::GameObject* Resolve(const std::string& path) const;

  std::vector<std::string> m_smallPaths;
  std::string m_bossPath;
  std::string m_buttonPath;
  std::string m_emptyPath;
  std::optional<GemsData> m_smallGem;
  std::optional<GemsData> m_bossGem;
  bool m_observing = false;
};

}  // namespace vornel
