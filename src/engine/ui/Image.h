#pragma once

#include <string>

#include "engine/render/IRenderer.h"
#include "engine/render/SpriteRef.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Draws a sprite (or a plain rect in its colour when it has none) over its rectangle.
// Filled images draw `fillAmount` of the sprite by `fillMethod`; the Gray and Dark
// materials grey or darken it.
class Image : public Graphic {
 public:
  enum class Type : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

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
  float m_fillAmount = 1.f;
  SpriteRef m_sprite;
  ImageMaterial m_material = ImageMaterial::Normal;
};

}  // namespace engine
