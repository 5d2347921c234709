/*
 * Moves a content rectangle behind a viewport by drag, wheel or code, then lets it glide or spring
 * back. The handlers work out a wanted position, Offset tells how far that lies out of bounds, and
 * SetContentPosition applies it and raises onValueChanged. LateUpdate measures the velocity while
 * m_dragging is set and uses it up after the drag. Screen rectangles and the pointer are in pixels
 * but anchored positions are in canvas units, so values pass through UnitsPerPixel on their way
 * between the two.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Time.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

// Rubber band: the further past the edge, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  // The result keeps the sign of the input and stays below viewSize: 100 past the edge of a 1000
  // view gives (1 - 1 / 1.055) * 1000, about 52.
  return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
         (overStretching < 0.f ? -1.f : 1.f);
}

// Critically damped approach to `target` over roughly `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // True when the step reached or passed the target from either side; it then lands there and
  // stops instead of swinging back.
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = 0.f;
  }
  return result;
}

}  // namespace

RectTransform* ScrollRect::Content() const {
  auto& self = const_cast<ScrollRect&>(*this);
  GameObject* o = ResolveObjectRef(GetGameObject(), self.m_content, self.m_contentName);
  return o ? o->GetRectTransform() : nullptr;
}

void ScrollRect::SetContent(RectTransform* content) {
  m_content = content ? &content->GetGameObject() : nullptr;
  m_contentName.clear();
}

RectTransform* ScrollRect::Viewport() const {
  auto& self = const_cast<ScrollRect&>(*this);
  if (GameObject* o = ResolveObjectRef(GetGameObject(), self.m_viewport, self.m_viewportName))
    if (RectTransform* rt = o->GetRectTransform()) return rt;
  // Without a usable viewport object, the scroll rect's own rectangle is the window.
  return GetGameObject().GetRectTransform();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  m_viewport = viewport ? &viewport->GetGameObject() : nullptr;
  m_viewportName.clear();
}

float ScrollRect::UnitsPerPixel() const {
  RectTransform* content = Content();
  if (!content) return 1.f;
  // Anchored positions are measured in the parent's space, so the parent's scale counts: at a
  // scale of 2, one pixel is 0.5 units. The result is always above 0, which lets callers divide by
  // it.
  GameObject* parent = content->GetGameObject().Parent();
  const RectTransform* prt = parent ? parent->GetRectTransform() : nullptr;
  const float s = prt ? prt->ScreenScale().x : 1.f;
  return s > 0.f ? 1.f / s : 1.f;
}

Vec2 ScrollRect::ContentPosition() const {
  RectTransform* content = Content();
  return content ? content->AnchoredPosition() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* content = Content();
  if (!content) return;
  Vec2 now = content->AnchoredPosition();
  // An axis that is switched off keeps its present position, whoever asks for the move.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p == now) return;
  content->SetAnchoredPosition(p);
  Notify();
}

void ScrollRect::Notify() {
  const Vec2 n = NormalizedPosition();
  // Compares with the last value reported, so a move that leaves the normalized position unchanged
  // raises no event.
  if (n == m_lastNormalized) return;
  m_lastNormalized = n;
  onValueChanged.Invoke(n);
}

// Returns the correction, in screen pixels, that would bring the content back in bounds after a
// move by `delta`; zero when it already fits. With a view of 0 to 100 and content of 0 to 300, a
// move of +20 opens a gap at the start and gives -20.
Vec2 ScrollRect::Offset(Vec2 delta) const {
  RectTransform* content = Content();
  RectTransform* view = Viewport();
  if (!content || !view || movementType == MovementType::Unrestricted) return Vec2{};
  const Rect c = content->ScreenRect();
  const Rect v = view->ScreenRect();
  const Vec2 pivot = content->Pivot();
  Vec2 offset;
  auto axis = [&](float cMin, float cSize, float vMin, float vSize, float pv, float d, bool on) {
    if (!on) return 0.f;
    float lo = cMin + d;
    float hi = cMin + cSize + d;
    if (cSize < vSize) {  // a short content is treated as viewport-sized around its pivot
      // Content of 40 in a view of 100 with pivot 1 gets all 60 of the padding below it, so it
      // rests against the top; with pivot 0 it rests at the bottom.
      const float extra = vSize - cSize;
      lo -= extra * pv;
      hi += extra * (1.f - pv);
    }
    if (lo > vMin) return vMin - lo;
    if (hi < vMin + vSize) return vMin + vSize - hi;
    return 0.f;
  };
  offset.x = axis(c.x, c.width, v.x, v.width, pivot.x, delta.x, horizontal);
  offset.y = axis(c.y, c.height, v.y, v.height, pivot.y, delta.y, vertical);
  return offset;
}

void ScrollRect::MoveContent(Vec2 screenDelta) {
  SetContentPosition(ContentPosition() + screenDelta * UnitsPerPixel());
}

Vec2 ScrollRect::NormalizedPosition() const {
  RectTransform* content = Content();
  RectTransform* view = Viewport();
  if (!content || !view) return Vec2{};
  const Rect c = content->ScreenRect();
  const Rect v = view->ScreenRect();
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    // Content that fits has no scroll range, so the answer is just 1 or 0, by which side of the
    // view's start it begins on.
    if (cSize <= vSize) return vMin > cMin ? 1.f : 0.f;
    // Content 300 wide starting 50 left of a 100 wide view gives 50 / 200 = 0.25. 0 is the left or
    // bottom end, 1 the right or top.
    return (vMin - cMin) / (cSize - vSize);
  };
  return Vec2{axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  RectTransform* content = Content();
  RectTransform* view = Viewport();
  if (!content || !view) return;
  const Rect c = content->ScreenRect();
  const Rect v = view->ScreenRect();
  // An axis whose content fits keeps a delta of 0 and does not move.
  Vec2 delta;
  if (c.width > v.width)
    delta.x = (v.x - std::clamp(position.x, 0.f, 1.f) * (c.width - v.width)) - c.x;
  if (c.height > v.height)
    delta.y = (v.y - std::clamp(position.y, 0.f, 1.f) * (c.height - v.height)) - c.y;
  // A leftover glide would carry the content away from the place asked for.
  m_velocity = Vec2{};
  MoveContent(delta);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // Stops a running glide without waiting for OnBeginDrag.
  m_velocity = Vec2{};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActiveAndEnabled()) return;
  m_dragging = true;
  // From the press, so the content stays under the finger once the drag threshold is passed.
  m_pointerStart = data.pressPosition;
  // OnDrag measures from this fixed start rather than adding up small moves, so corrections at an
  // edge do not pile up.
  m_contentStart = ContentPosition();
  m_prevPosition = m_contentStart;
  m_velocity = Vec2{};
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!m_dragging || !IsActiveAndEnabled()) return;
  const float upp = UnitsPerPixel();
  Vec2 target = m_contentStart + (data.position - m_pointerStart) * upp;
  // Bring the wanted position back inside, then let Elastic overshoot by a rubber band.
  const Vec2 toTarget = (target - ContentPosition()) * (1.f / upp);
  // Offset expects a move in pixels from where the content is now, and its answer is turned back
  // into units.
  const Vec2 offset = Offset(toTarget) * upp;
  target = target + offset;
  // The target sits exactly on the edge by now. For a pull 100 past it in a 1000 view, offset is
  // -100 and RubberDelta about -52, so the content ends up 52 past the edge.
  if (movementType == MovementType::Elastic) {
    RectTransform* view = Viewport();
    const Rect v = view ? view->ScreenRect() : Rect{};
    if (offset.x != 0.f) target.x -= RubberDelta(offset.x, v.width * upp);
    if (offset.y != 0.f) target.y -= RubberDelta(offset.y, v.height * upp);
  }
  SetContentPosition(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled()) return;
  Vec2 d = data.scrollDelta;
  // One wheel moves the only scrolling axis when the other is off.
  if (vertical && !horizontal) d = Vec2{0.f, std::fabs(d.x) > std::fabs(d.y) ? d.x : d.y};
  if (horizontal && !vertical) d = Vec2{std::fabs(d.y) > std::fabs(d.x) ? d.y : d.x, 0.f};
  // Wheel up shows what is above: the content moves down.
  Vec2 move{d.x * kWheelStep * scrollSensitivity, -d.y * kWheelStep * scrollSensitivity};
  m_velocity = Vec2{};
  Vec2 target = ContentPosition() + move;
  const float upp = UnitsPerPixel();
  // The full correction is applied without a rubber band, so the wheel stops at the edge in
  // Elastic mode too.
  target = target + Offset((target - ContentPosition()) * (1.f / upp)) * upp;
  SetContentPosition(target);
}

void ScrollRect::LateUpdate() {
  if (!Content()) return;
  const float dt = Time::UnscaledDeltaTime();
  // A zero step would divide by zero when the velocity is measured.
  if (dt <= 0.f) return;
  const float upp = UnitsPerPixel();
  Vec2 position = ContentPosition();
  if (m_dragging) {
    if (inertia) {
      const Vec2 measured = (position - m_prevPosition) / dt;
      // Blends over several frames: at 60 frames a second each new reading weighs about 17%, and
      // from 0.1 seconds on it replaces the old one. A finger that rests before letting go
      // therefore bleeds the speed off.
      m_velocity = Vec2::Lerp(m_velocity, measured, std::min(1.f, dt * 10.f));
    }
    m_prevPosition = position;
    return;
  }
  const Vec2 offset = Offset(Vec2{}) * upp;
  Vec2 next = position;
  for (int axis = 0; axis < 2; ++axis) {
    float& p = axis == 0 ? next.x : next.y;
    float& vel = axis == 0 ? m_velocity.x : m_velocity.y;
    float& spring = axis == 0 ? m_springVelocity.x : m_springVelocity.y;
    const float off = axis == 0 ? offset.x : offset.y;
    if (movementType == MovementType::Elastic && off != 0.f) {
      // The spring starts from the glide's velocity, so a fast fling runs on past the edge before
      // it is pulled back.
      spring = vel;
      p = SmoothDamp(p, p + off, spring, elasticity, dt);
      vel = spring;
      if (std::fabs(vel) < 1.f) vel = 0.f;
    } else if (inertia) {
      // decelerationRate is the share of speed left after one second, whatever the frame rate: at
      // 0.25, a speed of 100 drops to 25.
      vel *= std::pow(decelerationRate, dt);
      if (std::fabs(vel) < 1.f) vel = 0.f;
      p += vel * dt;
    } else {
      vel = 0.f;
    }
  }
  if (movementType == MovementType::Clamped) {
    // Tests the move before it is made and cuts it at the edge; only the axis that hit loses its
    // speed.
    const Vec2 clampOffset = Offset((next - position) * (1.f / upp)) * upp;
    next = next + clampOffset;
    if (clampOffset.x != 0.f) m_velocity.x = 0.f;
    if (clampOffset.y != 0.f) m_velocity.y = 0.f;
  }
  SetContentPosition(next);
  // Read back rather than taken from `next`, because a switched-off axis did not move.
  m_prevPosition = ContentPosition();
}

void ScrollRect::OnDisable() {
  // After this, OnDrag ignores the pointer until a new OnBeginDrag.
  m_dragging = false;
  m_velocity = Vec2{};
}

void ScrollRect::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadField(fields, "horizontal", horizontal, context);
  ReadField(fields, "vertical", vertical, context);
  ReadEnumField(fields, "movementType", movementType, 3, context);
  ReadField(fields, "elasticity", elasticity, context);
  ReadField(fields, "inertia", inertia, context);
  ReadField(fields, "decelerationRate", decelerationRate, context);
  ReadField(fields, "scrollSensitivity", scrollSensitivity, context);
  // A name kept here is looked up when Content or Viewport is called.
  m_content = ReadObjectRefField(fields, "content", context, m_contentName);
  m_viewport = ReadObjectRefField(fields, "viewport", context, m_viewportName);
}

}  // namespace engine
