/*
 * Finds the main camera and converts between world and screen for an orthographic view along the
 * world's x axis. World z runs across the screen and y up it, with the camera's position at the
 * centre. Both directions share the scale from PixelsPerUnit.
 */
#include "engine/render/Camera.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/LayoutVersion.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Screen.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

// Depth first, parents before children; an inactive or dying object hides its whole subtree.
void Collect(GameObject& o, std::vector<Camera*>& out) {
  if (!o.ActiveSelf() || o.IsDestroying()) return;
  for (const auto& c : o.Components()) {
    auto* cam = ComponentCast<Camera>(c.get());
    if (cam && cam->Enabled() && !cam->IsDestroying()) out.push_back(cam);
  }
  for (std::size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), out);
}

}  // namespace

Camera* Camera::Main() {
  // The answer holds while the scene keeps its shape (tags and enabling move the version too).
  static std::uint64_t knownAt = 0;
  static Handle<Camera> known;
  if (knownAt == HierarchyVersion::Now()) return known.Get();
  knownAt = HierarchyVersion::Now();
  // A search that finds nothing is remembered too, until the version moves.
  known = FindMain();
  return known.Get();
}

Camera* Camera::FindMain() {
  static std::vector<Camera*> cameras;
  cameras.clear();
  for (std::size_t s = 0; s < SceneManager::LoadedSceneCount(); ++s) {
    Scene& scene = SceneManager::LoadedScene(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) Collect(*scene.Root(r), cameras);
  }
  // The first tagged camera in scene and tree order wins, otherwise the first of all; `depth`
  // plays no part.
  for (Camera* c : cameras)
    if (c->GetGameObject().CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

float Camera::PixelsPerUnit() const {
  // Keeps the division valid if code sets a size of zero or less. Size 5 on a 1920 high screen
  // gives 192 pixels per unit.
  const float half = orthographicSize > 0.f ? orthographicSize : 1.f;
  return Screen::Height() / (2.f * half);
}

Camera::Projection Camera::ProjectionNow() const {
  return Projection{GetTransform().Position(), PixelsPerUnit(), Screen::Width(), Screen::Height()};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ProjectionNow().Apply(world);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& point) const {
  const Vec3 eye = GetTransform().Position();
  const float ppu = PixelsPerUnit();
  // point.z is the distance from the camera along x. At 1080×1920, size 5 and eye at the origin,
  // (732, 1152, 3) gives (3, 1, 1).
  return Vec3{eye.x + point.z, eye.y + (point.y - Screen::Height() * 0.5f) / ppu,
              eye.z + (point.x - Screen::Width() * 0.5f) / ppu};
}

void Camera::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadField(fields, "orthographicSize", orthographicSize, context);
  ReadColorField(fields, "backgroundColor", backgroundColor, context);
  ReadField(fields, "depth", depth, context);
  if (orthographicSize <= 0.f)
    ThrowFieldError("orthographicSize", "expected a positive half height in world units", context);
}

}  // namespace engine
