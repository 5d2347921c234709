/*
 * Draws sprites, quads and text with SDL's 2D renderer. BeginFrame points SDL at an off-screen
 * target the size of the output, the draw calls fill it, and EndFrame copies it to the window and
 * presents; the target stays intact afterwards, which is what SaveScreenshot reads. Colour
 * modulation lives on SDL textures that many sprites may share, so each draw path sets it for
 * itself. Rendered texts are cached by key and dropped once they have gone undrawn for a while,
 * counted in frames.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/Log.h"

namespace engine {

namespace {

// An SDL texture plus a lazily made grey copy for the "Gray" material.
class SdlTexture : public Texture {
 public:
  // Takes ownership of the surface and the texture, but not of the renderer, which must outlive
  // this object.
  SdlTexture(std::string name, SDL_Renderer* renderer, SDL_Surface* surface, SDL_Texture* texture)
      : Texture(std::move(name), surface->w, surface->h),
        m_renderer(renderer),
        m_surface(surface),
        m_texture(texture) {}
  ~SdlTexture() override {
    if (m_grey) SDL_DestroyTexture(m_grey);
    SDL_DestroyTexture(m_texture);
    SDL_FreeSurface(m_surface);
  }

  SDL_Texture* Native() const { return m_texture; }

  // Made on first use and kept. If any step fails the coloured texture is returned instead, so
  // callers always get something to draw, and the next call tries again.
  SDL_Texture* Grey() const {
    if (m_grey) return m_grey;
    // Works on a copy because the pixels are overwritten below. The fixed ARGB8888 format is what
    // makes the shifts by 16, 8 and 0 pick out red, green and blue.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(m_surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return m_texture;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
      // Rows are stepped by pitch in bytes, since SDL may pad them beyond w * 4.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(copy->pixels) +
                                                   y * copy->pitch);
      for (int x = 0; x < copy->w; ++x) {
        std::uint32_t p = row[x];
        std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The weights add up to 1000, so white stays 255. For (200, 100, 50): 59800 + 58700 + 5700
        // = 124200, giving 124. Alpha is carried over unchanged.
        std::uint32_t l = (r * 299 + g * 587 + b * 114) / 1000;  // luma weights
        row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
      }
    }
    SDL_UnlockSurface(copy);
    m_grey = SDL_CreateTextureFromSurface(m_renderer, copy);
    SDL_FreeSurface(copy);
    if (!m_grey) return m_texture;
    SDL_SetTextureBlendMode(m_grey, SDL_BLENDMODE_BLEND);
    return m_grey;
  }

 private:
  SDL_Renderer* m_renderer;
  // The decoded pixels stay in memory for Grey, as SDL offers no way to read them back from a
  // static texture.
  SDL_Surface* m_surface;
  SDL_Texture* m_texture;
  mutable SDL_Texture* m_grey = nullptr;
};

// Position and size are each rounded on their own to whole pixels, for the SDL calls that take
// integers: the viewport and the clip.
SDL_Rect ToSdl(const PixelRect& r) {
  return SDL_Rect{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                  static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
}

SDL_FRect ToSdlF(const PixelRect& r) {
  return SDL_FRect{r.x, r.y, r.w, r.h};
}

// Colour multipliers of a material (Dark darkens; Gray uses the grey texture as is).
Color MaterialTint(const SpriteDraw& draw) {
  // Alpha is left alone, so a dark sprite is no more transparent: red 0.5 becomes 0.2. Gray passes
  // through here because DrawSprite handles it by swapping the texture or averaging the colour.
  if (draw.material == ImageMaterial::Dark)
    return Color{draw.color.r * 0.4f, draw.color.g * 0.4f, draw.color.b * 0.4f, draw.color.a};
  return draw.color;
}

}  // namespace

// Tries an accelerated renderer with vsync, then a software one, and throws if neither can be
// made. Both ask for render-target support, which the off-screen frame depends on.
SdlRenderer::SdlRenderer(SDL_Window* window, AssetBytesReader reader)
    : m_fonts(reader), m_textures(*this, reader) {
  m_renderer = SDL_CreateRenderer(
      window, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!m_renderer) {
    Log::Warn("accelerated renderer unavailable ({}); drawing in software", SDL_GetError());
    m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!m_renderer) throw std::runtime_error(std::string("SDL_CreateRenderer: ") + SDL_GetError());
  // SDL reads this hint when a texture is created, so it has to be set before the first one is
  // made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Textures go before the renderer: SDL_DestroyRenderer frees the textures that belong to it, and
// destroying them afterwards would touch dead handles.
SdlRenderer::~SdlRenderer() {
  for (auto& [key, text] : m_texts) SDL_DestroyTexture(text.texture);
  m_texts.clear();
  m_textures.Clear();
  if (m_target) SDL_DestroyTexture(m_target);
  SDL_DestroyRenderer(m_renderer);
}

int SdlRenderer::OutputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return w;
}

int SdlRenderer::OutputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return h;
}

// Returns null for empty bytes or when decoding or upload fails, freeing whatever was made up to
// that point. On success the surface and the texture pass to the SdlTexture.
std::unique_ptr<Texture> SdlRenderer::CreateTexture(std::span<const std::uint8_t> bytes,
                                                    const std::string& name) {
  if (bytes.empty()) return nullptr;
  // The stream reads the caller's bytes in place, and the 1 in the next call makes SDL_image close
  // it, on failure too. Decoding ends before this function returns, so the bytes need not live
  // longer.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) {
    Log::Warn("image {}: {}", name, IMG_GetError());
    return nullptr;
  }
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  if (!texture) {
    Log::Warn("image {}: {}", name, SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return std::make_unique<SdlTexture>(name, m_renderer, surface, texture);
}

// Remakes the target when the output size changes. With no target the pointer is null, which SDL
// takes as the window itself, so frames still appear but cannot be captured.
void SdlRenderer::EnsureTarget() {
  int w = OutputWidth();
  int h = OutputHeight();
  if (m_target && w == m_targetW && h == m_targetH) return;
  if (m_target) SDL_DestroyTexture(m_target);
  m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               std::max(w, 1), std::max(h, 1));
  m_targetW = w;
  m_targetH = h;
  if (!m_target) Log::Warn("no off-screen target ({}); screenshots unavailable", SDL_GetError());
}

void SdlRenderer::BeginFrame(Color clear) {
  EnsureTarget();
  SDL_SetRenderTarget(m_renderer, m_target);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_RenderSetViewport(m_renderer, nullptr);
  if (m_viewport) {
    // The backdrop around the game's area, then the area itself in the clear colour.
    SDL_SetRenderDrawColor(m_renderer, m_backdrop.R8(), m_backdrop.G8(), m_backdrop.B8(), 255);
    // SDL_RenderClear ignores the viewport and paints the whole target, so the game's area has to
    // be filled as a rectangle afterwards. That rectangle starts at 0, 0 because drawing is
    // relative to the viewport once it is set.
    SDL_RenderClear(m_renderer);
    const SDL_Rect area = ToSdl(*m_viewport);
    SDL_RenderSetViewport(m_renderer, &area);
    const SDL_Rect inside{0, 0, area.w, area.h};
    SDL_SetRenderDrawColor(m_renderer, clear.R8(), clear.G8(), clear.B8(), clear.A8());
    SDL_RenderFillRect(m_renderer, &inside);
  } else {
    SDL_SetRenderDrawColor(m_renderer, clear.R8(), clear.G8(), clear.B8(), clear.A8());
    SDL_RenderClear(m_renderer);
  }
  m_inFrame = true;
  // This counter is the clock by which EndFrame judges the age of cached texts.
  ++m_frame;
}

void SdlRenderer::DrawSprite(const SpriteDraw& draw) {
  Color tint = MaterialTint(draw);
  // No texture means a plain rectangle in the tint. There is no grey copy to switch to, so Gray is
  // worked out on the colour itself.
  if (!draw.sprite || !draw.sprite->texture) {
    if (draw.material == ImageMaterial::Gray) {
      float l = tint.r * 0.299f + tint.g * 0.587f + tint.b * 0.114f;
      tint = Color{l, l, l, tint.a};
    }
    SDL_SetRenderDrawColor(m_renderer, tint.R8(), tint.G8(), tint.B8(), tint.A8());
    PixelRect dst = draw.dst;
    if (draw.filled && draw.fillMethod == FillMethod::Horizontal)
      dst.w *= std::clamp(draw.fillAmount, 0.f, 1.f);
    if (draw.filled && draw.fillMethod == FillMethod::Vertical) {
      float keep = draw.dst.h * std::clamp(draw.fillAmount, 0.f, 1.f);
      // Origin 0 fills from the bottom: a height of 100 at 0.25 keeps 25 and moves the top down by
      // 75.
      if (draw.fillOrigin == 0) dst.y += draw.dst.h - keep;
      dst.h = keep;
    }
    SDL_FRect r = ToSdlF(dst);
    SDL_RenderFillRectF(m_renderer, &r);
    return;
  }
  const auto* texture = static_cast<const SdlTexture*>(draw.sprite->texture);
  SDL_Texture* native = draw.material == ImageMaterial::Gray ? texture->Grey() : texture->Native();
  // Set before every draw, since the modulation stays on the texture and the last sprite to use it
  // may have left another tint.
  SDL_SetTextureColorMod(native, tint.R8(), tint.G8(), tint.B8());
  SDL_SetTextureAlphaMod(native, tint.A8());
  // Relies on the enum listing the radial methods after Horizontal and Vertical. DrawRadial picks
  // up the tint from the texture, so this must follow the two calls above.
  if (draw.filled && draw.fillMethod >= FillMethod::Radial90) {
    DrawRadial(native, draw);
    return;
  }
  SDL_Rect src{draw.sprite->x, draw.sprite->y, draw.sprite->w, draw.sprite->h};
  if (draw.part) {
    // Whole source pixels: a part cut at a fraction would sample its neighbour.
    const int x0 = std::clamp(static_cast<int>(std::lround(draw.part->x)), 0, src.w);
    const int y0 = std::clamp(static_cast<int>(std::lround(draw.part->y)), 0, src.h);
    // The far edges are clamped no lower than the near ones, so the size cannot go negative. A
    // part from 2.4 to 5.7 becomes pixels 2 to 6, four wide; an empty result draws nothing.
    const int x1 = std::clamp(static_cast<int>(std::lround(draw.part->Right())), x0, src.w);
    const int y1 = std::clamp(static_cast<int>(std::lround(draw.part->Bottom())), y0, src.h);
    src = SDL_Rect{src.x + x0, src.y + y0, x1 - x0, y1 - y0};
    if (src.w <= 0 || src.h <= 0) return;
  }
  PixelRect dst = draw.dst;
  if (draw.filled) {
    float amount = std::clamp(draw.fillAmount, 0.f, 1.f);
    if (draw.fillMethod == FillMethod::Horizontal) {
      // The source is cut at whole pixels while the destination keeps the exact fraction, so the
      // bar's edge moves smoothly. At 0.3 a source 64 wide keeps 19 and a destination 200 wide
      // keeps 60; with origin 1 they start 45 and 140 further right.
      int keep = static_cast<int>(std::lround(src.w * amount));
      if (draw.fillOrigin == 1) {
        src.x += src.w - keep;
        dst.x += dst.w * (1.f - amount);
      }
      src.w = keep;
      dst.w *= amount;
    } else {
      int keep = static_cast<int>(std::lround(src.h * amount));
      if (draw.fillOrigin == 0) {  // from the bottom: keep the lower part
        src.y += src.h - keep;
        dst.y += dst.h * (1.f - amount);
      }
      src.h = keep;
      dst.h *= amount;
    }
    if (src.w <= 0 || src.h <= 0) return;
  }
  SDL_FRect d = ToSdlF(dst);
  SDL_RenderCopyF(m_renderer, native, &src, &d);
}

// A radial fill is a triangle fan from the centre (Radial360), an edge centre (Radial180)
// or a corner (Radial90), sweeping `fillAmount` of the full angle.
void SdlRenderer::DrawRadial(SDL_Texture* texture, const SpriteDraw& draw) {
  float amount = std::clamp(draw.fillAmount, 0.f, 1.f);
  if (amount <= 0.f) return;
  const PixelRect& d = draw.dst;
  const Sprite& s = *draw.sprite;
  const float tw = static_cast<float>(s.texture->Width());
  const float th = static_cast<float>(s.texture->Height());
  // Work in unit coordinates u, v in [0, 1] (v down), then map to screen and texture.
  float cu = 0.5f, cv = 0.5f, start = 0.f, sweep = 2.f * std::numbers::pi_v<float>;
  const float pi = std::numbers::pi_v<float>;
  // Masking keeps the index within the four-entry tables whatever value comes in.
  const int origin = draw.fillOrigin & 3;
  if (draw.fillMethod == FillMethod::Radial360) {
    static constexpr float kStarts[4] = {0.5f, 0.f, -0.5f, 1.f};  // bottom, right, top, left (×pi)
    start = kStarts[origin] * pi;
  } else if (draw.fillMethod == FillMethod::Radial180) {
    static constexpr float kCu[4] = {0.5f, 0.f, 0.5f, 1.f};  // bottom, left, top, right edge
    static constexpr float kCv[4] = {1.f, 0.5f, 0.f, 0.5f};
    static constexpr float kStart[4] = {1.f, 0.5f, 0.f, 1.5f};
    cu = kCu[origin];
    cv = kCv[origin];
    start = kStart[origin] * pi;
    sweep = pi;
  } else {
    static constexpr float kCu[4] = {0.f, 0.f, 1.f,
                                     1.f};  // bottom-left, top-left, top-right, bottom-right
    static constexpr float kCv[4] = {1.f, 0.f, 0.f, 1.f};
    // In units of pi, with angles growing clockwise on screen. From the bottom-left corner 1.5
    // points straight up, and a quarter turn on from there points right along the bottom edge.
    static constexpr float kStart[4] = {1.5f, 0.f, 0.5f, 1.f};
    cu = kCu[origin];
    cv = kCv[origin];
    start = kStart[origin] * pi;
    sweep = 0.5f * pi;
  }
  // Screen angles run clockwise with y down, so "clockwise" adds to the angle.
  const float dir = draw.fillClockwise ? 1.f : -1.f;
  // A partial sweep covers the same area either way round, so the counter-clockwise one starts at
  // the far end and runs back. Bottom-left then goes from 2 pi down to 1.5 pi. A full circle needs
  // no shift.
  if (draw.fillMethod != FillMethod::Radial360 && !draw.fillClockwise) start += sweep;
  // Slices are spread at 64 to a full turn, with at least 4. Half of a quarter turn gives 64 * 0.5
  // * 0.25 = 8.
  const int steps = std::max(4, static_cast<int>(64 * amount * sweep / (2.f * pi)));
  SDL_Color c{255, 255, 255, 255};
  // Reads back the tint DrawSprite has just set on this texture.
  SDL_GetTextureColorMod(texture, &c.r, &c.g, &c.b);
  SDL_GetTextureAlphaMod(texture, &c.a);
  // The tint goes on the vertices; the texture's own modulation must not apply it twice.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  auto vertex = [&](float u, float v) {
    SDL_Vertex out;
    out.position = SDL_FPoint{d.x + u * d.w, d.y + v * d.h};
    out.color = c;
    // SDL wants texture coordinates as fractions of the whole texture, so the sprite's own
    // rectangle is offset and scaled within it.
    out.tex_coord = SDL_FPoint{(s.x + u * s.w) / tw, (s.y + v * s.h) / th};
    return out;
  };
  // The point where a ray from the centre leaves the unit square.
  auto edge = [&](float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e9f;
    // Each test measures the distance to the side the ray heads for, and the nearest one wins.
    // Components close to zero are skipped to avoid dividing by them. From the middle at angle 0,
    // t is 0.5 and the point is (1, 0.5).
    if (dx > 1e-6f) t = std::min(t, (1.f - cu) / dx);
    if (dx < -1e-6f) t = std::min(t, -cu / dx);
    if (dy > 1e-6f) t = std::min(t, (1.f - cv) / dy);
    if (dy < -1e-6f) t = std::min(t, -cv / dy);
    return vertex(cu + dx * t, cv + dy * t);
  };
  auto& verts = m_vertices;  // kept between draws: no allocation once warm
  verts.clear();
  const SDL_Vertex centre = vertex(cu, cv);
  SDL_Vertex prev = edge(start);
  for (int i = 1; i <= steps; ++i) {
    SDL_Vertex next = edge(start + dir * sweep * amount * static_cast<float>(i) / steps);
    // The centre is repeated in each triangle because no index list is passed.
    verts.push_back(centre);
    verts.push_back(prev);
    verts.push_back(next);
    prev = next;
  }
  SDL_RenderGeometry(m_renderer, texture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

// Draws any four-cornered shape, such as a turned or projected sprite. The tint travels on the
// vertices, and without a texture they give a plain coloured shape.
void SdlRenderer::DrawQuad(const QuadDraw& draw) {
  Color tint = draw.color;
  if (draw.material == ImageMaterial::Dark)
    tint = Color{tint.r * 0.4f, tint.g * 0.4f, tint.b * 0.4f, tint.a};
  SDL_Texture* native = nullptr;
  float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
  if (draw.sprite && draw.sprite->texture) {
    const auto* texture = static_cast<const SdlTexture*>(draw.sprite->texture);
    native = draw.material == ImageMaterial::Gray ? texture->Grey() : texture->Native();
    const float tw = static_cast<float>(texture->Width());
    const float th = static_cast<float>(texture->Height());
    float sx = static_cast<float>(draw.sprite->x), sy = static_cast<float>(draw.sprite->y);
    float sw = static_cast<float>(draw.sprite->w), sh = static_cast<float>(draw.sprite->h);
    if (draw.part) {
      sx += draw.part->x;
      sy += draw.part->y;
      sw = draw.part->w;
      sh = draw.part->h;
    }
    // A sprite at x = 64, 32 wide, in a texture 256 wide spans u from 0.25 to 0.375.
    u0 = sx / tw;
    v0 = sy / th;
    u1 = (sx + sw) / tw;
    v1 = (sy + sh) / th;
  }
  const SDL_Color c{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
  // Pairs corner 0 with the image's top-left, then goes on to top-right, bottom-right and
  // bottom-left. Callers must give the corners in this order or the image comes out flipped or
  // twisted.
  const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = SDL_FPoint{draw.corners[2 * i], draw.corners[2 * i + 1]};
    v[i].color = c;
    v[i].tex_coord = SDL_FPoint{uv[2 * i], uv[2 * i + 1]};
  }
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (native) {
    // Clears any tint DrawSprite left on the shared texture, which would otherwise multiply with
    // the vertex colours.
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
  }
  SDL_RenderGeometry(m_renderer, native, v, 4, kIndices, 6);
}

// Draws all lines onto one transparent surface and uploads it; the caller owns the returned
// texture. Sizes are rounded up and kept at 1 or more so that SDL accepts them. `draw.alpha` is
// not used here, so one cached texture serves every stage of a fade.
SDL_Texture* SdlRenderer::RenderText(const TextDraw& draw, int& width, int& height) {
  const TextLayoutResult& layout = *draw.layout;
  width = std::max(1, static_cast<int>(std::ceil(layout.width)));
  height = std::max(1, static_cast<int>(std::ceil(layout.height)));
  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);
  const float ax = AnchorX(draw.anchor);
  for (const auto& line : layout.lines) {
    // Shifts a short line within the block: 120 wide in a layout of 200 with a factor of 0.5
    // starts at 40.
    const float lineX = (layout.width - line.width) * ax;
    for (std::uint32_t i = 0; i < line.segmentCount; ++i) {
      const auto& seg = layout.segments[line.firstSegment + i];
      const TextRun& run = (*draw.runs)[seg.run];
      const int size = static_cast<int>(std::lround(draw.pixelSize * run.sizeScale));
      m_segment.assign(run.text, seg.begin, seg.end - seg.begin);
      // Trailing blanks have nothing to show. Dropping them moves nothing else, as each segment
      // takes its own x from the layout.
      while (!m_segment.empty() && (m_segment.back() == ' ' || m_segment.back() == '\t'))
        m_segment.pop_back();
      if (m_segment.empty()) continue;
      const int style = (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
      const SDL_Color color{run.color.R8(), run.color.G8(), run.color.B8(), run.color.A8()};
      float x = lineX + seg.x;
      m_fonts.ForEachFontPiece(
          draw.font, size, m_segment, m_piece, [&](TTF_Font* font, const std::string& piece) {
            if (!font) return;
            // The style is a setting of the font object itself, so it is put back right after
            // rendering and does not leak into other runs using that font.
            TTF_SetFontStyle(font, style);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.c_str(), color);
            TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
            if (!glyphs) return;
            // Smaller runs sit on the line's baseline area bottom.
            SDL_Rect at{static_cast<int>(std::lround(x)),
                        static_cast<int>(std::lround(line.top + line.height - glyphs->h)),
                        glyphs->w, glyphs->h};
            // Glyphs taller than the line would start above it; they are held at the line's top
            // instead.
            if (at.y < static_cast<int>(line.top)) at.y = static_cast<int>(line.top);
            // Copied, not blended: blending onto the transparent canvas would darken the
            // anti-aliased edges (pieces never overlap, so nothing is overwritten).
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(glyphs, nullptr, canvas, &at);
            // A segment may be split between several fonts, and each piece starts where the
            // previous one ended.
            x += static_cast<float>(glyphs->w);
            SDL_FreeSurface(glyphs);
          });
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, canvas);
  SDL_FreeSurface(canvas);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void SdlRenderer::DrawText(const TextDraw& draw) {
  if (!draw.runs || !draw.layout || draw.layout->lines.empty()) return;
  CachedText* cached = nullptr;
  CachedText uncached;
  if (draw.key != 0) {
    // Found by key alone, with no comparison of content. The key must therefore change whenever
    // the runs, layout, font, pixel size or anchor do, or the old picture is shown.
    auto it = m_texts.find(draw.key);
    if (it == m_texts.end()) {
      CachedText made;
      made.texture = RenderText(draw, made.width, made.height);
      // A failed rendering is not cached, so the next draw tries again.
      if (!made.texture) return;
      it = m_texts.emplace(draw.key, made).first;
    }
    cached = &it->second;
  } else {
    uncached.texture = RenderText(draw, uncached.width, uncached.height);
    if (!uncached.texture) return;
    cached = &uncached;
  }
  // Marks the text as used this frame, which keeps EndFrame from dropping it.
  cached->lastFrame = m_frame;
  const float x = draw.rect.x + (draw.rect.w - draw.layout->width) * AnchorX(draw.anchor);
  const float y = draw.rect.y + (draw.rect.h - draw.layout->height) * AnchorY(draw.anchor);
  // Whole-pixel positions keep the glyphs sharp; at a fraction they would be resampled and
  // blurred.
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(cached->width),
                static_cast<float>(cached->height)};
  SDL_SetTextureAlphaMod(
      cached->texture, static_cast<std::uint8_t>(std::clamp(draw.alpha, 0.f, 1.f) * 255.f + 0.5f));
  SDL_RenderCopyF(m_renderer, cached->texture, nullptr, &dst);
  // A text with key 0 lives for this one draw.
  if (cached == &uncached) SDL_DestroyTexture(uncached.texture);
}

void SdlRenderer::SetClip(std::optional<PixelRect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  SDL_Rect r = ToSdl(*clip);
  SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::EndFrame() {
  m_inFrame = false;
  // Texts not drawn for ~4 s (at 60 Hz) are let go; the list keeps its capacity.
  constexpr std::uint64_t kKeepFrames = 240;
  m_evict.clear();
  for (auto& [key, text] : m_texts) {
    // Text last drawn in frame 10 goes at the end of frame 251, when the difference is 241. Keys
    // are gathered first because erasing inside this loop would break its iterator.
    if (m_frame - text.lastFrame > kKeepFrames) m_evict.push_back(key);
  }
  for (auto key : m_evict) {
    SDL_DestroyTexture(m_texts[key].texture);
    m_texts.erase(key);
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_RenderSetViewport(m_renderer, nullptr);
  SDL_SetRenderTarget(m_renderer, nullptr);
  // Without a target the frame has already gone straight to the window, and clearing here would
  // wipe it.
  if (m_target) {
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
  }
  SDL_RenderPresent(m_renderer);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  if (!m_target) {
    Log::Error("screenshot {}: no frame has been drawn", path);
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, m_targetW, m_targetH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  // The current target is remembered and restored, so a capture does not redirect later drawing.
  SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
  SDL_SetRenderTarget(m_renderer, m_target);
  SDL_RenderSetViewport(m_renderer, nullptr);  // the whole window, backdrop included
  int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                surface->pitch);
  SDL_SetRenderTarget(m_renderer, previous);
  // The PNG is written only if the pixels were read; a failure of either is logged and returned as
  // false.
  bool ok = rc == 0 && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("screenshot {}: {}", path, SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
