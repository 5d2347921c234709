#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/SpriteRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageSlices.h"

namespace engine {

// Draws a sprite (or a plain rect in its colour when it has none) over its rectangle.
// Filled images draw `fillAmount` of the sprite by `fillMethod`; the Gray and Dark
// materials grey or darken it. Sliced images keep the sprite's `border` (left, bottom, right,
// top, in sprite pixels) at its size and stretch the rest; tiled images repeat the sprite at
// its size (inside the border, when there is one). One sprite pixel is one canvas unit, over
// `pixelsPerUnitMultiplier`. An image turned about z (its own rotation) is drawn turned about
// its pivot; it still catches the pointer over its unturned rectangle.
class Image : public Graphic {
 public:
  enum class Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  std::array<float, 4> border{};  // left, bottom, right, top; sprite pixels
  bool fillCenter = true;         // sliced and tiled: draw the middle too
  float pixelsPerUnitMultiplier = 1.f;

  float FillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // The sprite by asset path (or atlas name), resolved through the renderer's texture
  // cache when first drawn. An empty path clears it.
  void SetSpritePath(std::string path);
  const std::string& SpritePath() const { return m_sprite.Path(); }
  // A sprite got elsewhere (an atlas manager). nullptr clears it.
  void SetSprite(const Sprite* sprite);
  // The sprite now in use (resolving the path through the current UI renderer if needed).
  const Sprite* GetSprite();

  ImageMaterial Material() const { return m_material; }
  void SetMaterial(ImageMaterial material) { m_material = material; }

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void Draw(UiDrawContext& context) override;
  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 private:
  // Sliced and tiled: cuts the image into m_pieces; false when it draws as a simple one.
  bool CutPieces(const SpriteDraw& whole);
  // Draws the pieces turned by `degrees` about the pivot (window pixels).
  void DrawTurned(UiDrawContext& context, const SpriteDraw& whole, float degrees, Vec2 pivot);

  float m_fillAmount = 1.f;
  std::vector<SpritePiece> m_pieces;
  SpriteRef m_sprite;
  ImageMaterial m_material = ImageMaterial::Normal;
};

}  // namespace engine
