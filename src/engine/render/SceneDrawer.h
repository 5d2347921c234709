#pragma once

#include <vector>

#include "engine/app/IFrameDrawer.h"
#include "engine/render/Color.h"

namespace engine {

class SpriteRenderer;

// Draws a frame of the loaded scenes: the world's sprites through the main camera (behind),
// then every canvas (in front). The sprite list keeps its capacity between frames.
class SceneDrawer : public IFrameDrawer {
 public:
  // Cleared to this when there is no camera.
  Color clearColor{0.f, 0.f, 0.f, 1.f};

  void DrawFrame(IRenderer& renderer) override;

  // The world sprites of the last frame in drawing order (tests).
  const std::vector<SpriteRenderer*>& LastSprites() const { return m_order; }

 private:
  struct Entry {
    SpriteRenderer* sprite;
    int order;
    float depth;
    std::size_t sequence;
  };
  void DrawWorld(IRenderer& renderer);

  std::vector<Entry> m_entries;
  std::vector<SpriteRenderer*> m_order;
};

}  // namespace engine
