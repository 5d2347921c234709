#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

// The one pointer's state as events see it. Positions are UI screen pixels: y up, origin
// at the lower-left corner (the space RectTransform::ScreenRect uses).
struct PointerEventData {
  Vec2 position;       // where the pointer is now
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the previous event
  Vec2 scrollDelta;    // wheel: y > 0 moves content up (towards its start)
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  // When the event being handled happened: seconds on the clock of Time::UnscaledTime.
  double eventTime = 0.0;

  Handle<GameObject> pointerEnter;         // the object the pointer is over
  Handle<GameObject> pointerPressRaycast;  // what the press hit
  Handle<GameObject> pointerPress;         // the object that took the press (or the click handler)
  Handle<GameObject> pointerDrag;          // the object that takes drag events
  Handle<GameObject> pointerCurrentRaycast;  // the top hit at `position`

  // A handler may mark the event used; the event system does not look at it, handlers may.
  bool used = false;
  void Use() { used = true; }
};

}  // namespace engine
