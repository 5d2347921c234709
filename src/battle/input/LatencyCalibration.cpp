/*
 * Measures taps against a steady beat: BeatTime fixes the grid, Tap stores each signed distance
 * from it, and OffsetMs reduces them to one clamped median.
 */
#include "battle/input/LatencyCalibration.h"

#include <algorithm>
#include <cmath>

#include "battle/input/TimingSettings.h"

namespace vornel {

double LatencyCalibration::BeatTime(int index) const {
  return m_start + LeadSeconds + index * BeatSeconds;
}

int LatencyCalibration::BeatAt(double time) const {
  const double since = time - BeatTime(0);
  if (since < 0.0) return -1;
  return static_cast<int>(std::floor(since / BeatSeconds));
}

bool LatencyCalibration::Tap(double time) {
  if (Done()) return false;
  const double beats = (time - BeatTime(0)) / BeatSeconds;
  // Started at 10.0 s, the first beat is at 11.5 s, so a tap at 11.1 s (-0.53 beats) is refused.
  if (beats < -0.5) return false;
  const int nearest = static_cast<int>(std::lround(beats));
  m_offsetsMs.push_back((time - BeatTime(nearest)) * 1000.0);
  return true;
}

int LatencyCalibration::OffsetMs() const {
  if (m_offsetsMs.empty()) return 0;
  std::vector<double> sorted = m_offsetsMs;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  // An even count averages the two middle values: 40 and 50 give 45.
  const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
  return TimingSettings::ClampOffset(static_cast<int>(std::lround(median)));
}

}  // namespace vornel
