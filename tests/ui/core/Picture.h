/*
 * Lets window tests check what was really drawn. Picture loads a screenshot into one known pixel
 * format and counts the pixels of a rectangle that pass a colour test, while InWindow turns a UI
 * element's place into such a rectangle. The two fit together when the shot has the window's size.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Screen.h"

namespace vornel::test {

// Pixels of a screenshot.
class Picture {
 public:
  // A file that cannot be loaded or converted leaves m_surface null, so Ok() must be checked
  // before the other methods, which read it unguarded.
  explicit Picture(const std::filesystem::path& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (m_surface) SDL_FreeSurface(m_surface);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool Ok() const { return m_surface != nullptr; }
  int Width() const { return m_surface->w; }
  int Height() const { return m_surface->h; }
  // Pixels of the rect for which `pick(r, g, b)` holds.
  template <typename Pick>
  int Count(const SDL_Rect& rect, Pick pick) const {
    int n = 0;
    // The rectangle is clipped to the picture, so an element partly or wholly outside is counted
    // without reading beyond the pixels.
    for (int y = std::max(0, rect.y); y < std::min(Height(), rect.y + rect.h); ++y) {
      // pitch is the row length in bytes and may include padding, hence the byte pointer.
      const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
      for (int x = std::max(0, rect.x); x < std::min(Width(), rect.x + rect.w); ++x) {
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        n += pick(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                  static_cast<int>(p & 0xFF))
                 ? 1
                 : 0;
      }
    }
    return n;
  }

 private:
  SDL_Surface* m_surface = nullptr;
};

// Where an element is in the window, in window pixels (y down).
inline SDL_Rect InWindow(const engine::GameObject* go) {
  const engine::Rect r = go->GetRectTransform()->ScreenRect();
  const engine::PixelRect& area = engine::Screen::Area();
  // Flips y inside the game area: with area.y 0 and height 800, an element at y 100 and 50 high
  // starts at 650.
  return SDL_Rect{static_cast<int>(area.x + r.x),
                  static_cast<int>(area.y + area.h - (r.y + r.height)), static_cast<int>(r.width),
                  static_cast<int>(r.height)};
}

}  // namespace vornel::test
