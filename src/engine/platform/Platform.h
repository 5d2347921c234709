#pragma once

#include <memory>

#include "engine/platform/IWindowBackend.h"
#include "engine/platform/SdlWindowBackend.h"

namespace engine {

// Opens the platform side for the game: a window (SDL2, or the null one headless or when
// no display can be opened, which is logged), the matching audio device, and hooks the UI
// toolkit to the window's renderer. Registers the toolkit's components. Keep the result
// alive while the App runs; destroying it puts the null audio device back.
class Platform {
 public:
  static std::unique_ptr<Platform> Open(bool headless, const WindowSettings& settings = {});
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  IWindowBackend& Window() { return *m_window; }
  bool IsHeadless() const { return m_headless; }

 private:
  Platform() = default;
  std::unique_ptr<IWindowBackend> m_window;
  bool m_headless = true;
};

}  // namespace engine
