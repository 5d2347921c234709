#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Font metrics without a font: every character is `advance` × size wide (CJK twice that),
// lines are `lineHeight` × size apart. Enough for headless layout to behave like real text.
class EstimatedFontMetrics : public IFontMetrics {
 public:
  float MeasureWidth(std::string_view utf8, const TextRun& style, float pixelSize) override;
  float LineHeight(float pixelSize) override { return pixelSize * 1.2f; }
};

// The headless renderer: decodes nothing and draws nothing, but keeps what each frame
// would have drawn (in order) so tests can look at it. Its record keeps its capacity, so
// a warm frame allocates nothing.
class NullRenderer : public IRenderer {
 public:
  struct Command {
    enum class Kind { Sprite, Quad, Text, Clip } kind;
    PixelRect rect;
    Color color;
    const void* source;
    const Sprite* sprite;
    bool clipped;
    std::optional<PixelRect> part;  // the sprite part drawn (sliced and tiled images)
  };

  NullRenderer(int width = 1080, int height = 1920, AssetBytesReader reader = {});

  void SetOutputSize(int width, int height);
  int OutputWidth() const override { return m_width; }
  int OutputHeight() const override { return m_height; }

  // Any bytes make a 64×64 texture, except PNG headers, whose real size is read.
  std::unique_ptr<Texture> CreateTexture(std::span<const std::uint8_t> bytes,
                                         const std::string& name) override;
  TextureCache& Textures() override { return m_textures; }
  IFontMetrics& FontMetrics(std::string_view) override { return m_metrics; }

  void SetViewport(std::optional<PixelRect> area, Color backdrop) override {
    m_viewport = area;
    m_backdrop = backdrop;
  }
  const std::optional<PixelRect>& Viewport() const { return m_viewport; }
  const Color& Backdrop() const { return m_backdrop; }

  void BeginFrame(Color clear) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawQuad(const QuadDraw& draw) override;
  void DrawText(const TextDraw& draw) override;
  void SetClip(std::optional<PixelRect> clip) override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;

  // What the last finished frame drew, back to front.
  const std::vector<Command>& LastFrame() const { return m_last; }
  int FramesDrawn() const { return m_frames; }

 private:
  int m_width;
  int m_height;
  EstimatedFontMetrics m_metrics;
  TextureCache m_textures;
  std::vector<Command> m_current;
  std::vector<Command> m_last;
  bool m_clipped = false;
  int m_frames = 0;
  std::optional<PixelRect> m_viewport;
  Color m_backdrop;
};

}  // namespace engine
