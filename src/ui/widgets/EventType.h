#pragma once

namespace lumenra {

// The pointer events a pass-through view hands on.
enum class EventType : int {
  OnPointerDown = 0,
  OnPointerUp = 1,
  OnPointerClick = 2,
  OnScroll = 3,
  OnInitializePotentialDrag = 4,
  OnBeginDrag = 5,
  OnDrag = 6,
  OnEndDrag = 7,
  OnDrop = 8,
};

}  // namespace lumenra
