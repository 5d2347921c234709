#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Transform.h"
#include "math/ILogicClock.h"
#include "math/VInt3.h"

namespace vornel {

class LogicGameObject;

// The logic position and facing of one scene object, changed only inside logic frames, and
// the smoothing that moves the drawn object between the previous and the current logic values
// once per rendered frame. Positions are in thousandths of a world unit; facings are
// horizontal and 1000 long.
//
// Without a clock (outside a battle) the logic frame count reads 0 and the interpolation 1,
// so a change shows at once on the next Update.
class LogicTransform {
 public:
  explicit LogicTransform(LogicGameObject& owner, const ILogicClock* clock = nullptr);

  // The battle clock to read; nullptr for none. It must outlive this transform.
  void SetClock(const ILogicClock* clock) { m_clock = clock; }
  const ILogicClock* Clock() const { return m_clock; }

  const VInt3& position() const { return _position; }
  // The first write in a logic frame remembers the old value as the start of the interpolation;
  // later writes in the same frame only move its end.
  void position(const VInt3& v);
  // Moves the end of the current interpolation without starting a new one.
  void SetPositionInOneFrame(const VInt3& position);

  // VInt3::forward when no facing is set.
  VInt3 forward() const;
  // Keeps only the horizontal part of v, 1000 long; a vertical or zero v faces VInt3::forward.
  // Every write starts a new interpolation from the facing before it.
  void forward(const VInt3& v);
  // Faces the other transform's logic position.
  void LookAt(const LogicTransform& logic);

  // Pass-throughs to the drawn object.
  engine::Vec3 localScale() const;
  void localScale(const engine::Vec3& scale);
  engine::GameObject* parent() const;
  // Moves the drawn object under p (null: to the scene roots); see GameObject::SetParent.
  bool SetParent(engine::GameObject* p, bool worldPositionStays = true);
  // The child at idx, or nullptr when there is none.
  engine::GameObject* GetChild(std::size_t idx) const;
  template <typename T>
  T* GetComponent() const {
    return gameObjectSrc().GetComponent<T>();
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return gameObjectSrc().GetComponentInChildren<T>(includeInactive);
  }

  // Puts the drawn object at the logic position and facing, and stops any interpolation
  // until the next change.
  void Reset();
  // True when the position or facing changed in the current logic frame.
  bool IsChanged() const;
  // Once per rendered frame, by the owner: interpolates the position during the logic frame
  // of its change and places it exactly in the frame after; interpolates the facing during
  // the frame of its change only.
  void Update();

  LogicGameObject& gameObject() const { return *_gameObject; }
  engine::GameObject& gameObjectSrc() const;
  engine::Transform& transformSrc() const;

  // Logic frame of the last position / facing change; 0 at creation, -1 after Reset.
  int posLogicFrame = 0;
  int rotLogicFrame = 0;

 private:
  int CurrentFrame() const;
  float CurrentInterpolation() const;

  LogicGameObject* _gameObject;
  const ILogicClock* m_clock;
  VInt3 _positionLast;
  VInt3 _position;
  VInt3 _forwardLast = VInt3::forward;
  VInt3 _forward = VInt3::forward;
};

}  // namespace vornel
