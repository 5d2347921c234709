#pragma once

#include <array>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

// One piece of a sliced or tiled image: where it goes (window pixels, y down) and which part
// of the sprite it shows (sprite pixels from its upper-left corner, y down).
struct SpritePiece {
  PixelRect dst;
  PixelRect part;
};

// How a sprite of `spriteW` x `spriteH` pixels covers a rectangle in pieces. `border` is
// left, bottom, right, top in sprite pixels; `pixelScale` is window pixels per sprite pixel
// (the canvas scale over the image's pixels-per-unit multiplier).
struct SliceInput {
  PixelRect dst;
  float spriteW = 0.f;
  float spriteH = 0.f;
  std::array<float, 4> border{};
  float pixelScale = 1.f;
  bool fillCenter = true;
};

class ImageSlices {
 public:
  // Most pieces one image may cut into; a tiny tile over a huge rectangle stops there.
  static constexpr std::size_t kMaxPieces = 4096;

  // Nine-slice: the corners keep their size, the edges stretch along, the centre both ways.
  // Corners wider or taller than the rectangle shrink together to fit it.
  static void Sliced(const SliceInput& in, std::vector<SpritePiece>& out);
  // Tiles: with a border, the corners as in Sliced, the edges repeated along their length and
  // the centre repeated both ways; without one, the whole sprite repeated. Repeats start at
  // the lower-left; the last ones on the right and at the top are cut.
  static void Tiled(const SliceInput& in, std::vector<SpritePiece>& out);
};

}  // namespace engine
