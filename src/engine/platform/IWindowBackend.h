#pragma once

#include <vector>

#include "engine/platform/InputEvent.h"

namespace engine {

class IRenderer;

// The window side of the platform: input in, a renderer out.
class IWindowBackend {
 public:
  virtual ~IWindowBackend() = default;

  // Appends this frame's events to `out` (which it does not clear). Returns false once
  // the user asked to quit.
  virtual bool PollEvents(std::vector<InputEvent>& out) = 0;

  // Starts/stops delivering TextInput events (input fields). `x, y, w, h` is where the
  // field is, for the input method's candidate window.
  virtual void StartTextInput(float x, float y, float w, float h) = 0;
  virtual void StopTextInput() = 0;
  virtual bool IsTextInputActive() const = 0;

  virtual IRenderer& Renderer() = 0;
};

}  // namespace engine
