#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/IFrameDrawer.h"
#include "engine/render/Color.h"

namespace engine {

class ParticleSystem;
class SpriteRenderer;

// Draws a frame of the loaded scenes: the world's sprites and particle systems through the
// main camera (behind), then every canvas (in front). A particle system draws all its
// particles at its own place in the order; a sprite wholly off screen is skipped. The sprite
// list keeps its capacity between frames.
class SceneDrawer : public IFrameDrawer {
 public:
  // Cleared to this when there is no camera.
  Color clearColor{0.f, 0.f, 0.f, 1.f};

  void DrawFrame(IRenderer& renderer) override;

  // The world sprites drawn in the last frame, in drawing order (tests).
  const std::vector<SpriteRenderer*>& LastSprites() const { return m_order; }

 private:
  struct Entry {
    SpriteRenderer* sprite;    // one of the two
    ParticleSystem* particles;
    int order;
    float depth;
    std::size_t sequence;
  };
  void DrawWorld(IRenderer& renderer);
  void CollectCandidates();

  // The enabled sprites and particle systems of active objects in hierarchy order, kept until
  // the scene changes shape (HierarchyVersion), so a frame does not walk every component.
  struct Candidate {
    SpriteRenderer* sprite;
    ParticleSystem* particles;
  };
  std::vector<Candidate> m_candidates;
  std::uint64_t m_candidatesAt = 0;
  std::vector<Entry> m_entries;
  std::vector<SpriteRenderer*> m_order;
};

}  // namespace engine
