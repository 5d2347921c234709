#include "engine/platform/NullWindowBackend.h"

namespace engine {

NullWindowBackend::NullWindowBackend(int width, int height, AssetBytesReader reader)
    : m_renderer(width, height, std::move(reader)) {}

void NullWindowBackend::Tap(float x, float y) {
  Push(InputEvent::Pointer(InputEvent::Type::PointerDown, x, y));
  Push(InputEvent::Pointer(InputEvent::Type::PointerUp, x, y));
}

void NullWindowBackend::Resize(int width, int height) {
  if (width < 1 || height < 1) return;
  m_renderer.SetOutputSize(width, height);
  InputEvent e;
  e.type = InputEvent::Type::Resized;
  e.x = static_cast<float>(width);
  e.y = static_cast<float>(height);
  Push(e);
}

bool NullWindowBackend::PollEvents(std::vector<InputEvent>& out) {
  for (const InputEvent& e : m_queue) {
    if (e.type == InputEvent::Type::Quit) m_quit = true;
    // Typed text only reaches an active input field.
    if (e.type == InputEvent::Type::TextInput && !m_textInput) continue;
    out.push_back(e);
  }
  m_queue.clear();
  return !m_quit;
}

}  // namespace engine
