/*
 * Moves the window's placement from the preferences into the settings a window is built with, and
 * from a live window back into the preferences.
 */
#include "engine/platform/WindowPrefs.h"

#include "engine/Log.h"
#include "engine/services/Prefs.h"

namespace engine {

namespace {

constexpr const char* kWidth = "Window_Width";
constexpr const char* kHeight = "Window_Height";
constexpr const char* kX = "Window_X";
constexpr const char* kY = "Window_Y";
constexpr const char* kFullscreen = "Window_Fullscreen";

bool SizeOk(const char* key, int value) {
  if (value >= WindowPrefs::kMinSize && value <= WindowPrefs::kMaxSize) return true;
  Log::Warn("preference {} = {} is not a window size ({}..{}); the default size is used", key,
            value, WindowPrefs::kMinSize, WindowPrefs::kMaxSize);
  return false;
}

}  // namespace

void WindowPrefs::Load(WindowSettings& settings) {
  if (Prefs::HasKey(kWidth) && Prefs::HasKey(kHeight)) {
    const int w = Prefs::GetInt(kWidth);
    const int h = Prefs::GetInt(kHeight);
    // Width and height are taken together or not at all; a bad width stops the test, so the height
    // is then not logged.
    if (SizeOk(kWidth, w) && SizeOk(kHeight, h)) {
      settings.width = w;
      settings.height = h;
    }
  }
  if (Prefs::HasKey(kX) && Prefs::HasKey(kY)) {
    settings.x = Prefs::GetInt(kX);
    settings.y = Prefs::GetInt(kY);
  }
  // Set even when nothing is kept: a missing key reads as 0 and turns fullscreen off.
  settings.fullscreen = Prefs::GetInt(kFullscreen, 0) != 0;
}

void WindowPrefs::Store(const IWindowBackend& window) {
  const WindowPlacement p = window.Placement();
  if (!p.known) return;
  // A window reported smaller than this, say 0×0, leaves the earlier kept size alone while its
  // place is still stored.
  if (p.width >= kMinSize && p.height >= kMinSize) {
    Prefs::SetInt(kWidth, p.width);
    Prefs::SetInt(kHeight, p.height);
  }
  Prefs::SetInt(kX, p.x);
  Prefs::SetInt(kY, p.y);
  Prefs::SetInt(kFullscreen, p.fullscreen ? 1 : 0);
}

}  // namespace engine
