#pragma once

#include <cstdint>
#include <string>

#include "engine/render/PixelRect.h"

namespace engine {

// An image the renderer can draw. Each backend derives its own; the null one only keeps
// the size so that layout and sprite rects work the same headless.
class Texture {
 public:
  Texture(std::string name, int width, int height)
      : m_name(std::move(name)), m_width(width), m_height(height) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Name() const { return m_name; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  std::string m_name;
  int m_width;
  int m_height;
};

// A sprite is a rect of a texture (a whole image, or one cell of an atlas). Non-owning:
// the texture cache keeps both alive until it is cleared.
struct Sprite {
  const Texture* texture = nullptr;
  int x = 0;  // source rect in texture pixels, y down
  int y = 0;
  int w = 0;
  int h = 0;
  std::string name;
};

}  // namespace engine
