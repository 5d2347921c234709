#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/IRenderer.h"
#include "engine/render/TextureCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws through an SDL_Renderer (vsync) on a window. Every frame is drawn into an
// off-screen target first, so a screenshot can always read back the last finished frame.
// Rendered texts are kept as textures while they are drawn: an unchanged text is not
// rendered again; a text not drawn for a few seconds is dropped.
class SdlRenderer : public IRenderer {
 public:
  // Creates the renderer for `window` (accelerated with vsync, else software). Throws
  // std::runtime_error when SDL cannot give any renderer.
  SdlRenderer(SDL_Window* window, AssetBytesReader reader = {});
  ~SdlRenderer() override;

  int OutputWidth() const override;
  int OutputHeight() const override;
  std::unique_ptr<Texture> CreateTexture(std::span<const std::uint8_t> bytes,
                                         const std::string& name) override;
  TextureCache& Textures() override { return m_textures; }
  IFontMetrics& FontMetrics(std::string_view font) override { return m_fonts.Metrics(font); }

  void SetViewport(std::optional<PixelRect> area, Color backdrop) override {
    m_viewport = area;
    m_backdrop = backdrop;
  }
  void BeginFrame(Color clear) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawQuad(const QuadDraw& draw) override;
  void DrawText(const TextDraw& draw) override;
  void SetClip(std::optional<PixelRect> clip) override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;

  SDL_Renderer* Native() const { return m_renderer; }
  size_t CachedTextCount() const { return m_texts.size(); }

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastFrame = 0;
  };

  void EnsureTarget();
  SDL_Texture* RenderText(const TextDraw& draw, int& width, int& height);
  void DrawRadial(SDL_Texture* texture, const SpriteDraw& draw);

  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_target = nullptr;
  int m_targetW = 0;
  int m_targetH = 0;
  std::optional<PixelRect> m_viewport;
  Color m_backdrop;
  bool m_inFrame = false;
  std::uint64_t m_frame = 0;
  FontLibrary m_fonts;
  TextureCache m_textures;
  std::unordered_map<std::uint64_t, CachedText> m_texts;
  std::vector<std::uint64_t> m_evict;
  std::string m_segment;
  std::string m_piece;  // one font's piece of a segment
  std::vector<SDL_Vertex> m_vertices;
};

}  // namespace engine
