#pragma once

#include <vector>

namespace vornel {

// One latency calibration: a beat starting at a known moment and the player's taps along
// with it. Each tap is measured against the nearest beat; the median of ten taps is how late
// the player's taps reach the game. Times are seconds of unscaled time.
class LatencyCalibration {
 public:
  static constexpr int Taps = 10;
  static constexpr double BeatSeconds = 0.75;
  static constexpr double LeadSeconds = 1.5;  // from the start to the first beat

  explicit LatencyCalibration(double startTime) : m_start(startTime) {}

  // The moment of beat `index` (0 is the first).
  double BeatTime(int index) const;
  // The last beat at or before `time`; -1 before the first.
  int BeatAt(double time) const;
  // Measures a tap against the nearest beat. False (nothing kept) when the calibration is
  // done, or the tap is more than half a beat before the first beat.
  bool Tap(double time);
  int TapCount() const { return static_cast<int>(m_offsetsMs.size()); }
  bool Done() const { return TapCount() >= Taps; }
  // The median of the taps' offsets (ms, rounded to the nearest, clamped to the allowed
  // input offset); 0 without taps.
  int OffsetMs() const;

 private:
  double m_start;
  std::vector<double> m_offsetsMs;
};

}  // namespace vornel
