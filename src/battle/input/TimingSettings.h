#pragma once

#include <array>

namespace vornel {

// The player's timing choices, kept as preferences: the input offset found by the latency
// calibration, the game speed, the perfect-block window and the early/late label. Every value
// starts neutral, so the game plays as it always has until the player changes one.
struct TimingSettings {
  static constexpr int MaxOffsetMs = 150;
  static constexpr int NormalBlockWindowMs = 100;
  static constexpr std::array<int, 3> Speeds = {70, 85, 100};        // per cent
  static constexpr std::array<int, 3> BlockWindows = {100, 150, 200};  // ms
  static constexpr const char* OffsetKey = "Timing_InputOffsetMs";
  static constexpr const char* SpeedKey = "Timing_GameSpeed";
  static constexpr const char* WindowKey = "Timing_BlockWindowMs";
  static constexpr const char* FeedbackKey = "Timing_Feedback";

  // How late (ms, -150..150) the player's taps reach the game after the moment they mean.
  // Blows aimed at the player are judged this much later, which is the same as taking the
  // offset off every input's time, except that a tap arriving after the blow can still count.
  int inputOffsetMs = 0;
  int gameSpeedPercent = 100;  // scales the battle's clock
  int perfectBlockMs = NormalBlockWindowMs;
  bool feedback = false;  // the early/late label in the campaign (practice always shows it)

  // An assist that makes the fight easier is on (a slower game or a wider window); the input
  // offset only makes it fair and does not count.
  bool Assisted() const {
    return gameSpeedPercent < 100 || perfectBlockMs > NormalBlockWindowMs;
  }
  // The preferences' values; anything out of range is brought to the nearest allowed value.
  static TimingSettings FromPrefs();
  // Writes every value to the preferences.
  void Store() const;
  // What battles use (FromPrefs until something sets it; a replay sets its own).
  static TimingSettings& Current();

  static int ClampOffset(int ms);
  // The allowed value nearest to `value` (the first of two equally near).
  template <std::size_t N>
  static int Nearest(const std::array<int, N>& allowed, int value) {
    int best = allowed[0];
    for (int a : allowed) {
      if (Distance(a, value) < Distance(best, value)) best = a;
    }
    return best;
  }

 private:
  static int Distance(int a, int b) { return a > b ? a - b : b - a; }
};

}  // namespace vornel
