/*
 * Paints a frame in layers: the world through the main camera, then the UI over it. The hierarchy
 * walk that finds sprites and particle systems is cached against HierarchyVersion, while their
 * sorting order, position and particle count are read anew each frame into a sorted list. Sprites
 * are projected here to window pixels and sent as quads; particle systems project and draw
 * themselves when their turn comes.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Visits parents before children. An inactive or dying object cuts off its whole subtree, so a
// visited object has active ancestors up to the root.
template <typename F>
void Walk(GameObject& o, F&& visit) {
  if (!o.ActiveSelf() || o.IsDestroying()) return;
  visit(o);
  for (std::size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), visit);
}

}  // namespace

void SceneDrawer::DrawFrame(IRenderer& renderer) {
  Camera* camera = Camera::Main();
  renderer.BeginFrame(camera ? camera->backgroundColor : clearColor);
  // Without a camera the world is skipped, but the UI is still drawn over `clearColor`.
  if (camera) DrawWorld(renderer);
  UiSystem::Draw(renderer);
  renderer.EndFrame();
}

void SceneDrawer::CollectCandidates() {
  m_candidates.clear();
  for (std::size_t s = 0; s < SceneManager::LoadedSceneCount(); ++s) {
    Scene& scene = SceneManager::LoadedScene(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
      Walk(*scene.Root(r), [&](GameObject& o) {
        for (const auto& c : o.Components()) {
          if (auto* ps = ComponentCast<ParticleSystem>(c.get())) {
            // Kept even when it has no particles at the moment: a system can start or run dry
            // without the hierarchy changing, so DrawWorld tests for that each frame.
            if (ps->Enabled() && !ps->IsDestroying()) m_candidates.push_back({nullptr, ps});
            continue;
          }
          auto* sr = ComponentCast<SpriteRenderer>(c.get());
          if (sr && sr->Enabled() && !sr->IsDestroying()) m_candidates.push_back({sr, nullptr});
        }
      });
    }
  }
  m_candidatesAt = HierarchyVersion::Now();
}

void SceneDrawer::DrawWorld(IRenderer& renderer) {
  // Dereferenced below without a test; DrawFrame calls this only after finding a main camera.
  Camera* camera = Camera::Main();
  if (m_candidatesAt != HierarchyVersion::Now()) CollectCandidates();
  m_entries.clear();
  for (const Candidate& c : m_candidates) {
    if (ParticleSystem* ps = c.particles) {
      if (ps->Particles().empty()) continue;
      m_entries.push_back(Entry{nullptr, ps, ps->sortingOrder,
                                ps->GetGameObject().GetTransform().Position().x, m_entries.size()});
      continue;
    }
    SpriteRenderer* sr = c.sprite;
    m_entries.push_back(Entry{sr, nullptr, sr->sortingOrder,
                              sr->GetGameObject().GetTransform().Position().x, m_entries.size()});
  }
  // Lower orders are drawn first. Within one order the larger world x goes first, so an object at
  // x = 3 covers one at x = 12. The sequence number settles exact ties by hierarchy order;
  // std::sort is not stable, and without it equal sprites could swap places between frames.
  std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  m_order.clear();
  const float width = Screen::Width();
  const float height = Screen::Height();
  // Taken once, so every sprite of the frame is projected the same way.
  const Camera::Projection projection = camera->ProjectionNow();
  for (const Entry& e : m_entries) {
    if (e.particles != nullptr) {
      e.particles->Draw(renderer, *camera, height);
      continue;
    }
    Vec3 corners[4];
    if (!e.sprite->WorldCorners(renderer, corners)) continue;
    QuadDraw draw;
    draw.sprite = e.sprite->Resolve(renderer);
    draw.color = e.sprite->color;
    draw.material = e.sprite->material;
    draw.source = e.sprite;
    // Starting from the opposite extremes lets the first corner set all four bounds.
    constexpr float kFar = std::numeric_limits<float>::max();
    float left = kFar, right = -kFar, top = kFar, bottom = -kFar;
    for (int i = 0; i < 4; ++i) {
      const Vec3 p = projection.Apply(corners[i]);
      // The projection has y upwards and the renderer y downwards: in a window 720 high, 700
      // becomes 20.
      const float x = p.x, y = height - p.y;
      draw.corners[2 * i] = x;
      draw.corners[2 * i + 1] = y;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    // Scenery off to either side is most of the world (the blocks ahead and behind): it is
    // not sent to the renderer at all.
    if (right < 0.f || left > width || bottom < 0.f || top > height) continue;
    renderer.DrawQuad(draw);
    // Reached just by sprites that were sent to the renderer; culled ones and particle systems are
    // not listed.
    m_order.push_back(e.sprite);
  }
}

}  // namespace engine
