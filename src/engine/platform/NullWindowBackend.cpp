#include "engine/platform/NullWindowBackend.h"

namespace engine {

NullWindowBackend::NullWindowBackend(int width, int height, AssetBytesReader reader)
    : m_renderer(width, height, std::move(reader)) {}

void NullWindowBackend::Tap(float x, float y) {
  Push(InputEvent::Pointer(InputEvent::Type::PointerDown, x, y));
  Push(InputEvent::Pointer(InputEvent::Type::PointerUp, x, y));
}

bool NullWindowBackend::PollEvents(std::vector<InputEvent>& out) {
  while (!m_queue.empty()) {
    const InputEvent& e = m_queue.front();
    if (e.type == InputEvent::Type::Quit) m_quit = true;
    if (e.type == InputEvent::Type::TextInput && !m_textInput) {
      m_queue.pop_front();  // typed text only reaches an active input field
      continue;
    }
    out.push_back(e);
    m_queue.pop_front();
  }
  return !m_quit;
}

}  // namespace engine
