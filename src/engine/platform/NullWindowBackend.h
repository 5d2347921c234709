#pragma once

#include <memory>
#include <vector>

#include "engine/platform/IWindowBackend.h"
#include "engine/render/NullRenderer.h"

namespace engine {

// Headless window: no SDL video at all. Tests queue input with Push; each PollEvents
// hands over everything queued so far.
class NullWindowBackend : public IWindowBackend {
 public:
  NullWindowBackend(int width = 1080, int height = 1920, AssetBytesReader reader = {});

  void Push(const InputEvent& e) { m_queue.push_back(e); }
  // Press and release at one point (a tap), delivered in one poll.
  void Tap(float x, float y);
  void RequestQuit() { m_quit = true; }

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
  bool m_quit = false;
  bool m_textInput = false;
};

}  // namespace engine
