#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  m_fillAmount = std::clamp(amount, 0.f, 1.f);
}

void Image::SetSpritePath(std::string path) {
  m_sprite.SetPath(std::move(path));
}

void Image::SetSprite(const Sprite* sprite) {
  m_sprite.Set(sprite);
}

const Sprite* Image::GetSprite() {
  IRenderer* renderer = UiSystem::Renderer();
  return renderer ? m_sprite.Resolve(*renderer) : m_sprite.Current();
}

void Image::SetNativeSize() {
  const Sprite* sprite = GetSprite();
  RectTransform* rt = Rect();
  if (!sprite || !rt) return;
  rt->SetSize(Vec2{static_cast<float>(sprite->w), static_cast<float>(sprite->h)});
}

void Image::Draw(UiDrawContext& context) {
  SpriteDraw draw;
  draw.sprite = m_sprite.Resolve(context.renderer);
  draw.dst = ScreenRectPixels(context.screenHeight);
  draw.color = DrawColor(context);
  draw.material = m_material;
  draw.source = this;
  if (draw.color.a <= 0.f || draw.dst.w <= 0.f || draw.dst.h <= 0.f) return;
  if (preserveAspect && draw.sprite && draw.sprite->w > 0 && draw.sprite->h > 0) {
    const float spriteAspect = static_cast<float>(draw.sprite->w) / draw.sprite->h;
    const float rectAspect = draw.dst.w / draw.dst.h;
    if (spriteAspect > rectAspect) {
      const float h = draw.dst.w / spriteAspect;
      draw.dst.y += (draw.dst.h - h) * 0.5f;
      draw.dst.h = h;
    } else {
      const float w = draw.dst.h * spriteAspect;
      draw.dst.x += (draw.dst.w - w) * 0.5f;
      draw.dst.w = w;
    }
  }
  if (type == Type::Filled) {
    if (m_fillAmount <= 0.f) return;
    draw.filled = m_fillAmount < 1.f;
    draw.fillMethod = fillMethod;
    draw.fillOrigin = fillOrigin;
    draw.fillAmount = m_fillAmount;
    draw.fillClockwise = fillClockwise;
  }
  context.renderer.DrawSprite(draw);
}

void Image::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  Graphic::Deserialize(fields, context);
  std::string sprite;
  if (fields.contains("sprite") && fields["sprite"].is_null())
    SetSpritePath({});
  else if (ReadField(fields, "sprite", sprite, context))
    SetSpritePath(std::move(sprite));
  ReadEnumField(fields, "type", type, 4, context);
  ReadEnumField(fields, "fillMethod", fillMethod, 5, context);
  float amount = m_fillAmount;
  if (ReadField(fields, "fillAmount", amount, context)) SetFillAmount(amount);
  ReadField(fields, "fillOrigin", fillOrigin, context);
  ReadField(fields, "fillClockwise", fillClockwise, context);
  ReadField(fields, "preserveAspect", preserveAspect, context);
  std::string material;
  if (ReadField(fields, "material", material, context)) {
    if (material.empty() || material == "None")
      m_material = ImageMaterial::Normal;
    else if (material == "Gray")
      m_material = ImageMaterial::Gray;
    else if (material == "Dark")
      m_material = ImageMaterial::Dark;
    else
      ThrowFieldError("material", "expected \"Gray\", \"Dark\" or \"\", got \"" + material + "\"",
                      context);
  }
}

}  // namespace engine
