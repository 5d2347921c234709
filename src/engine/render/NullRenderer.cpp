/*
 * Stands in for a real renderer by recording draw calls as commands. Draws between BeginFrame and
 * EndFrame go to m_current in call order; EndFrame swaps that list into m_last, where it can be
 * read while the next frame is being recorded. SetClip sets a flag that is copied into each later
 * command of the frame.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// Steps by the length the lead byte announces. "aé中" at size 10 gives 0.5 + 0.5 + 1 = 2 units, so
// 20. A cut-off last character may step past the end, which simply ends the loop.
float EstimatedFontMetrics::MeasureWidth(std::string_view utf8, const TextRun& style,
                                         float pixelSize) {
  (void)style;
  float units = 0.f;
  for (size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    units += len >= 3 ? 1.f : 0.5f;  // wide scripts are about square
    i += len;
  }
  return units * pixelSize;
}

NullRenderer::NullRenderer(int width, int height, AssetBytesReader reader)
    : m_width(width), m_height(height), m_textures(*this, std::move(reader)) {}

void NullRenderer::SetOutputSize(int width, int height) {
  m_width = width;
  m_height = height;
}

std::unique_ptr<Texture> NullRenderer::CreateTexture(std::span<const std::uint8_t> bytes,
                                                     const std::string& name) {
  if (bytes.empty()) return nullptr;
  int w = 64;
  int h = 64;
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // A PNG has its width at byte 16 and its height at byte 20, both big-endian, so 24 bytes are
  // enough to read them.
  if (bytes.size() >= 24 && std::equal(kPng, kPng + 8, bytes.begin())) {
    auto be32 = [&](size_t at) {
      return static_cast<int>((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
                              bytes[at + 3]);
    };
    w = be32(16);
    h = be32(20);
    // A size with the top bit set comes out negative here and is refused like zero.
    if (w <= 0 || h <= 0) return nullptr;
  }
  return std::make_unique<Texture>(name, w, h);
}

void NullRenderer::BeginFrame(Color) {
  m_current.clear();
  m_clipped = false;
}

void NullRenderer::DrawSprite(const SpriteDraw& draw) {
  m_current.push_back(
      {Command::Kind::Sprite, draw.dst, draw.color, draw.source, draw.sprite, m_clipped, draw.part});
}

void NullRenderer::DrawQuad(const QuadDraw& draw) {
  // Recorded by its bounding rect.
  float x0 = draw.corners[0], x1 = x0, y0 = draw.corners[1], y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, draw.corners[2 * i]);
    x1 = std::max(x1, draw.corners[2 * i]);
    y0 = std::min(y0, draw.corners[2 * i + 1]);
    y1 = std::max(y1, draw.corners[2 * i + 1]);
  }
  m_current.push_back({Command::Kind::Quad, PixelRect{x0, y0, x1 - x0, y1 - y0}, draw.color,
                       draw.source, draw.sprite, m_clipped, draw.part});
}

void NullRenderer::DrawText(const TextDraw& draw) {
  // One command stands for the whole text, so it carries the first run's colour, or white without
  // runs.
  Color c = Color::White();
  if (draw.runs && !draw.runs->empty()) c = draw.runs->front().color;
  c.a *= draw.alpha;
  m_current.push_back({Command::Kind::Text, draw.rect, c, draw.source, nullptr, m_clipped, std::nullopt});
}

void NullRenderer::SetClip(std::optional<PixelRect> clip) {
  // Updated first, so the clip command already carries the new state. Removing the clip is
  // recorded too, with an empty rect.
  m_clipped = clip.has_value();
  m_current.push_back({Command::Kind::Clip, clip.value_or(PixelRect{}), Color::Clear(), nullptr,
                       nullptr, m_clipped, std::nullopt});
}

void NullRenderer::EndFrame() {
  // The older list becomes the next m_current; BeginFrame must clear it before new draws are
  // added.
  m_last.swap(m_current);
  ++m_frames;
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
  Log::Warn("screenshot {} not written: the headless renderer has no pixels", path);
  return false;
}

}  // namespace engine
