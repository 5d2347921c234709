#include "engine/platform/Platform.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/services/Screen.h"
#include "engine/ui/ToolkitComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::unique_ptr<Platform> Platform::Open(bool headless, const WindowSettings& settings) {
  RegisterToolkitComponents();
  std::unique_ptr<Platform> p(new Platform());
  if (!headless) {
    try {
      p->m_window = std::make_unique<SdlWindowBackend>(settings);
      p->m_headless = false;
      Audio::UseSdlOrNull();
    } catch (const std::runtime_error& e) {
      Log::Warn("{}; running headless", e.what());
    }
  }
  if (!p->m_window) {
    p->m_window = std::make_unique<NullWindowBackend>(settings.width, settings.height);
    Audio::SetDevice(nullptr);
  }
  IRenderer& renderer = p->m_window->Renderer();
  Screen::SetWindowSize(
      {static_cast<float>(renderer.OutputWidth()), static_cast<float>(renderer.OutputHeight())});
  UiSystem::SetRenderer(&renderer);
  return p;
}

Platform::~Platform() {
  UiSystem::SetRenderer(nullptr);
  Audio::SetDevice(nullptr);
  m_window.reset();
}

}  // namespace engine
