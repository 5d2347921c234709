#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"
#include "engine/scene/Behaviour.h"

namespace vornel {

// A hold button: a press shorter than `longTouchTime` is a click (on release); holding it
// that long starts a long touch at once and its release ends it. The button shrinks while
// pressed. Every press, recognised hold and release is also reported with its time, so input
// can be recorded and replayed. Times are those of the touch itself (the pointer event's),
// and a hold is dated `longTouchTime` after its press, whichever frame recognises it.
class TouchButton : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
 public:
  enum class Phase : int { Press = 0, LongTouchStart = 1, Release = 2 };
  // A moment of the button's use: what happened and the unscaled time since launch (s).
  struct TouchRecord {
    Phase phase;
    double time;
  };

  static constexpr float PressedScale = 0.9f;
  static constexpr float ScaleTime = 0.1f;

  float longTouchTime = 0.1f;  // seconds; the layout may set another
  bool m_isLongTouch = false;
  bool m_isPointerDown = false;
  float m_curTouchTime = 0.0f;

  engine::UiEvent<> onClick;
  engine::UiEvent<> onLongTouchStart;
  engine::UiEvent<> onLongTouchEnd;
  engine::UiEvent<const TouchRecord&> onTouch;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  // The pointer went away without a release (the button was hidden or disabled): ends a
  // long touch so a raised block does not stay up.
  void OnDisable() override;

  // The last time of each phase (unscaled seconds since launch); -1 before the first.
  double LastTime(Phase phase) const { return m_last[static_cast<int>(phase)]; }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Update() override;

 private:
  void Report(Phase phase);
  void ScaleTo(float scale);
  void Release();
  void Release(double time);

  void Report(Phase phase, double time);

  std::uint32_t m_scaleTween = 0;
  double m_pressTime = 0.0;  // when the pointer went down
  double m_last[3] = {-1.0, -1.0, -1.0};
};

}  // namespace vornel
