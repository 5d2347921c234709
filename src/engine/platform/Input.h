#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/InputEvent.h"
#include "engine/scene/Math.h"

namespace engine {

class IWindowBackend;

// This frame's input: the events the current App polled (or, with no App, the events
// given here by tests and tools). The event system reads it for the UI; the game may read
// the pointer directly (battle touches). Event positions are window pixels, y down;
// PointerPosition is in UI space.
class Input {
 public:
  static std::span<const InputEvent> Events();
  // Without an App: replaces the frame's events / appends one.
  static void SetFrameEvents(std::span<const InputEvent> events);
  static void Push(const InputEvent& event);

  // The pointer went down / up during this frame; it is held down now.
  static bool PointerDownThisFrame();
  static bool PointerUpThisFrame();
  static bool PointerHeld();
  // Last known pointer position in UI space (y up, lower-left origin).
  static Vec2 PointerPosition();
  static bool KeyDownThisFrame(Key key);

  // The window that receives text-input requests from input fields: the App's window
  // unless one is set here (nullptr: the App's, or none).
  static void SetWindow(IWindowBackend* window) { s_window = window; }
  static IWindowBackend* Window();
  // Asks the window for typed text (and the on-screen keyboard / input method) near the
  // given window-pixel rect; StopTextInput ends it. Harmless without a window.
  static void StartTextInput(float x, float y, float w, float h);
  static void StopTextInput();
  // Asks the window to shake the game pads (see IWindowBackend::Rumble). Harmless without a
  // window.
  static void Rumble(float low, float high, int ms);

  // Clears everything (between tests).
  static void Reset();

 private:
  // Brings the pointer state up to this frame's events (once per frame).
  static void Sync();

  static inline IWindowBackend* s_window = nullptr;
  static inline std::vector<InputEvent> s_events;
  static inline std::int64_t s_syncedFrame = -1;
  static inline std::size_t s_syncedCount = 0;
  static inline bool s_downThisFrame = false;
  static inline bool s_upThisFrame = false;
  static inline bool s_held = false;
  static inline float s_x = 0.f;
  static inline float s_y = 0.f;
};

}  // namespace engine
