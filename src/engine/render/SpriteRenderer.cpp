/*
 * Turns a sprite's pixel size, pivot and flips into four world-space corners, and reads those
 * settings from JSON fields.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiFields.h"

namespace engine {

bool SpriteRenderer::WorldCorners(IRenderer& renderer, Vec3 (&out)[4]) {
  const Sprite* sprite = Resolve(renderer);
  if (!sprite || pixelsPerUnit <= 0.f) return false;
  const float w = sprite->w / pixelsPerUnit;
  const float h = sprite->h / pixelsPerUnit;
  // A 200x100 image at 100 pixels per unit with pivot (0.5, 0.5) spans -1 to 1 across and -0.5 to
  // 0.5 up.
  float left = -pivot.x * w, right = (1.f - pivot.x) * w;
  float bottom = -pivot.y * h, top = (1.f - pivot.y) * h;
  // Swapping the edges mirrors the image inside the same rectangle, so an off-centre pivot does
  // not shift it.
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(bottom, top);
  const Transform& t = GetTransform();
  const Vec3 local[4] = {{0.f, top, left}, {0.f, top, right}, {0.f, bottom, right},
                         {0.f, bottom, left}};
  t.TransformPoints(local, out);
  return true;
}

void SpriteRenderer::Deserialize(const nlohmann::ordered_json& fields,
                                 const FieldContext& context) {
  std::string sprite;
  // An explicit null clears the sprite; when ReadField yields nothing, the current one stays.
  if (fields.contains("sprite") && fields["sprite"].is_null())
    SetSpritePath({});
  else if (ReadField(fields, "sprite", sprite, context))
    SetSpritePath(std::move(sprite));
  ReadColorField(fields, "color", color, context);
  ReadField(fields, "sortingOrder", sortingOrder, context);
  ReadField(fields, "pixelsPerUnit", pixelsPerUnit, context);
  ReadVec2Field(fields, "pivot", pivot, context);
  ReadField(fields, "flipX", flipX, context);
  ReadField(fields, "flipY", flipY, context);
  // WorldCorners divides by this value.
  if (pixelsPerUnit <= 0.f) ThrowFieldError("pixelsPerUnit", "expected a positive number", context);
}

}  // namespace engine
