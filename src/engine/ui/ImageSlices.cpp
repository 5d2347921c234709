#include "engine/ui/ImageSlices.h"

#include <algorithm>

namespace engine {

namespace {

// Column or row edges of the nine regions along one axis: destination and sprite.
struct Axis {
  float dst[4];
  float src[4];
};

// `lead` is the border at the start of the axis (left, or top in y-down pixels).
Axis Split(float dstStart, float dstSize, float spriteSize, float lead, float trail, float scale) {
  float a = lead * scale;
  float b = trail * scale;
  if (a + b > dstSize && a + b > 0.f) {
    const float shrink = dstSize / (a + b);
    a *= shrink;
    b *= shrink;
  }
  return Axis{{dstStart, dstStart + a, dstStart + dstSize - b, dstStart + dstSize},
              {0.f, lead, spriteSize - trail, spriteSize}};
}

void Push(std::vector<SpritePiece>& out, PixelRect dst, PixelRect part) {
  if (dst.w <= 0.f || dst.h <= 0.f || part.w <= 0.f || part.h <= 0.f) return;
  if (out.size() >= ImageSlices::kMaxPieces) return;
  out.push_back({dst, part});
}

// Fills `dst` with copies of `part`, each `tileW` x `tileH` window pixels, from the lower-left.
void Tile(std::vector<SpritePiece>& out, PixelRect dst, PixelRect part, float tileW, float tileH) {
  if (tileW < 0.5f || tileH < 0.5f) {
    Push(out, dst, part);  // a tile below a pixel would only cost draws
    return;
  }
  for (float bottom = dst.Bottom(); bottom > dst.y + 1e-3f; bottom -= tileH) {
    const float h = std::min(tileH, bottom - dst.y);
    const float partH = part.h * h / tileH;  // the top of a cut tile is what goes
    for (float x = dst.x; x < dst.Right() - 1e-3f; x += tileW) {
      const float w = std::min(tileW, dst.Right() - x);
      const float partW = part.w * w / tileW;
      Push(out, {x, bottom - h, w, h}, {part.x, part.y + part.h - partH, partW, partH});
      if (out.size() >= ImageSlices::kMaxPieces) return;
    }
  }
}

template <typename Region>
void EachRegion(const SliceInput& in, Region&& region) {
  const auto& [left, bottom, right, top] = in.border;
  const Axis xs = Split(in.dst.x, in.dst.w, in.spriteW, left, right, in.pixelScale);
  const Axis ys = Split(in.dst.y, in.dst.h, in.spriteH, top, bottom, in.pixelScale);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !in.fillCenter) continue;
      const PixelRect dst{xs.dst[col], ys.dst[row], xs.dst[col + 1] - xs.dst[col],
                          ys.dst[row + 1] - ys.dst[row]};
      const PixelRect part{xs.src[col], ys.src[row], xs.src[col + 1] - xs.src[col],
                           ys.src[row + 1] - ys.src[row]};
      region(row, col, dst, part);
    }
  }
}

}  // namespace

void ImageSlices::Sliced(const SliceInput& in, std::vector<SpritePiece>& out) {
  out.clear();
  EachRegion(in, [&](int, int, PixelRect dst, PixelRect part) { Push(out, dst, part); });
}

void ImageSlices::Tiled(const SliceInput& in, std::vector<SpritePiece>& out) {
  out.clear();
  EachRegion(in, [&](int row, int col, PixelRect dst, PixelRect part) {
    // Edges repeat along their length only; corners stay whole.
    const float tileW = col == 1 ? part.w * in.pixelScale : dst.w;
    const float tileH = row == 1 ? part.h * in.pixelScale : dst.h;
    if (dst.w <= 0.f || dst.h <= 0.f || part.w <= 0.f || part.h <= 0.f) return;
    Tile(out, dst, part, tileW, tileH);
  });
}

}  // namespace engine
