#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {
class App;
}

namespace vornel {

// One touch of the simulated player: the rendered frame after which it was given to the game
// (counted from the start of the run), down or up, and where (screen pixels, y down).
struct Touch {
  std::int64_t frame = 0;
  bool down = false;
  float x = 0.0f;
  float y = 0.0f;
  // How long before its frame it happened (seconds); negative: unknown, the frame stands
  // for it (every touch of the simulator's own finger).
  double age = -1.0;

  bool operator==(const Touch&) const = default;
};

// The simulated player's one finger. Every touch goes into the frame loop the way a real one
// does (the event system casts it through the screens) and is kept, so the run can be
// replayed touch for touch.
class Fingers {
 public:
  explicit Fingers(engine::App& app) : m_app(app) {}

  // Puts the finger down at a UI point (pixels, y up) / lifts it where it is.
  void Down(engine::Vec2 uiPoint, std::int64_t frame);
  void Up(std::int64_t frame);
  // Gives a recorded touch to the game again; `scale` maps its pixels onto this screen and
  // `frameTime` is the unscaled time of the frame it is given in (for its age).
  void Replay(const Touch& touch, float scale = 1.0f, double frameTime = 0.0);

  bool IsDown() const { return m_down; }
  const std::vector<Touch>& Touches() const { return m_touches; }

 private:
  engine::App& m_app;
  bool m_down = false;
  float m_x = 0.0f;
  float m_y = 0.0f;
  std::vector<Touch> m_touches;
};

}  // namespace vornel
