#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Transform;
class RectTransform;

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  OutElastic,
  OutBounce,
};

class TweenRef;

// Tweens of scene objects, driven by the App once per frame after routines. Every tween has
// a target object; when that object is gone (or being destroyed) the tween ends silently,
// without its completion callback. Durations are seconds of scaled time unless SetUnscaled.
// Values are eased by tweeny; the default ease is OutQuad.
class Tweens {
 public:
  // Local position of any transform.
  static TweenRef Move(Transform& target, Vec3 to, float duration);
  static TweenRef Scale(Transform& target, Vec3 to, float duration);
  // Screen element layout.
  static TweenRef AnchorPos(RectTransform& target, Vec2 to, float duration);
  static TweenRef AnchorMin(RectTransform& target, Vec2 to, float duration);
  static TweenRef AnchorMax(RectTransform& target, Vec2 to, float duration);
  static TweenRef SizeDelta(RectTransform& target, Vec2 to, float duration);
  static TweenRef Pivot(RectTransform& target, Vec2 to, float duration);
  // Alpha (or any float) through accessors of `owner`, e.g. a CanvasGroup's alpha.
  static TweenRef Fade(Object& owner, std::function<float()> get, std::function<void(float)> set,
                       float to, float duration);
  static TweenRef Float(Object& owner, float from, float to, float duration,
                        std::function<void(float)> set);

  // Ends a tween; with `complete`, first jumps to its end value and runs its completion.
  static void Kill(std::uint32_t id, bool complete = false);
  // Ends every tween whose target is `target`.
  static void KillAll(const Object& target, bool complete = false);
  // Sends a running tween to a new end from where it is now, over the time it had left (or
  // its full duration again with `restartDuration`). False when the tween is not running.
  static bool Retarget(std::uint32_t id, Vec3 newEnd, bool restartDuration = false);
  static bool IsActive(std::uint32_t id);
  static std::size_t ActiveCount();

  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();

  // Advances every tween; `scaledDelta`/`unscaledDelta` in seconds.
  static void Advance(float scaledDelta, float unscaledDelta);
  static void Reset();

  // Used by TweenRef.
  static void SetEase(std::uint32_t id, Ease ease);
  static void SetDelay(std::uint32_t id, float seconds);
  static void SetUnscaled(std::uint32_t id, bool unscaled);
  static void SetOnComplete(std::uint32_t id, std::function<void()> done);
};

// A started tween, for further settings: Tweens::Move(t, to, 0.3f).SetEase(Ease::OutBack).
class TweenRef {
 public:
  explicit TweenRef(std::uint32_t id) : m_id(id) {}
  std::uint32_t Id() const { return m_id; }
  TweenRef& SetEase(Ease ease) {
    Tweens::SetEase(m_id, ease);
    return *this;
  }
  TweenRef& SetDelay(float seconds) {
    Tweens::SetDelay(m_id, seconds);
    return *this;
  }
  TweenRef& SetUnscaled(bool unscaled = true) {
    Tweens::SetUnscaled(m_id, unscaled);
    return *this;
  }
  TweenRef& OnComplete(std::function<void()> done) {
    Tweens::SetOnComplete(m_id, std::move(done));
    return *this;
  }
  void Kill(bool complete = false) { Tweens::Kill(m_id, complete); }
  bool Retarget(Vec3 newEnd, bool restartDuration = false) {
    return Tweens::Retarget(m_id, newEnd, restartDuration);
  }
  bool IsActive() const { return Tweens::IsActive(m_id); }

 private:
  std::uint32_t m_id;
};

}  // namespace engine
