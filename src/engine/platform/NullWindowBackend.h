#pragma once

#include <memory>
#include <vector>

#include "engine/platform/IWindowBackend.h"
#include "engine/render/NullRenderer.h"

namespace engine {

// Headless window: no SDL video at all. Tests queue input with Push (pad buttons with
// PushPad); each PollEvents hands over everything queued so far. Rumble requests are noted
// in Rumbles() instead of shaking anything.
class NullWindowBackend : public IWindowBackend {
 public:
  NullWindowBackend(int width = 1080, int height = 1920, AssetBytesReader reader = {});

  void Push(const InputEvent& e) { m_queue.push_back(e); }
  // Press and release at one point (a tap), delivered in one poll.
  void Tap(float x, float y);
  void RequestQuit() { m_quit = true; }
  void PushPad(PadButton button, bool down) { Push(InputEvent::PadPress(button, down)); }

  struct RumbleRequest {
    float low = 0.f;
    float high = 0.f;
    int ms = 0;
  };
  void Rumble(float low, float high, int ms) override { m_rumbles.push_back({low, high, ms}); }
  const std::vector<RumbleRequest>& Rumbles() const { return m_rumbles; }
  void ClearRumbles() { m_rumbles.clear(); }

  bool PollEvents(std::vector<InputEvent>& out) override;
  void StartTextInput(float, float, float, float) override { m_textInput = true; }
  void StopTextInput() override { m_textInput = false; }
  bool IsTextInputActive() const override { return m_textInput; }
  NullRenderer& Renderer() override { return m_renderer; }
  // The output takes the new size; a Resized event comes with the next poll.
  void Resize(int width, int height) override;

 private:
  NullRenderer m_renderer;
  std::vector<InputEvent> m_queue;  // kept between polls: no allocation once warm
  std::vector<RumbleRequest> m_rumbles;
  bool m_quit = false;
  bool m_textInput = false;
};

}  // namespace engine
