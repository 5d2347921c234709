#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/render/IRenderer.h"
#include "engine/render/SpriteRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace engine {

// A sprite in the world. The image lies in the object's local z-y plane (local +z is the
// image's right, +y its up), `pixelsPerUnit` image pixels to a world unit, placed so that
// `pivot` (fractions of the image, from its lower-left) sits at the object's position.
// The object's rotation, scale (negative flips) and parents all apply. Sprites are drawn
// in ascending `sortingOrder`, then farther (larger world x) first, then in the order met.
class SpriteRenderer : public Behaviour {
 public:
  Color color = Color::White();
  int sortingOrder = 0;
  float pixelsPerUnit = 100.f;
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false;
  bool flipY = false;
  ImageMaterial material = ImageMaterial::Normal;

  void SetSpritePath(std::string path) { m_sprite.SetPath(std::move(path)); }
  const std::string& SpritePath() const { return m_sprite.Path(); }
  void SetSprite(const Sprite* sprite) { m_sprite.Set(sprite); }
  const Sprite* Resolve(IRenderer& renderer) { return m_sprite.Resolve(renderer); }

  // The four image corners in world space: top-left, top-right, bottom-right, bottom-left.
  // False without a sprite.
  bool WorldCorners(IRenderer& renderer, Vec3 (&out)[4]);

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 private:
  SpriteRef m_sprite;
};

}  // namespace engine
