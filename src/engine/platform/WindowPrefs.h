#pragma once

#include <string>

#include "engine/platform/IWindowBackend.h"
#include "engine/platform/SdlWindowBackend.h"

namespace engine {

// The window's size, place and fullscreen kept across starts in the preferences
// ("Window_Width", "Window_Height", "Window_X", "Window_Y", "Window_Fullscreen").
class WindowPrefs {
 public:
  static constexpr int kMinSize = 200;
  static constexpr int kMaxSize = 16384;

  // Takes the kept placement into `settings`. A kept size outside kMinSize..kMaxSize is
  // ignored (logged, naming the key); without a kept place the window is centred.
  static void Load(WindowSettings& settings);
  // Keeps the window's placement (nothing for a window without a desktop).
  static void Store(const IWindowBackend& window);
};

}  // namespace engine
