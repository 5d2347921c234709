#include "engine/platform/WebLink.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {

namespace {
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool SystemOpen(const std::string& url) {
  // Without the video subsystem (headless) there is no desktop to hand the page to.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_OpenURL(url.c_str()) == 0;
}
}  // namespace

bool WebLink::Open(const std::string& url) {
  if (url.empty()) return false;
  const bool opened = Opener() ? Opener()(url) : SystemOpen(url);
  if (!opened) Log::Warn("could not open the page {}", url);
  return opened;
}

void WebLink::SetOpener(std::function<bool(const std::string&)> opener) {
  Opener() = std::move(opener);
}

}  // namespace engine
