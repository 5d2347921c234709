#pragma once

#include <cstdint>

namespace engine {

// Frame timing, in seconds. The App advances it once per frame before any Update runs; while
// a frame runs every reader sees the same values.
class Time {
 public:
  // Scaled duration of the current frame (unscaled × TimeScale).
  static float DeltaTime() { return s_deltaTime; }
  static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
  // Scaled time accumulated since launch (the start of the first frame is 0).
  static double ElapsedTime() { return s_time; }
  static double UnscaledTime() { return s_unscaledTime; }
  // Unscaled time since launch; the same as UnscaledTime, which already counts every frame.
  static double TimeSinceLaunch() { return s_unscaledTime; }
  // Frames begun since launch; the first frame is frame 1.
  static std::int64_t FrameCount() { return s_frameCount; }
  static float TimeScale() { return s_timeScale; }
  // A negative or non-finite scale is refused (keeps the old one) and returns false.
  static bool SetTimeScale(float scale);

  // Starts a new frame that lasted `unscaledDelta` seconds (negative values count as 0).
  static void BeginFrame(float unscaledDelta);
  // Back to launch state (tests).
  static void Reset();

 private:
  static inline float s_deltaTime = 0.0f;
  static inline float s_unscaledDeltaTime = 0.0f;
  static inline double s_time = 0.0;
  static inline double s_unscaledTime = 0.0;
  static inline std::int64_t s_frameCount = 0;
  static inline float s_timeScale = 1.0f;
};

}  // namespace engine
