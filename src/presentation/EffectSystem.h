#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/states/IBattleFx.h"
#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"
#include "core/IUpdate.h"
#include "core/IUpdateLogic.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "math/VInt3.h"

namespace vornel {

class EffectHandler;
class LifeBar;
class LogicGameObject;
class PoolSystem;

// The battle's effects: placed from pools, timed in logic frames (after the units), ticked
// every rendered frame and given back to their pools when done. It is also what the battle
// rules call for presentation (IBattleFx): effects at bind points, one-shot sounds and the
// roles' life bars.
class EffectSystem : public corvid::common::container::Aspect,
                     public corvid::common::structures::IStart,
                     public corvid::common::structures::IUpdateLogic,
                     public corvid::common::structures::IUpdate,
                     public corvid::common::structures::IDestroy,
                     public IBattleFx {
 public:
  static constexpr int LOGIC_ORDER = 10;
  static constexpr std::string_view EffectRootName = "Effects";

  EffectSystem();
  ~EffectSystem() override;

  // Finds the pool system.
  void OnStart() override;
  // deltaTime: the logic frame length in milliseconds. Returns removed effects to their
  // pools (keeping the order of the rest) and counts the others down.
  void OnUpdateLogic(int deltaTime) override;
  void OnLateUpdateLogic() override {}
  int LogicOrder() const override { return LOGIC_ORDER; }
  // deltaTime: rendered frame time in seconds; ticks every effect not marked removed.
  void OnUpdate(float deltaTime) override;
  // Takes down every life bar still up (their observers live in this battle).
  void OnDestroy() override;

  // An effect at world `pos` facing `forward`, under `parent` when one is given. An empty
  // path logs "Effect path is IsNullOrEmpty" and gives none; so does a path with no prefab.
  EffectHandler* AddEffect(std::string_view path, const engine::Vec3& pos,
                           const engine::Vec3& forward, engine::GameObject* parent);
  // The same from logic values (thousandths), without a parent.
  EffectHandler* AddEffect(std::string_view path, const VInt3& pos, const VInt3& forward);
  // At a logic object's position and facing; at the origin facing forward without one.
  EffectHandler* AddEffect(std::string_view path, const LogicGameObject* obj);
  // At the role's anchor `point` (the origin facing forward when the role has no model), and
  // under the anchor when `follow`.
  EffectHandler* AddEffectAt(std::string_view path, const Role& role, BindPoints point,
                             bool follow);
  // Takes an instance from the path's pool (opening it on first use), readies it and lists
  // it. Null when the path has no prefab.
  EffectHandler* CreateEffect(const std::string& effectName);

  // IBattleFx.
  int AddEffect(std::string_view path, const Role& role, BindPoints point, bool follow) override;
  void RemoveEffect(int effect) override;
  void PlayOneShot(std::string_view id, float guard) override;
  void CreateLifeBar(Role& role) override;
  void DestroyLifeBar(const Role& role) override;
  void DetachAll(const Role& role, BindPoints point) override;

  // The live effects in creation order.
  const std::vector<engine::Handle<EffectHandler>>& Effects() const { return m_effectList; }
  // The effect placed under that handle, or null when it is done.
  EffectHandler* FindEffect(int serial) const;
  // The life bar of a role, or null.
  LifeBar* GetLifeBar(int roleUID) const;
  // The anchor of a role's bind point (the model root when the model has no such anchor), or
  // null without a model.
  static engine::GameObject* BindPointOf(const Role& role, BindPoints point);
  // The object new effects are placed under (in the battle's scene).
  engine::GameObject* EffectRoot();

 private:
  void Place(EffectHandler& effect, const engine::Vec3& pos, const engine::Vec3& forward,
             engine::GameObject* parent);

  std::vector<engine::Handle<EffectHandler>> m_effectList;
  PoolSystem* m_poolSys = nullptr;
  std::map<int, std::unique_ptr<LifeBar>> m_lifeBars;
  engine::Handle<engine::GameObject> m_effectRoot;
  int m_nextSerial = 1;
};

}  // namespace vornel
