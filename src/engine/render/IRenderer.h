#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/PixelRect.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache;

// How an image shows its sprite: a plain copy, or a part of it (bars, radial timers).
enum class FillMethod : int {
  Horizontal = 0,
  Vertical = 1,
  Radial90 = 2,
  Radial180 = 3,
  Radial360 = 4
};

// The replacement for shader materials the game uses on images.
enum class ImageMaterial : int { Normal = 0, Gray = 1, Dark = 2 };

struct SpriteDraw {
  const Sprite* sprite = nullptr;  // nullptr draws a plain rect in `color`
  PixelRect dst;
  Color color;
  ImageMaterial material = ImageMaterial::Normal;
  bool filled = false;  // with fill: draw only `fillAmount` of it by `fillMethod`
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0
                       // bottom, 1 right, 2 top, 3 left
  float fillAmount = 1.f;
  bool fillClockwise = true;
  // Only this part of the sprite, in its own pixels from its upper-left corner (y down);
  // none: the whole sprite. Sliced and tiled images draw as many parts.
  std::optional<PixelRect> part;
  const void* source = nullptr;  // the component drawing it (for draw-order tests)
};

// A sprite drawn as any four-cornered shape (world sprites: rotated, scaled, flipped).
// Corners are window pixels in the order top-left, top-right, bottom-right, bottom-left
// of the sprite image.
struct QuadDraw {
  const Sprite* sprite = nullptr;  // nullptr fills the quad with `color`
  std::array<float, 8> corners{};  // x0, y0, x1, y1, x2, y2, x3, y3
  Color color;
  ImageMaterial material = ImageMaterial::Normal;
  // Only this part of the sprite (sprite pixels from its upper-left corner); none: all of it.
  std::optional<PixelRect> part;
  const void* source = nullptr;
};

struct TextDraw {
  const std::vector<TextRun>* runs = nullptr;
  const TextLayoutResult* layout = nullptr;
  std::string_view font;  // asset name, e.g. "Fonts/font_eu"
  float pixelSize = 14.f;
  PixelRect rect;
  TextAnchor anchor = TextAnchor::UpperLeft;
  float alpha = 1.f;      // multiplies every run's alpha (canvas groups)
  std::uint64_t key = 0;  // changes whenever runs/layout/font/size change; 0 = uncacheable
  const void* source = nullptr;
};

// The drawing backend. One frame is BeginFrame, any draws (back to front), EndFrame.
// Coordinates are window pixels, y down.
class IRenderer {
 public:
  virtual ~IRenderer() = default;

  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;

  // Makes a texture from encoded image bytes (PNG, SVG, ...). Nothing when they do not
  // decode; `name` is only for messages.
  virtual std::unique_ptr<Texture> CreateTexture(std::span<const std::uint8_t> bytes,
                                                 const std::string& name) = 0;
  virtual TextureCache& Textures() = 0;
  // Metrics of a font by asset name; never fails (falls back to the default font).
  virtual IFontMetrics& FontMetrics(std::string_view font) = 0;

  // From the next BeginFrame on, the frame is drawn into `area` of the output (window pixels,
  // y down), and every later coordinate is relative to that area; the rest of the output is
  // filled with `backdrop`. None: the whole output, as by default.
  virtual void SetViewport(std::optional<PixelRect> area, Color backdrop) {
    (void)area;
    (void)backdrop;
  }

  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawSprite(const SpriteDraw& draw) = 0;
  virtual void DrawQuad(const QuadDraw& draw) = 0;
  virtual void DrawText(const TextDraw& draw) = 0;
  // Limits later draws to `clip` (scroll views); nothing removes the limit.
  virtual void SetClip(std::optional<PixelRect> clip) = 0;
  virtual void EndFrame() = 0;

  // Writes the last finished frame as PNG. False (with a log line) when that is not possible.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
