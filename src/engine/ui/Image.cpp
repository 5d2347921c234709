/*
 * Turns an image's settings into sprite or quad draw calls. Draw first fixes the destination
 * rectangle, then chooses between pieces cut by ImageSlices, turned quads and one plain sprite
 * draw. CutPieces and the rotation branch both leave their result in m_pieces, which is refilled
 * for each draw that uses it and which DrawTurned reads, so it must be filled before that call.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Draw relies on this range: at 0 it draws nothing, and at 1 it skips the fill altogether.
void Image::SetFillAmount(float amount) {
  m_fillAmount = std::clamp(amount, 0.f, 1.f);
}

void Image::SetSpritePath(std::string path) {
  m_sprite.SetPath(std::move(path));
}

void Image::SetSprite(const Sprite* sprite) {
  m_sprite.Set(sprite);
}

// Without a UI renderer the path cannot be resolved, so this hands back whatever sprite is held at
// the moment. The result may be null.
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
  // The sprite has been resolved by now even if nothing gets drawn. The size test also keeps the
  // aspect division below from dividing by a zero height.
  if (draw.color.a <= 0.f || draw.dst.w <= 0.f || draw.dst.h <= 0.f) return;
  // When CutPieces declines, a sliced or tiled image goes on as a simple one, and preserveAspect
  // then applies to it as well.
  const bool pieces = (type == Type::Sliced || type == Type::Tiled) && CutPieces(draw);
  if (!pieces && preserveAspect && draw.sprite && draw.sprite->w > 0 && draw.sprite->h > 0) {
    // Fits the sprite inside the rectangle and centres it: a 200x100 sprite in a 100x100 rectangle
    // has aspect 2 against 1, so h becomes 50 and y moves down by 25.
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
  const RectTransform* rt = Rect();
  const Quat& turn = rt->LocalRotation();
  // DrawTurned passes on no fill settings, so filled images skip this branch and are drawn
  // unturned.
  if (type != Type::Filled && (turn.x != 0.f || turn.y != 0.f || turn.z != 0.f)) {
    float degrees = turn.EulerAngles().z;
    // Brings the angle to a signed one: 350 becomes -10, and 359.9999 falls under the threshold
    // below and counts as unturned.
    if (degrees > 180.f) degrees -= 360.f;
    if (std::abs(degrees) > 1e-3f) {
      // An uncut image becomes a single piece showing the whole sprite, so DrawTurned needs just
      // one loop.
      if (!pieces) {
        m_pieces.clear();
        const float w = draw.sprite ? static_cast<float>(draw.sprite->w) : 0.f;
        const float h = draw.sprite ? static_cast<float>(draw.sprite->h) : 0.f;
        m_pieces.push_back({draw.dst, PixelRect{0.f, 0.f, w, h}});
      }
      // The pivot comes with y up while draw.dst has y down, hence the flip by the screen height.
      const Vec2 pivot = rt->ScreenPivot();
      DrawTurned(context, draw, degrees, Vec2{pivot.x, context.screenHeight - pivot.y});
      return;
    }
  }
  if (pieces) {
    // The copy keeps colour, material and source; just the two rectangles change from piece to
    // piece.
    SpriteDraw piece = draw;
    for (const SpritePiece& p : m_pieces) {
      piece.dst = p.dst;
      piece.part = p.part;
      context.renderer.DrawSprite(piece);
    }
    return;
  }
  if (type == Type::Filled) {
    if (m_fillAmount <= 0.f) return;
    // A full image is sent as an ordinary sprite, with `filled` left off.
    draw.filled = m_fillAmount < 1.f;
    draw.fillMethod = fillMethod;
    draw.fillOrigin = fillOrigin;
    draw.fillAmount = m_fillAmount;
    draw.fillClockwise = fillClockwise;
  }
  context.renderer.DrawSprite(draw);
}

bool Image::CutPieces(const SpriteDraw& whole) {
  const Sprite* sprite = whole.sprite;
  if (sprite == nullptr || sprite->w <= 0 || sprite->h <= 0) return false;
  const bool bordered = border[0] > 0.f || border[1] > 0.f || border[2] > 0.f || border[3] > 0.f;
  // A sliced sprite without a border is just stretched.
  if (type == Type::Sliced && !bordered) return false;
  SliceInput in;
  in.dst = whole.dst;
  in.spriteW = static_cast<float>(sprite->w);
  in.spriteH = static_cast<float>(sprite->h);
  // `border` is a public field that code can set past the check in Deserialize, so negative values
  // are raised to 0 here.
  for (std::size_t i = 0; i < 4; ++i) in.border[i] = std::max(0.f, border[i]);
  const RectTransform* rt = Rect();
  // The x scale serves both axes. With a canvas scale of 2 and a multiplier of 4, a sprite pixel
  // covers 0.5 window pixels, and a 20 pixel border is drawn 10 wide.
  const float canvasScale = rt ? rt->ScreenScale().x : 1.f;
  const float multiplier = pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f;
  in.pixelScale = canvasScale / multiplier;
  in.fillCenter = fillCenter;
  if (type == Type::Sliced)
    ImageSlices::Sliced(in, m_pieces);
  else
    ImageSlices::Tiled(in, m_pieces);
  return true;
}

void Image::DrawTurned(UiDrawContext& context, const SpriteDraw& whole, float degrees, Vec2 pivot) {
  // UI angles turn counter-clockwise with y up; the pixels run y down.
  const float radians = degrees * 3.14159265358979f / 180.f;
  const float c = std::cos(radians), s = std::sin(radians);
  // At 90 degrees c is 0 and s is 1, so a point 10 to the right of the pivot lands 10 above it,
  // which is counter-clockwise on screen.
  auto turned = [&](float x, float y) {
    const float dx = x - pivot.x, dy = y - pivot.y;
    return Vec2{pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
  };
  QuadDraw quad;
  quad.sprite = whole.sprite;
  quad.color = whole.color;
  quad.material = whole.material;
  quad.source = this;
  for (const SpritePiece& p : m_pieces) {
    const Vec2 corners[4] = {turned(p.dst.x, p.dst.y), turned(p.dst.Right(), p.dst.y),
                             turned(p.dst.Right(), p.dst.Bottom()),
                             turned(p.dst.x, p.dst.Bottom())};
    for (int i = 0; i < 4; ++i) {
      quad.corners[2 * i] = corners[i].x;
      quad.corners[2 * i + 1] = corners[i].y;
    }
    // A plain coloured rectangle has no sprite to take a part from.
    quad.part = whole.sprite ? std::optional<PixelRect>(p.part) : std::nullopt;
    context.renderer.DrawQuad(quad);
  }
}

void Image::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  Graphic::Deserialize(fields, context);
  std::string sprite;
  // An explicit null clears the sprite; otherwise the path changes only when ReadField returns
  // true.
  if (fields.contains("sprite") && fields["sprite"].is_null())
    SetSpritePath({});
  else if (ReadField(fields, "sprite", sprite, context))
    SetSpritePath(std::move(sprite));
  // 4 is the number of values in Type and has to grow with it.
  ReadEnumField(fields, "type", type, 4, context);
  ReadEnumField(fields, "fillMethod", fillMethod, 5, context);
  float amount = m_fillAmount;
  // Goes through the setter so that a loaded amount is clamped too.
  if (ReadField(fields, "fillAmount", amount, context)) SetFillAmount(amount);
  ReadField(fields, "fillOrigin", fillOrigin, context);
  ReadField(fields, "fillClockwise", fillClockwise, context);
  ReadField(fields, "preserveAspect", preserveAspect, context);
  ReadField(fields, "fillCenter", fillCenter, context);
  ReadField(fields, "pixelsPerUnitMultiplier", pixelsPerUnitMultiplier, context);
  if (fields.is_object() && fields.contains("border")) {
    const auto& b = fields["border"];
    // All four entries are checked before one is copied, and the loop stops at the first bad one,
    // so a value that is not an array is never indexed.
    bool ok = b.is_array() && b.size() == 4;
    for (std::size_t i = 0; ok && i < 4; ++i) ok = b[i].is_number() && b[i].get<float>() >= 0.f;
    if (!ok)
      ThrowFieldError("border", "expected [left, bottom, right, top] of 0 or more, got " + b.dump(),
                      context);
    for (std::size_t i = 0; i < 4; ++i) border[i] = b[i].get<float>();
  }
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
