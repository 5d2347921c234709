#pragma once

#include <vector>

#include "engine/platform/InputEvent.h"

namespace engine {

class IRenderer;

// Where a window is, in desktop units (on a high-density screen the renderer has more
// pixels than that). Out of fullscreen: the size and place the user left it at.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool known = false;  // false for a window without a desktop (headless)
};

// The window side of the platform: input in, a renderer out.
class IWindowBackend {
 public:
  virtual ~IWindowBackend() = default;

  // Desktop fullscreen on or off. Windows without a desktop only note it.
  virtual void SetFullscreen(bool on) { m_fullscreen = on; }
  virtual bool IsFullscreen() const { return m_fullscreen; }
  // Sets the window's size in desktop units (leaves fullscreen first); the renderer's output
  // follows and a Resized event arrives with the next poll. Sizes below 1 are refused.
  virtual void Resize(int width, int height) {
    (void)width;
    (void)height;
  }
  virtual WindowPlacement Placement() const { return {}; }

  // Appends this frame's events to `out` (which it does not clear). Returns false once
  // the user asked to quit.
  virtual bool PollEvents(std::vector<InputEvent>& out) = 0;

  // Starts/stops delivering TextInput events (input fields). `x, y, w, h` is where the
  // field is, for the input method's candidate window.
  virtual void StartTextInput(float x, float y, float w, float h) = 0;
  virtual void StopTextInput() = 0;
  virtual bool IsTextInputActive() const = 0;

  virtual IRenderer& Renderer() = 0;

  // Shakes the game pads: `low` and `high` are the strengths (0..1) of the slow and the fast
  // motor, for `ms` milliseconds. Windows without pads, or pads without motors, do nothing.
  virtual void Rumble(float low, float high, int ms) {
    (void)low;
    (void)high;
    (void)ms;
  }

 private:
  bool m_fullscreen = false;
};

}  // namespace engine
